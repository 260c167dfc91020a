/*
 * Simulates a particle emitter as a scene node and draws each particle as a textured quad. A
 * definition, read from a plist or passed in, sets the limits and the texture, and resetSystem
 * starts a run. While the node is entered, update ages and moves the living particles, removes the
 * dead and then emits new ones, so the newborn are first drawn where they were born. A particle
 * gets its random values and rates of change once, at birth; later steps only add rate times dt.
 * Positions are relative to the emitter or, for free particles, to its place at their birth.
 */
#include "engine/particles/ParticleSystem.h"

#include "engine/assets/FileUtils.h"
#include "engine/assets/TextureCache.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/plist/PlistReader.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>

namespace qh {

namespace {

constexpr float kRadiansPerDegree = 3.14159265358979f / 180.0f;

using Rgba = ParticleDefinition::Rgba;

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// NaN reads as 0, so no out-of-range float reaches the conversion.
uint8_t toByte(float v) {
    if (!(v > 0)) return 0;
    if (v >= 1) return 255;
    // Adding 0.5 rounds to the nearest step: 0.5 gives 127.5 + 0.5 = 128.
    return static_cast<uint8_t>(v * 255.0f + 0.5f);
}

// A value in [-1, 1) from the shared source.
float spread() { return Random::shared().unit() * 2.0f - 1.0f; }

Rgba randomColor(const Rgba& base, const Rgba& variance) {
    // Braced initialisers run left to right, so the draws come in a fixed order.
    return Rgba{clamp01(base.r + variance.r * spread()), clamp01(base.g + variance.g * spread()),
                clamp01(base.b + variance.b * spread()), clamp01(base.a + variance.a * spread())};
}

} // namespace

ParticleSystem::ParticleSystem() = default;
ParticleSystem::~ParticleSystem() = default;

// Returns an object even when loading fails. The failed state is set first, so each early return
// leaves a system with no particles that resetSystem will not start.
ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    auto* system = makeAutoreleased<ParticleSystem>();
    system->file_ = plistFile;
    system->loadFailed_ = true;
    system->def_.maxParticles = 0;
    std::string path = FileUtils::shared().fullPathForFilename(plistFile);
    if (path.empty()) {
        Log::error("particle %s: file not found", plistFile.c_str());
        return system;
    }
    PlistResult plist = PlistReader::readFile(path);
    if (!plist.ok) return system; // the reader has logged the fault
    if (plist.root.type() != Value::Type::Map) {
        Log::error("particle %s: the plist does not hold a dict", plistFile.c_str());
        return system;
    }
    std::optional<ParticleDefinition> def = ParticleDefinition::fromValue(plist.root.asMap(), plistFile);
    if (!def) return system;
    if (!def->textureFileName.empty() && !FileUtils::acceptDataName(def->textureFileName, "particle " + plistFile))
        def->textureFileName.clear();
    // Designers store the picture's name relative to the plist.
    size_t slash = plistFile.find_last_of('/');
    // For "fx/fire.plist" naming "spark.png", "fx/spark.png" is used if it exists; otherwise the
    // bare name is left for the texture cache to find.
    if (slash != std::string::npos && !def->textureFileName.empty()) {
        std::string beside = plistFile.substr(0, slash + 1) + def->textureFileName;
        if (FileUtils::shared().isFileExist(beside)) def->textureFileName = beside;
    }
    // Has to be cleared before resetSystem, which returns at once while it is set.
    system->loadFailed_ = false;
    system->setDefinition(*def);
    system->resetSystem();
    return system;
}

ParticleSystem* ParticleSystem::createWithDefinition(const ParticleDefinition& definition) {
    auto* system = makeAutoreleased<ParticleSystem>();
    system->setDefinition(definition);
    system->resetSystem();
    return system;
}

void ParticleSystem::setDefinition(const ParticleDefinition& definition) {
    def_ = definition;
    // A definition passed in by a caller may hold any number, so the limit is applied here as
    // well.
    def_.maxParticles = std::clamp(def_.maxParticles, 0, ParticleDefinition::kMaxParticlesLimit);
    setDuration(def_.duration);
    texture_ = def_.textureFileName.empty() ? nullptr : TextureCache::shared().addImage(def_.textureFileName);
}

// Ends emission only; living particles go on until their time is up.
void ParticleSystem::stopSystem() {
    active_ = false;
    emitCounter_ = 0;
}

