// Fixture for the layout tests: a clean director running an empty scene, empty
// asset caches, the layout test data as the only search path, and frames of 1/60 s.
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "engine/assets/FileUtils.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/assets/TextureCache.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace qh {

class LayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetAll();
        FileUtils::shared().setSearchPaths({std::string(QH_TEST_DATA_DIR) + "/layout"});
        scene = Scene::create();
        Director::getInstance().runWithScene(scene);
    }
    void TearDown() override { resetAll(); }

    static void resetAll() {
        Director::getInstance().reset();
        SpriteFrameCache::shared().removeAllSpriteFrames();
        TextureCache::shared().removeAllTextures();
        FileUtils::shared().setSearchPaths({});
        AutoreleasePool::current().drain();
    }

    /// Runs n frames of 1/60 s.
    static void frames(int n) {
        for (int i = 0; i < n; ++i)
            Director::getInstance().mainLoop(1.0f / 60.0f);
    }

    /// Error lines of the layout reader (missing pictures also log, through the texture cache).
    static std::vector<std::string> layoutErrors(const LogCapture& log) {
        std::vector<std::string> out;
        for (const std::string& line : log.errors()) {
            if (line.rfind("layout \"", 0) == 0)
                out.push_back(line);
        }
        return out;
    }

    Scene* scene = nullptr;
};

} // namespace qh
