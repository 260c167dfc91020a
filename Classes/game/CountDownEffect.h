// The count-down that opens a normal or challenge game: over the game (blocked
// without its grey layer) it shows the gate's coin target on the layout's
// target panel, which zooms and fades as "daojishi" plays, and when that
// sequence ends it unblocks the game and removes itself. A layout that cannot
// play "daojishi" ends the count-down at once, so the game is never left
// blocked. Depends on GameControl, the shell's ScreenNavigator and
// engine/layout.
#pragma once

#include <string>

#include "Classes/shell/AssetNames.h"
#include "Classes/shell/ScreenLayer.h"

namespace qh {

class GameControl;
class LabelAtlas;
class Sprite;

class CountDownEffect : public ScreenLayer {
public:
    /// Tag of the target panel, whose scale and opacity the layout animates.
    static constexpr int kPanelTag = 2;
    /// The target's digits: gold with a dark rim, read on the sky, the grass and the dark earth
    /// alike; cell size in pixels.
    static constexpr const char* kDigitStrip = asset::picture<"bi/b_defenshuzi.png">();
    static constexpr int kDigitWidth = 24;
    static constexpr int kDigitHeight = 37;
    /// The middle of the target's row on its panel and its height, in panel points at full size,
    /// and the room between a word and the digits.
    static constexpr float kCentreX = 180;
    static constexpr float kRowY = 120;
    static constexpr float kWordGap = 6;

    static CountDownEffect* create() { return makeAutoreleased<CountDownEffect>(); }
    ~CountDownEffect() override;
    const char* className() const override { return "CountDownEffect"; }

    MenuItem::Callback resolveMenuSelector(const std::string& name) override;
    std::function<void()> resolveCallback(const std::string& name) override;

    /// Keeps the game and puts its coin target on the target panel.
    void setForwardLayer(GameControl* game);
    /// Keeps the manager and listens for the ends of its sequences.
    void setAnimationManager(AnimationManager* manager);
    /// Runs "daojishi" and places the target every frame; the argument is not read.
    void doCountDownEffect(int unused);
    /// Follows the target panel's scale and opacity; dt in seconds, not read.
    void doAction(float dt);
    void doAnimationCompleted() override;

    // The four callbacks and the button of the layout are bound and do nothing.
    void calThree() {}
    void calTwo() {}
    void calOne() {}
    void calStart() {}
    void onMenuItemShopClicked(Ref*) {}

    Sprite* getHuodePicture() const { return huode_.get(); }
    LabelAtlas* getTargetLabel() const { return targetLabel_.get(); }
    Sprite* getJifenPicture() const { return jifen_.get(); }

protected:
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    CountDownEffect();

private:
    /// Hides, unblocks the game and removes the layer; only the first call does anything.
    void finish();

    WeakRef<GameControl> game_;
    RefPtr<Sprite> huode_;
    RefPtr<Sprite> jifen_;
    RefPtr<LabelAtlas> targetLabel_;
    int extraDigits_ = 0;
    bool finished_ = false;
};

} // namespace qh