void ParticleSystem::resetSystem() {
    if (loadFailed_) return;
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
    particles_.clear();
}

// Any negative value becomes -1, endless emission, and so does NaN, because its comparison is
// false. A duration of 0 stays 0 and ends the run at the first update without emitting.
void ParticleSystem::setDuration(float seconds) { def_.duration = seconds >= 0 ? seconds : -1.0f; }

void ParticleSystem::setTotalParticles(int count) {
    def_.maxParticles = std::clamp(count, 0, ParticleDefinition::kMaxParticlesLimit);
    // Shrinking drops the newest particles, since new ones are added at the end and removal keeps
    // the order.
    if (particles_.size() > static_cast<size_t>(def_.maxParticles)) particles_.resize(def_.maxParticles);
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    // Updates run only between onEnter and onExit, so a system outside the scene stands still.
    scheduleUpdate();
}

void ParticleSystem::onExit() {
    unscheduleUpdate();
    Node::onExit();
}

void ParticleSystem::emitParticle(Vec2 origin) {
    float life = def_.particleLifespan + def_.particleLifespanVariance * spread();
    // Variance can push the life to zero or below: 1 + 1.5 * -0.8 = -0.2. Such a particle is not
    // created, which also protects the divisions by life below.
    if (!(life > 0)) return;
    Particle p;
    p.life = life;
    p.origin = origin;
    p.pos = {def_.sourcePositionVariance.x * spread(), def_.sourcePositionVariance.y * spread()};

    Rgba start = randomColor(def_.startColor, def_.startColorVariance);
    Rgba end = randomColor(def_.finishColor, def_.finishColorVariance);
    p.color = start;
    // Change per second, chosen so that the end colour is reached as the life runs out: alpha from
    // 1 to 0 over 2 seconds gives -0.5.
    p.deltaColor = {(end.r - start.r) / life, (end.g - start.g) / life, (end.b - start.b) / life,
                    (end.a - start.a) / life};

    p.size = std::max(0.0f, def_.startParticleSize + def_.startParticleSizeVariance * spread());
    // Without a finish size the end equals the varied start size, so the rate is 0.
    float endSize = p.size;
    if (def_.finishParticleSize != ParticleDefinition::kSameAsStart) {
        endSize = std::max(0.0f, def_.finishParticleSize + def_.finishParticleSizeVariance * spread());
    }
    p.deltaSize = (endSize - p.size) / life;

    p.rotation = def_.rotationStart + def_.rotationStartVariance * spread();
    float endRotation = def_.rotationEnd + def_.rotationEndVariance * spread();
    p.deltaRotation = (endRotation - p.rotation) / life;

    float angle = (def_.angle + def_.angleVariance * spread()) * kRadiansPerDegree;
    if (def_.emitterType == ParticleDefinition::EmitterType::Gravity) {
        float speed = def_.speed + def_.speedVariance * spread();
        p.velocity = Vec2(std::cos(angle), std::sin(angle)) * speed;
        p.radialAccel = def_.radialAcceleration + def_.radialAccelVariance * spread();
        p.tangentialAccel = def_.tangentialAcceleration + def_.tangentialAccelVariance * spread();
    } else {
        // Radial particles circle the emitter itself; the source position spread does not apply.
        p.angle = angle;
        p.radius = def_.maxRadius + def_.maxRadiusVariance * spread();
        // The radius runs from its varied start to minRadius: 100 to 20 over 4 seconds gives -20
        // points per second.
        p.deltaRadius = (def_.minRadius - p.radius) / life;
        // Stored in radians per second, because advance adds it straight to the angle, which is in
        // radians.
        p.degreesPerSecond = (def_.rotatePerSecond + def_.rotatePerSecondVariance * spread()) * kRadiansPerDegree;
        p.pos = Vec2(std::cos(angle), std::sin(angle)) * p.radius;
    }
    particles_.push_back(p);
}

