// Fixture for the widget tests: the engine fixture plus touches and typed text
// sent through the real dispatcher, one frame each.
#pragma once

#include <string>

#include "support/EngineTest.h"

namespace qh {

class UiTest : public EngineTest {
protected:
    static EventDispatcher& input() { return Director::getInstance().eventDispatcher(); }
    static void frame() { Director::getInstance().mainLoop(1.0f / 60.0f); }
    static void touch(TouchPhase phase, Vec2 at, int id = 1) {
        input().queueTouch(phase, id, at);
        frame();
    }
    static void tap(Vec2 at) {
        touch(TouchPhase::Began, at);
        touch(TouchPhase::Ended, at);
    }
    /// Counts the touches that reach the scene itself, below every widget.
    void countTouchesBelow(int& counter) {
        OneByOneTouchListener l;
        l.onTouchBegan = [&counter](Touch&) {
            ++counter;
            return false;
        };
        input().addListener(std::move(l), scene);
    }
    static void type(const std::string& text) {
        input().queueText(text);
        frame();
    }
};

} // namespace qh
