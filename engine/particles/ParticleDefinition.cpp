/*
 * Turns a parsed plist dict into a ParticleDefinition, starting from the defaults and overwriting
 * a field only when its key yields a usable value. A KeyReader does the lookups, logs what it
 * rejects and counts the keys it found; that count decides at the end whether the dict is a
 * particle definition at all. Float fields other than duration go through one table of key, field
 * and range, while the remaining keys have their own rules in fromValue.
 */
#include "engine/particles/ParticleDefinition.h"

#include "engine/base/Log.h"

#include <cmath>
#include <initializer_list>
#include <utility>

namespace qh {

namespace {

using Def = ParticleDefinition;

// Far beyond anything a designer exports, yet small enough that a frame's arithmetic stays finite.
constexpr float kBig = 1e6f;
// Bounds particle sizes as well as lifespans.
constexpr float kBigTime = 1e4f;

// One table row: a plist key, the field it fills and the inclusive range its value is clamped to.
struct FloatKey {
    const char* key;
    // A function rather than a member pointer, because rows reach into nested members such as
    // startColor.r, which a member pointer cannot name.
    float& (*field)(Def&);
    float low;
    float high;
};

// The lambda captures nothing, so it converts to the plain function pointer in FloatKey.
#define QH_FIELD(expr) [](Def& d) -> float& { return d.expr; }

// Rows are read in order, so when two keys fill the same field and both are present, the later row
// wins. The low end of finishParticleSize is the marker itself: -1 passes unchanged, and -5 is
// clamped to -1 and so also means the start size.
const FloatKey kFloatKeys[] = {
    {"angle", QH_FIELD(angle), -kBig, kBig},
    {"angleVariance", QH_FIELD(angleVariance), -kBig, kBig},
    {"speed", QH_FIELD(speed), -kBig, kBig},
    {"speedVariance", QH_FIELD(speedVariance), -kBig, kBig},
    {"particleLifespan", QH_FIELD(particleLifespan), 0, kBigTime},
    {"particleLifespanVariance", QH_FIELD(particleLifespanVariance), -kBigTime, kBigTime},
    {"startParticleSize", QH_FIELD(startParticleSize), 0, kBigTime},
    {"startParticleSizeVariance", QH_FIELD(startParticleSizeVariance), -kBigTime, kBigTime},
    {"finishParticleSize", QH_FIELD(finishParticleSize), Def::kSameAsStart, kBigTime},
    {"finishParticleSizeVariance", QH_FIELD(finishParticleSizeVariance), -kBigTime, kBigTime},
    // The designers' own spelling of the key above.
    {"FinishParticleSizeVariance", QH_FIELD(finishParticleSizeVariance), -kBigTime, kBigTime},
    {"startColorRed", QH_FIELD(startColor.r), 0, 1},
    {"startColorGreen", QH_FIELD(startColor.g), 0, 1},
    {"startColorBlue", QH_FIELD(startColor.b), 0, 1},
    {"startColorAlpha", QH_FIELD(startColor.a), 0, 1},
    {"startColorVarianceRed", QH_FIELD(startColorVariance.r), 0, 1},
    {"startColorVarianceGreen", QH_FIELD(startColorVariance.g), 0, 1},
    {"startColorVarianceBlue", QH_FIELD(startColorVariance.b), 0, 1},
    {"startColorVarianceAlpha", QH_FIELD(startColorVariance.a), 0, 1},
    {"finishColorRed", QH_FIELD(finishColor.r), 0, 1},
    {"finishColorGreen", QH_FIELD(finishColor.g), 0, 1},
    {"finishColorBlue", QH_FIELD(finishColor.b), 0, 1},
    {"finishColorAlpha", QH_FIELD(finishColor.a), 0, 1},
    {"finishColorVarianceRed", QH_FIELD(finishColorVariance.r), 0, 1},
    {"finishColorVarianceGreen", QH_FIELD(finishColorVariance.g), 0, 1},
    {"finishColorVarianceBlue", QH_FIELD(finishColorVariance.b), 0, 1},
    {"finishColorVarianceAlpha", QH_FIELD(finishColorVariance.a), 0, 1},
    {"sourcePositionVariancex", QH_FIELD(sourcePositionVariance.x), -kBig, kBig},
    {"sourcePositionVariancey", QH_FIELD(sourcePositionVariance.y), -kBig, kBig},
    {"rotationStart", QH_FIELD(rotationStart), -kBig, kBig},
    {"rotationStartVariance", QH_FIELD(rotationStartVariance), -kBig, kBig},
    {"rotationEnd", QH_FIELD(rotationEnd), -kBig, kBig},
    {"rotationEndVariance", QH_FIELD(rotationEndVariance), -kBig, kBig},
    {"gravityx", QH_FIELD(gravity.x), -kBig, kBig},
    {"gravityy", QH_FIELD(gravity.y), -kBig, kBig},
    {"radialAcceleration", QH_FIELD(radialAcceleration), -kBig, kBig},
    {"radialAccelVariance", QH_FIELD(radialAccelVariance), -kBig, kBig},
    {"tangentialAcceleration", QH_FIELD(tangentialAcceleration), -kBig, kBig},
    {"tangentialAccelVariance", QH_FIELD(tangentialAccelVariance), -kBig, kBig},
    {"maxRadius", QH_FIELD(maxRadius), -kBig, kBig},
    {"maxRadiusVariance", QH_FIELD(maxRadiusVariance), -kBig, kBig},
    {"minRadius", QH_FIELD(minRadius), -kBig, kBig},
    {"rotatePerSecond", QH_FIELD(rotatePerSecond), -kBig, kBig},
    {"rotatePerSecondVariance", QH_FIELD(rotatePerSecondVariance), -kBig, kBig},
};

#undef QH_FIELD

// The articles are part of the text, so that it reads on after "holds" in the log lines.
const char* typeName(Value::Type type) {
    switch (type) {
    case Value::Type::None: return "nothing";
    case Value::Type::Bool: return "a boolean";
    case Value::Type::Int: return "an integer";
    case Value::Type::Double: return "a real";
    case Value::Type::String: return "a string";
    case Value::Type::Vector: return "an array";
    case Value::Type::Map: return "a dict";
    }
    return "?";
}

// Looks keys up, logs what is wrong with them and counts the keys it recognised.
class KeyReader {
public:
    // Keeps references only, so the map and the name must outlive the reader.
    KeyReader(const ValueMap& map, const std::string& name) : map_(map), name_(name) {}

