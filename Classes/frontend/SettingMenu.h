// The settings panel: two switches, one for the sound effects and one for the
// music, over the main screen's button panel (ScreenType 3) or the pause menu
// (8). A switch takes effect at once and both values are saved together; the
// panel pops up with "chuxian", closes with "xiaoshi" on its close button or
// any key, saves once more and hands back to its owner. While a sequence runs
// the panel ignores its close button, the keys and the switches.
#pragma once

#include "Classes/shell/ScreenLayer.h"

namespace qh {

class ControlSwitch;

class SettingMenu : public ScreenLayer {
public:
    static SettingMenu* create() { return makeAutoreleased<SettingMenu>(); }
    ~SettingMenu() override;
    const char* className() const override { return "SettingMenu"; }

    MenuItem::Callback resolveMenuSelector(const std::string& name) override;
    /// Any key closes the panel, as its close button does.
    bool onKeyReleased(KeyCode key) override;
    /// Builds the two switches and writes their values once.
    void onEnter() override;

    /// Keeps the owner and its ScreenType (3 or 8) and listens for keys.
    void setForwardLayer(ScreenLayer* owner, int type);
    /// Keeps the manager and plays "chuxian" (busy until it ends).
    void setAnimationManager(AnimationManager* manager);
    /// Plays "chuxian" again.
    void PlayAnimation(int unused);
    /// Close: ignored while busy; hides the switches and plays "xiaoshi".
    void onMenuItemOffClicked(Ref* sender);
    void musicValueChanged(ControlSwitch* effectSwitch);
    void backMusicValueChanged(ControlSwitch* musicSwitch);
    void doAnimationCompleted() override;

    bool isBusy() const { return busy_; }
    ControlSwitch* getMusicSwitch() const { return musicSwitch_; }

protected:
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    SettingMenu() = default;

private:
    ControlSwitch* addSwitch(const char* thumb, Vec2 position, bool on);
    void setBusy(bool busy);

    ForwardLink forward_;
    ControlSwitch* effectSwitch_ = nullptr;
    ControlSwitch* musicSwitch_ = nullptr;
    bool busy_ = false;
    bool musicOn_ = false;
    bool effectOn_ = false;
};

} // namespace qh
