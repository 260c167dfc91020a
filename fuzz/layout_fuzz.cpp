// Feeds arbitrary bytes to the layout reader as a .lyti text, with an owner that
// binds whatever the layout names, then plays every sequence it has in a running
// scene. Callbacks named "calRun<name>" start another sequence and "calRemove"
// removes the owner and drops its manager, so re-entry and self-removal are
// fuzzed too: nothing may crash, leak or trip a sanitizer.
#include "engine/assets/FileUtils.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/assets/TextureCache.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/layout/LayoutOwner.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/LoaderRegistry.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

struct FuzzScreen : qh::Layer, qh::LayoutOwner {
    static FuzzScreen* create() { return qh::makeAutoreleased<FuzzScreen>(); }

    qh::MenuItem::Callback resolveMenuSelector(const std::string& name) override {
        return [this](qh::Ref*) { ++presses; };
    }
    std::function<void()> resolveCallback(const std::string& name) override {
        if (name == "calRemove") {
            return [this] {
                removeFromParent();
                manager.reset();
            };
        }
        if (name.rfind("calRun", 0) == 0) {
            std::string next = name.substr(6);
            return [this, next] {
                if (manager) manager->runAnimationsForSequenceNamed(next);
            };
        }
        return name.empty() ? std::function<void()>() : [this] { ++calls; };
    }
    bool assignMember(const std::string& name, qh::Ref* object) override {
        if (name == "mAnimationManager") {
            if (bindMember(object, manager, name)) {
                manager->setAnimationCompletedCallback([this] {
                    // A completion that names an odd-length sequence starts the first one again, once.
                    if (!restarted && manager && manager->getLastCompletedSequenceName().size() % 2) {
                        restarted = true;
                        std::vector<std::string> names = manager->getSequenceNames();
                        if (!names.empty()) manager->runAnimationsForSequenceNamed(names.front());
                    }
                });
            }
            return true;
        }
        if (name == "mSprite") return bindMember(object, sprite, name);
        return false;
    }

    qh::RefPtr<qh::AnimationManager> manager;
    qh::WeakRef<qh::Sprite> sprite;
    int presses = 0;
    int calls = 0;
    bool restarted = false;
};

struct Nested : qh::Node {
    static Nested* create() { return qh::makeAutoreleased<Nested>(); }
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qh::Log::setEcho(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    qh::Director& director = qh::Director::getInstance();
    director.reset();
    director.setDrawing(false);
    qh::FileUtils::shared().setSearchPaths({});

    qh::LoaderRegistry registry;
    registry.addClass<FuzzScreen>("lytFuzz");
    registry.addClass<Nested>("Nested");
    std::string text(reinterpret_cast<const char*>(data), size);
    qh::LayoutReader::Result result = qh::LayoutReader::readText(text, "fuzz.lyti", registry);
    if (result) {
        if (!result.animationManager) __builtin_trap();
        qh::Scene* scene = qh::Scene::create();
        director.runWithScene(scene);
        scene->addChild(result.root.get());
        qh::RefPtr<qh::AnimationManager> manager = result.animationManager;
        result = {};
        for (const std::string& name : manager->getSequenceNames()) {
            manager->runAnimationsForSequenceNamed(name);
            for (int frame = 0; frame < 12; ++frame) director.mainLoop(frame < 6 ? 1 / 60.f : 0.75f);
        }
    }
    director.reset();
    qh::SpriteFrameCache::shared().removeAllSpriteFrames();
    qh::TextureCache::shared().removeAllTextures();
    qh::AutoreleasePool::current().drain();
    return 0;
}
