// The common ground of the game's host fixtures: a headless host run by the
// test, started on a fresh game state (optionally with the application
// launched), the queries for nodes of a class in the running scene, and a
// step-until loop. Fixtures of a subsystem derive from it and add their own.
#pragma once

#include <gtest/gtest.h>

#include "Classes/shell/GameState.h"
#include "Classes/screens/QuarryhookApplication.h"
#include "Classes/screens/QuarryhookScene.h"
#include "hosts/headless/HeadlessHost.h"

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

namespace qh {

class HostTest : public ::testing::Test {
protected:
    /// A fresh game state and a new host (the old one goes first); drawing is off unless asked for.
    HeadlessHost& startHost(HeadlessOptions options = {}) {
        host_.reset();
        resetGameState();
        host_ = std::make_unique<HeadlessHost>(options);
        return *host_;
    }
    /// startHost without drawing, the application launched and its first two frames run.
    void startLaunchedHost(HeadlessOptions options = {}) {
        options.draw = false;
        startHost(options);
        ASSERT_TRUE(host_->launch(std::make_unique<QuarryhookApplication>()));
        host_->step(2);
    }
    /// Drops the host and the game state.
    void stopHost() {
        host_.reset();
        resetGameState();
    }

    HeadlessHost& host() { return *host_; }
    static QuarryhookScene& holder() { return *QuarryhookScene::getInstance(); }

    template <typename T> T* find() const {
        return dynamic_cast<T*>(host_->findNode([](Node* n) { return dynamic_cast<T*>(n) != nullptr; }));
    }
    template <typename T> size_t countOf() const {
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

    /// Steps frames a couple of milliseconds apart until the condition holds, for replies that come in
    /// real time; false when `seconds` passed first.
    bool stepUntilWithin(const std::function<bool()>& done, double seconds) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end) {
            host_->step(1);
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }

    std::unique_ptr<HeadlessHost> host_;
};

} // namespace qh
