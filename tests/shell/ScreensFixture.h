// Fixture for the tests of the scene holder, the loading screen and the
// application: a headless host (memory store unless a path is given), no shell
// singletons before and after each test, and helpers to find screens in the
// running scene and to step until something holds.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Classes/game/CountDownEffect.h"
#include "Classes/game/GameControl.h"
#include "Classes/screens/QuarryhookApplication.h"
#include "Classes/screens/QuarryhookScene.h"
#include "Classes/shell/GameState.h"
#include "Classes/shell/ShellState.h"
#include "engine/assets/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "hosts/headless/HeadlessHost.h"
#include "support/HostFixture.h"
#include "support/TempDirectory.h"

namespace qh {

class ScreensTest : public HostTest {
protected:
    void SetUp() override { resetGameState(); }
    void TearDown() override { stopHost(); }

    using HostTest::startHost;
    HeadlessHost& startHost(uint32_t seed) {
        HeadlessOptions options;
        options.config.seed = seed;
        options.draw = false;
        return startHost(options);
    }
    /// A host with the game's search paths and a running empty scene, without the application.
    Scene* startBare() {
        startHost(1);
        FileUtils::shared().setSearchPaths({"EN", "common"});
        Scene* scene = Scene::create();
        Director::getInstance().runWithScene(scene);
        return scene;
    }
    bool launch() { return host_->launch(std::make_unique<QuarryhookApplication>()); }

    /// Writes a plain level (one target, a minute) for a gate that ships no level file yet (the
    /// tutorial's) into a temporary folder searched before the others.
    void provideLevel(int gateId) {
        if (!levels_) levels_ = std::make_unique<TempDirectory>("qh-levels");
        std::filesystem::create_directories(levels_->file("tmx"));
        std::ofstream(levels_->file("tmx/" + std::to_string(gateId) + ".tmx"))
            << R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.8" orientation="orthogonal" renderorder="right-down" width="1" height="1" tilewidth="800" tileheight="480" infinite="0">
 <objectgroup id="1" name="logic">
  <object id="1" x="300" y="380"><properties><property name="typeid" type="int" value="4006"/></properties></object>
  <object id="2" x="0" y="10"><properties><property name="typeid" type="int" value="999"/><property name="coins" type="int" value="500"/><property name="time" type="int" value="60"/><property name="map" type="int" value="11"/><property name="scene" type="int" value="1"/></properties></object>
 </objectgroup>
</map>
)";
        std::vector<std::string> paths = FileUtils::shared().getSearchPaths();
        if (paths.empty() || paths.front() != levels_->path()) paths.insert(paths.begin(), levels_->path());
        FileUtils::shared().setSearchPaths(paths);
    }
    /// Steps a game that has just been started past its count-down, until it takes input.
    int stepPastCountDown(GameControl* game) {
        host_->step(2);
        return stepUntil([&] { return !game->isBackGround() && find<CountDownEffect>() == nullptr; }, 300);
    }

    std::unique_ptr<TempDirectory> levels_;
};

} // namespace qh
