// Fixture for engine tests: a clean director with a running empty scene, and a
// way to run frames of 1/60 s.
#pragma once

#include <gtest/gtest.h>

#include "engine/app/EngineState.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/FileUtils.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/assets/TextureCache.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace qh {

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { restart(); }
    /// A clean director running a new empty scene; for tests that loop over cases.
    void restart() {
        resetAll();
        scene = Scene::create();
        Director::getInstance().runWithScene(scene);
    }
    void TearDown() override { resetAll(); }

    static void resetAll() { resetEngineState(); }

    static void frames(int n) {
        for (int i = 0; i < n; ++i) Director::getInstance().mainLoop(1.0f / 60.0f);
    }

    Scene* scene = nullptr;
};

} // namespace qh
