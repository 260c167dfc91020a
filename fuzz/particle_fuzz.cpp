// Feeds arbitrary bytes to the plist reader, reads the result as a particle
// definition and runs a system of it for a few frames: nothing may crash, leak
// or trip a sanitizer, whatever numbers the file holds.
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/particles/ParticleDefinition.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/plist/PlistReader.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qh::Log::setEcho(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    qh::PlistResult plist = qh::PlistReader::parse(text, "fuzz.plist");
    if (!plist.ok || plist.root.type() != qh::Value::Type::Map) return 0;
    std::optional<qh::ParticleDefinition> def = qh::ParticleDefinition::fromValue(plist.root.asMap(), "fuzz.plist");
    if (!def) return 0;
    if (def->maxParticles > qh::ParticleDefinition::kMaxParticlesLimit || def->maxParticles < 0) __builtin_trap();
    // Picture lookups would only measure the file system.
    def->textureFileName.clear();
    qh::Random::shared().seed(1);
    qh::RefPtr<qh::ParticleSystem> system(qh::ParticleSystem::createWithDefinition(*def));
    qh::AutoreleasePool::current().drain();
    system->setPositionType(size % 2 ? qh::ParticleSystem::PositionType::Free
                                     : qh::ParticleSystem::PositionType::Relative);
    for (int frame = 0; frame < 20; ++frame) system->update(1 / 60.f);
    if (system->getParticleCount() > def->maxParticles) __builtin_trap();
    return 0;
}
