// Fixture for the widget tests: a fresh director running an empty scene, and
// touches and typed text sent through the real dispatcher, one frame each.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/TextureCache.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace qh {

class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetAll();
        scene = Scene::create();
        Director::getInstance().runWithScene(scene);
    }
    void TearDown() override { resetAll(); }

    static void resetAll() {
        Director::getInstance().reset();
        TextureCache::shared().removeAllTextures();
        AssetCatalogue::shared().clear();
        AutoreleasePool::current().drain();
    }

    static EventDispatcher& input() { return Director::getInstance().eventDispatcher(); }
    static void frame() { Director::getInstance().mainLoop(1.0f / 60.0f); }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    static void touch(TouchPhase phase, Vec2 at, int id = 1) {
        input().queueTouch(phase, id, at);
        frame();
    }
    static void tap(Vec2 at) {
        touch(TouchPhase::Began, at);
        touch(TouchPhase::Ended, at);
    }
    static void type(const std::string& text) {
        input().queueText(text);
        frame();
    }

    Scene* scene = nullptr;
};

} // namespace qh
