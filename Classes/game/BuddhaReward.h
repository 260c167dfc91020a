// The Buddha reward over a blocked game whose player spent a Buddha light: it
// shows the gate's coin target, rolls every digit of it through 0..9, stops on
// half the target, halves the game's target and hands the game back. The
// layout's "cx" drives the show by its callbacks "OnStart1" (roll), "OnStart2"
// (stop on the half) and "OnStart3" (hand back); should the sequence end
// without one of them, its end runs what is left, so the game is never left
// blocked. The game keeps the target of the gate itself, against which its
// stars are counted. Depends on GameControl, the shell's ScreenNavigator and
// engine/layout.
#pragma once

#include <string>
#include <vector>

#include "Classes/shell/ScreenLayer.h"

namespace qh {

class GameControl;
class LabelAtlas;

class BuddhaReward : public ScreenLayer {
public:
    /// One rolling column: the labels "0" to "9".
    using Column = std::vector<RefPtr<LabelAtlas>>;

    static BuddhaReward* create() { return makeAutoreleased<BuddhaReward>(); }
    ~BuddhaReward() override;
    const char* className() const override { return "BuddhaReward"; }

    std::function<void()> resolveCallback(const std::string& name) override;

    /// Keeps the game whose target the reward halves.
    void setForwardLayer(GameControl* game);
    /// Keeps the manager, builds the columns and the two labels, and starts "cx".
    void setAnimationManager(AnimationManager* manager);
    /// A column of the ten digits at (x, y), hidden, added to `parent`; the int is not read.
    Column makeZhuan(double x, double y, int unused, Node* parent);
    /// Starts (every column shows "0") or stops (the digit shown hides) the rolling.
    void setZhuanIsDoing(bool rolling);
    /// One roll step a frame while rolling; dt in seconds, not read.
    void doAction(float dt);

    /// Hides the target and starts the rolling.
    void OnStart1();
    /// Stops the rolling, shows the half and halves the game's target.
    void OnStart2();
    /// Hands the game back and removes the overlay.
    void OnStart3();
    /// The end of "cx" runs whatever of the three steps has not run.
    void doAnimationCompleted() override;

    const std::vector<Column>& getZhuanList() const { return zhuanList_; }
    LabelAtlas* getTargetLabel() const { return targetLabel_.get(); }
    LabelAtlas* getHalfLabel() const { return halfLabel_.get(); }
    bool getZhuanIsDoing() const { return isZhuanDoing_; }

protected:
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    BuddhaReward();

private:
    /// Each of the three steps runs once, in order.
    int stepsDone_ = 0;

    WeakRef<GameControl> game_;
    RefPtr<LabelAtlas> targetLabel_;
    RefPtr<LabelAtlas> halfLabel_;
    std::vector<Column> zhuanList_;
    bool isZhuanDoing_ = false;
    int zhuanCount_ = 0;
    /// The target when the reward was built: the gate's own.
    int gateTarget_ = 0;
};

} // namespace qh
