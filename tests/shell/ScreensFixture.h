// Fixture for the tests of the scene holder, the loading screen and the
// application: a headless host (memory store unless a path is given), no shell
// singletons before and after each test, and helpers to find screens in the
// running scene and to step until something holds.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "Classes/shell/QuarryhookApplication.h"
#include "Classes/shell/QuarryhookScene.h"
#include "Classes/shell/ShellState.h"
#include "engine/assets/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "hosts/headless/HeadlessHost.h"
#include "engine/app/EngineState.h"

namespace qh {

class ScreensTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetEngineState();
        ShellState::reset();
    }
    void TearDown() override {
        host_.reset();
        resetEngineState();
        ShellState::reset();
    }

    /// A new host (the old one goes first); drawing is off unless asked for.
    HeadlessHost& startHost(HeadlessOptions options = {}) {
        host_.reset();
        ShellState::reset();
        host_ = std::make_unique<HeadlessHost>(options);
        return *host_;
    }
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

    HeadlessHost& host() { return *host_; }
    static QuarryhookScene& holder() { return *QuarryhookScene::getInstance(); }

    template <typename T>
    T* find() const {
        return dynamic_cast<T*>(host_->findNode([](Node* n) { return dynamic_cast<T*>(n) != nullptr; }));
    }
    template <typename T>
    size_t countOf() const {
        return host_->findAll([](Node* n) { return dynamic_cast<T*>(n) != nullptr; }).size();
    }
    /// Steps one frame at a time until the condition holds; the frames stepped, or -1 after `limit`.
    int stepUntil(const std::function<bool()>& done, int limit = 600) {
        for (int i = 1; i <= limit; ++i) {
            host_->step(1);
            if (done()) return i;
        }
        return -1;
    }

    std::unique_ptr<HeadlessHost> host_;
};

} // namespace qh
