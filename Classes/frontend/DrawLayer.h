// The lottery of a hidden gate in the least form the shell and the dialogs
// rely on: it lies over the blocked game, plays "tanchu", takes the answer of
// its cost prompt (promptFinish), and when closed (the back key) tells the
// game finishDraw() and removes itself. The boxes and prizes come with the
// front-end subsystem.
#pragma once

#include "Classes/shell/ScreenLayer.h"

namespace qh {

class GameControl;

class DrawLayer : public ScreenLayer {
public:
    static DrawLayer* create() { return makeAutoreleased<DrawLayer>(); }
    ~DrawLayer() override;
    const char* className() const override { return "DrawLayer"; }

    /// The back key closes the lottery.
    bool onKeyReleased(KeyCode key) override;

    /// Keeps the game that is told finishDraw() on closing.
    void setForwardLayer(GameControl* game);
    /// Keeps the manager and plays "tanchu".
    void setAnimationManager(AnimationManager* manager);
    /// The answer to the draw-cost question; clears the waiting flag.
    bool promptFinish(bool confirmed) override {
        waiting_ = false;
        return true;
    }
    /// Tells the game finishDraw() and removes the lottery, once.
    void close();

    bool isWaiting() const { return waiting_; }

protected:
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    DrawLayer() = default;

private:
    WeakRef<GameControl> game_;
    bool waiting_ = false;
    bool closed_ = false;
};

} // namespace qh