void ParticleSystem::advance(Particle& p, float dt) const {
    if (def_.emitterType == ParticleDefinition::EmitterType::Gravity) {
        Vec2 radial;
        float distance = p.pos.length();
        // At the emitter itself there is no outward direction; the vector stays zero, which avoids
        // a division by zero and leaves gravity alone to act.
        if (distance > 0) radial = p.pos / distance;
        // The outward direction turned a quarter counter-clockwise: (1, 0) becomes (0, 1).
        Vec2 tangential(-radial.y, radial.x);
        Vec2 acceleration = def_.gravity + radial * p.radialAccel + tangential * p.tangentialAccel;
        // Velocity changes first and the new value moves the particle, so the order of these two
        // lines affects the path.
        p.velocity += acceleration * dt;
        p.pos += p.velocity * dt;
    } else {
        p.angle += p.degreesPerSecond * dt;
        p.radius += p.deltaRadius * dt;
        p.pos = Vec2(std::cos(p.angle), std::sin(p.angle)) * p.radius;
    }
    p.color.r += p.deltaColor.r * dt;
    p.color.g += p.deltaColor.g * dt;
    p.color.b += p.deltaColor.b * dt;
    p.color.a += p.deltaColor.a * dt;
    p.size = std::max(0.0f, p.size + p.deltaSize * dt);
    p.rotation += p.deltaRotation * dt;
}

void ParticleSystem::update(float dt) {
    if (!(dt > 0)) return;
    for (Particle& p : particles_) {
        p.life -= dt;
        if (p.life > 0) advance(p, dt);
    }
    // Dead particles go before emission, so their places can be filled in the same step.
    std::erase_if(particles_, [](const Particle& p) { return p.life <= 0; });

    if (active_) {
        // The last step of a timed system emits only for the time left of it.
        float emitTime = def_.duration >= 0 ? std::clamp(def_.duration - elapsed_, 0.0f, dt) : dt;
        elapsed_ += dt;
        // The fraction carries over between steps: at 100 per second, a dt of 0.016 adds 1.6, so
        // one particle is emitted and 0.6 is kept.
        emitCounter_ += static_cast<double>(emitTime) * def_.emissionRate();
        if (emitCounter_ >= 1) {
            Vec2 origin = positionType_ == PositionType::Free ? convertToWorldSpace(Vec2()) : Vec2();
            while (emitCounter_ >= 1 && getParticleCount() < def_.maxParticles) {
                // Counted down before the particle is made, so the loop still ends when
                // emitParticle creates none.
                emitCounter_ -= 1;
                emitParticle(origin);
            }
            // A full system does not save up a burst for when places free up.
            emitCounter_ = std::min(emitCounter_, 1.0);
        }
        if (def_.duration >= 0 && elapsed_ >= def_.duration) stopSystem();
    }
    // Comes last because removal may release the final reference to this system; no member may be
    // used after it.
    if (autoRemove_ && !active_ && particles_.empty() && getParent()) removeFromParent();
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& transform, float opacity) {
    if (!texture_ || particles_.empty()) return;
    Size texSize = texture_->size();
    if (texSize.width <= 0 || texSize.height <= 0) return;
    // A particle's size is its width, and the height follows the picture: size 10 with a 64 by 32
    // texture draws 10 by 5.
    float aspect = texSize.height / texSize.width;
    Quad q;
    // The corners run bottom left, bottom right, top left, top right, in the same order as
    // q.corner below. Texture rows count downward, so the bottom corners take the full height.
    q.texel[0] = {0, texSize.height};
    q.texel[1] = {texSize.width, texSize.height};
    q.texel[2] = {0, 0};
    q.texel[3] = {texSize.width, 0};
    // A copy, because free particles replace its translation; the node's current rotation and
    // scale still apply to them.
    AffineTransform t = transform;
    for (const Particle& p : particles_) {
        if (positionType_ == PositionType::Free) {
            // The particle hangs from where the emitter was at its birth, not where it is now.
            t.tx = p.origin.x;
            t.ty = p.origin.y;
        }
        float hw = p.size / 2, hh = hw * aspect;
        // Clockwise on screen, as node rotation.
        float c = std::cos(-p.rotation * kRadiansPerDegree), s = std::sin(-p.rotation * kRadiansPerDegree);
        // Rotates the corner about the particle's centre, adds the particle's position and only
        // then applies the node's transform.
        auto corner = [&](float x, float y) { return t.apply({p.pos.x + c * x - s * y, p.pos.y + s * x + c * y}); };
        q.corner[0] = corner(-hw, -hh);
        q.corner[1] = corner(hw, -hh);
        q.corner[2] = corner(-hw, hh);
        q.corner[3] = corner(hw, hh);
        // Opacity scales alpha only: alpha 0.5 at opacity 0.5 gives 0.25, stored as 64.
        q.color = {toByte(p.color.r), toByte(p.color.g), toByte(p.color.b), toByte(p.color.a * opacity)};
        renderer.drawQuad(texture_.get(), q);
    }
}

} // namespace qh