    // A key counts once it is present, even if its value is then refused: a dict whose sole
    // emitter key is an angle holding a string counts 1 and still gives a definition.
    int recognised() const { return recognised_; }

    /// The finite number under key; nothing when absent or unusable (logged, naming the default).
    std::optional<double> number(const char* key, double fallback) {
        const Value* v = find(key);
        // Absence is no error, so nothing is logged and the caller keeps its default.
        if (!v) return std::nullopt;
        if (v->type() != Value::Type::Int && v->type() != Value::Type::Double) {
            Log::error("particle %s: key \"%s\" holds %s, not a number; using %g", name_.c_str(), key,
                       typeName(v->type()), fallback);
            return std::nullopt;
        }
        double d = v->asDouble();
        // Infinity and NaN stop here, so the comparisons and integer casts in fromValue see finite
        // numbers only.
        if (!std::isfinite(d)) {
            Log::error("particle %s: key \"%s\" is not a finite number; using %g", name_.c_str(), key, fallback);
            return std::nullopt;
        }
        return d;
    }

    // Both ends are allowed. A maxParticles of 8000 against the range 0 to 5000 comes back as 5000
    // with one log line.
    double clamped(const char* key, double value, double low, double high) {
        if (value >= low && value <= high) return value;
        double to = value < low ? low : high;
        Log::error("particle %s: key \"%s\" value %g is out of range [%g, %g]; clamped to %g", name_.c_str(), key,
                   value, low, high, to);
        return to;
    }

    std::optional<std::string> string(const char* key) {
        const Value* v = find(key);
        if (!v) return std::nullopt;
        if (v->type() != Value::Type::String) {
            Log::error("particle %s: key \"%s\" holds %s, not a string; ignored", name_.c_str(), key,
                       typeName(v->type()));
            return std::nullopt;
        }
        return v->asString();
    }

