// The lottery of a hidden gate in the least form the shell and the dialogs
// rely on: it lies over the blocked game, plays "tanchu", takes the answer of
// its cost prompt (promptFinish), and when closed (the back key) tells the
// game finishDraw() and removes itself. The boxes and prizes come with the
// front-end subsystem.
#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/layout/LayoutOwner.h"
#include "engine/scene/Layer.h"

namespace qh {

class AnimationManager;
class GameControl;

class DrawLayer : public Layer, public LayoutOwner {
public:
    static DrawLayer* create();
    ~DrawLayer() override;
    const char* className() const override { return "DrawLayer"; }

    bool assignMember(const std::string& name, Ref* object) override;
    /// The back key closes the lottery.
    bool onKeyReleased(KeyCode key) override;

    /// Keeps the game that is told finishDraw() on closing.
    void setForwardLayer(GameControl* game);
    /// Keeps the manager and plays "tanchu".
    void setAnimationManager(AnimationManager* manager);
    /// The answer to the draw-cost question; clears the waiting flag.
    void promptFinish(bool confirmed);
    /// Tells the game finishDraw() and removes the lottery, once.
    void close();

    bool isWaiting() const { return waiting_; }

private:
    RefPtr<AnimationManager> animationManager_;
    WeakRef<GameControl> game_;
    bool waiting_ = false;
    bool closed_ = false;
};

} // namespace qh
