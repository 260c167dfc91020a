// What the shell asks of the screens above it: a new screen by its ScreenType, so
// that a screen can move to another without knowing its class. The screen
// factory provides it. Depends on nothing of the game.
#pragma once

namespace qh {

class LoadingLayer;
class ScreenLayer;

class ScreenNavigator {
public:
    virtual ~ScreenNavigator() = default;
    /// A new autoreleased screen of the ScreenType that needs only the loading screen that brings
    /// it; none (logged) for a type without such a screen or a layout that cannot be read.
    virtual ScreenLayer* buildScreen(int type, LoadingLayer* loading) = 0;
};

} // namespace qh
