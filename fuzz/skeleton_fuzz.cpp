// Feeds arbitrary bytes to the skeleton reader as a file's text, then builds every
// armature that loaded and plays each of its movements for a few uneven frames:
// nothing may crash, leak or trip a sanitizer.
#include "engine/assets/SpriteFrameCache.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/render/Texture.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/skeleton/Armature.h"
#include "engine/skeleton/ArmatureFileReader.h"

#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qh::Log::setEcho(false);
    // Frames a skeleton may name: a.png and b.png.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    qh::Texture* texture = qh::Texture::createWithSurface(surface, "fuzz");
    // The two frames split the 8 by 8 texture into a left and a right half, each 4 wide.
    qh::SpriteFrameCache::shared().addSpriteFrame(qh::SpriteFrame::create(texture, qh::Rect(0, 0, 4, 8)), "a.png");
    qh::SpriteFrameCache::shared().addSpriteFrame(qh::SpriteFrame::create(texture, qh::Rect(4, 0, 4, 8)), "b.png");
    // The cache has the frames by now, so the pool's references from setup can go before the first
    // input.
    qh::AutoreleasePool::current().drain();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    qh::ArmatureFileReader reader("fuzz.xml");
    // The callback answers whether a sheet is available. Refusing just "missing.plist" lets an
    // input reach both outcomes.
    auto armatures = reader.read(text, [](const std::string& sheet) { return sheet != "missing.plist"; });
    if (!armatures) {
        // A failed read must say why: no armatures together with an empty error list is a broken
        // contract.
        if (reader.errors().empty()) __builtin_trap();
        return 0;
    }
    // Mixes ordinary frames with a near-zero step and a 3 s jump, about 3.55 s for each movement.
    static const float steps[] = {1 / 60.f, 0.5f, 1e-7f, 3.0f, 1 / 30.f};
    for (qh::ArmatureData& a : *armatures) {
        auto shared = std::make_shared<const qh::ArmatureData>(std::move(a));
        qh::Armature* armature = qh::Armature::createWithData(shared);
        qh::ArmatureAnimation* animation = armature->getAnimation();
        int events = 0;
        animation->setFrameEventCallback([&](const std::string&, const std::string&) {
            // Restarts movement 0 from inside the event callback. Testing for exactly 7 makes this
            // happen once per armature, so the restart cannot feed itself forever.
            if (++events == 7) animation->playWithIndex(0, 0.1f, 1);
        });
        animation->setMovementEventCallback([&](qh::ArmatureAnimation::MovementEventType type, const std::string&) {
            // Stops the animation while its own update may still be reporting the completion.
            if (type == qh::ArmatureAnimation::MovementEventType::Complete) animation->stop();
        });
        // Caps the work for an input that declares a great many movements.
        int count = std::min(animation->getMovementCount(), 8);
        for (int m = 0; m < count; ++m) {
            // The two remainders pair up differently: m = 0 gives -1.0 and -1, m = 1 gives 0.2 and
            // 0, and m = 0..5 covers all six combinations.
            animation->playWithIndex(m, m % 2 ? 0.2f : -1.0f, m % 3 - 1);
            for (float dt : steps) armature->update(dt);
        }
        // The pose must keep one entry per bone, whatever was played.
        if (armature->getPose().size() != shared->bones.size()) __builtin_trap();
    }
    qh::AutoreleasePool::current().drain();
    return 0;
}