    // Leaves the count alone, so a dict holding nothing but textureImageData is still turned down.
    bool has(const char* key) const { return map_.count(key) != 0; }

    void error(const char* key, const char* what, double fallback) {
        Log::error("particle %s: key \"%s\" %s; using %g", name_.c_str(), key, what, fallback);
    }

private:
    const Value* find(const char* key) {
        auto it = map_.find(key);
        if (it == map_.end()) return nullptr;
        ++recognised_;
        return &it->second;
    }

    const ValueMap& map_;
    const std::string& name_;
    int recognised_ = 0;
};

} // namespace

// 100 particles living 2 seconds give 50 per second, the rate at which births balance deaths at
// the limit. The lifespan variance does not enter.
float ParticleDefinition::emissionRate() const {
    return particleLifespan > 0 ? static_cast<float>(maxParticles) / particleLifespan : 0.0f;
}

// Destination factor one is what makes colours add up; the source factor only decides whether
// alpha weighs the particle's colour first.
bool ParticleDefinition::isAdditive() const {
    return blendFuncDestination == kBlendOne && (blendFuncSource == kBlendSrcAlpha || blendFuncSource == kBlendOne);
}

std::optional<ParticleDefinition> ParticleDefinition::fromValue(const ValueMap& map, const std::string& name) {
    Def def;
    KeyReader in(map, name);

    // A negative count keeps the default, while one that is too large is clamped. The cast drops
    // the fraction, so 99.9 becomes 99.
    if (auto n = in.number("maxParticles", def.maxParticles)) {
        if (*n < 0) in.error("maxParticles", "is negative", def.maxParticles);
        else def.maxParticles = static_cast<int>(in.clamped("maxParticles", *n, 0, kMaxParticlesLimit));
    }
    // The sign is tested before clamping; otherwise -1 would turn into 0, and a system meant to
    // run forever would emit nothing.
    if (auto d = in.number("duration", def.duration)) {
        // Any negative duration is the designers' "forever".
        def.duration = *d < 0 ? -1.0f : static_cast<float>(in.clamped("duration", *d, 0, kBig));
    }
    // Compared as a double, so 0.5 is refused rather than cut down to 0.
    if (auto t = in.number("emitterType", 0)) {
        if (*t == 0) def.emitterType = EmitterType::Gravity;
        else if (*t == 1) def.emitterType = EmitterType::Radial;
        else in.error("emitterType", "is neither 0 (gravity) nor 1 (radial)", 0);
    }
    // The field's current value is passed as the fallback, so the log line names the number that
    // stays in force.
    for (const FloatKey& k : kFloatKeys) {
        float& field = k.field(def);
        if (auto v = in.number(k.key, field)) field = static_cast<float>(in.clamped(k.key, *v, k.low, k.high));
    }
    for (auto [key, field] : {std::pair{"blendFuncSource", &def.blendFuncSource},
                              std::pair{"blendFuncDestination", &def.blendFuncDestination}}) {
        if (auto v = in.number(key, *field)) {
            // Refused rather than clamped: the nearest number in range would be a different blend
            // factor, not a close one.
            if (*v < 0 || *v > 0xffff) in.error(key, "is not a blend factor", *field);
            else *field = static_cast<int>(*v);
        }
    }
    // Has to come before the embedded picture check, which looks at the name stored here.
    if (auto file = in.string("textureFileName")) def.textureFileName = *file;

    // Embedded pictures are not decoded: the particles need a picture file of their own.
    if (in.has("textureImageData") && def.textureFileName.empty()) {
        Log::error("particle %s: embedded \"textureImageData\" is not read and no \"textureFileName\" is given; "
                   "the particles will not be drawn",
                   name.c_str());
    }
    // Tested last, because the lookups above feed the count.
    if (in.recognised() == 0) {
        Log::error("particle %s: no emitter keys; not a particle definition", name.c_str());
        return std::nullopt;
    }
    return def;
}

} // namespace qh
