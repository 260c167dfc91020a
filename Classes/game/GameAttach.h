// The game's overlay for the gem-skill announcement, in the least form the
// shell and the dialogs rely on: it plays "zhuan" over the blocked game and,
// when that ends or "OnOff" is pressed, hands the game back and removes
// itself. The particles and the tutorial dialogs come with the game-control
// subsystem.
#pragma once

#include <string>

#include "Classes/shell/ScreenLayer.h"

namespace qh {

class GameControl;

class GameAttach : public ScreenLayer {
public:
    static GameAttach* create() { return makeAutoreleased<GameAttach>(); }
    ~GameAttach() override;
    const char* className() const override { return "GameAttach"; }

    MenuItem::Callback resolveMenuSelector(const std::string& name) override;
    std::function<void()> resolveCallback(const std::string& name) override;

    /// Keeps the game that the announcement hands back.
    void setForwardLayer(GameControl* game);
    /// Keeps the manager and listens for the ends of its sequences.
    void setAnimationManager(AnimationManager* manager);
    /// The announcement of a gem skill (JewelSkillType) over the blocked game.
    void doJewelSkillEffect(int kind);
    /// "OnOff": unblocks the game and removes the overlay.
    void onMenuItemOffClicked(Ref* sender);
    void calFangShe1() {}
    void calFangShe2() {}
    void doAnimationCompleted() override;

protected:
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    GameAttach() = default;

private:
    WeakRef<GameControl> game_;
    bool announcing_ = false;
};

} // namespace qh
