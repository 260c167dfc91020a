// Fixture for the tests of the common dialogs: the real game launched on a
// headless host (memory store, scripted bridge), then an owner screen put in a
// scene of its own, so that each dialog opens over the screen that owns it as
// in the game. No shell singletons before and after each test.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "Classes/screens/QuarryhookApplication.h"
#include "Classes/screens/QuarryhookScene.h"
#include "Classes/shell/ScreenLayer.h"
#include "Classes/shell/GameState.h"
#include "Classes/shell/ShellState.h"
#include "engine/base/Ref.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "hosts/headless/HeadlessHost.h"
#include "support/HostFixture.h"

namespace qh {

/// For hand-back tables: makes an owner of class T the running scene, then blocks it as
/// its own opening of a dialog would.
template <typename T> std::function<ScreenLayer*(HeadlessHost&)> owner(std::function<void(T*)> block) {
    return [block](HeadlessHost& host) -> ScreenLayer* {
        T* screen = T::create();
        QuarryhookScene::getInstance()->replaceScene(screen);
        host.step(1);
        block(screen);
        return screen;
    };
}

class DialogsTest : public HostTest {
protected:
    void SetUp() override { startLaunchedHost(); }
    void TearDown() override { stopHost(); }

    /// Makes the screen the whole running scene (from the next frame on) and returns it.
    template <typename T> T* showOwner(T* screen) {
        holder().replaceScene(screen);
        host_->step(1);
        EXPECT_EQ(screen->getParent(), Director::getInstance().getRunningScene());
        return screen;
    }
    /// A new owner of class T (its stand-in, built without a layout) as the running scene.
    template <typename T> T* showOwner() { return showOwner(T::create()); }

    /// True while a node of class T is in the running scene.
    template <typename T> bool isShown() const {
        return host_->findNode([](Node* n) { return dynamic_cast<T*>(n) != nullptr; }) != nullptr;
    }
    /// The centre of a node on the screen, for taps.
    static Vec2 centreOf(const Node* node) {
        Size size = node->getContentSize();
        return node->convertToWorldSpace({size.width / 2, size.height / 2});
    }
};

} // namespace qh
