/*
 * Shows the sound-effect and music switches and writes each change to Player as it happens. The
 * panel moves between idle and busy: PlayAnimation and the close handler make it busy, and
 * doAnimationCompleted frees it or, after "xiaoshi", hands back through PanelOwner and removes it.
 * The switches are created in onEnter, which may follow the start of the opening sequence, so
 * setBusy accepts null switches and onEnter applies the current state to the new ones.
 */
#include "Classes/frontend/SettingMenu.h"

#include "Classes/frontend/PanelOwner.h"
#include "Classes/shell/AssetNames.h"
#include "Classes/shell/Player.h"
#include "Classes/shell/ScreenNavigator.h"
#include "Classes/shell/SoundEffect.h"
#include "engine/base/Log.h"
#include "engine/layout/AnimationManager.h"
#include "engine/ui/ControlSwitch.h"

namespace qh {

namespace {
constexpr const char* kMask = asset::picture<"sets/s_di.png">();
constexpr const char* kOn = asset::picture<"sets/s_kai.png">();
constexpr const char* kOff = asset::picture<"sets/s_guan.png">();
constexpr const char* kEffectThumb = asset::picture<"sets/s_tuo.png">();
constexpr const char* kMusicThumb = asset::picture<"sets/s_tuo2.png">();
constexpr Vec2 kEffectSwitchAt{470, 280};
constexpr Vec2 kMusicSwitchAt{470, 170};
} // namespace

SettingMenu::~SettingMenu() { Log::debug("SettingMenu::~SettingMenu"); }

MenuItem::Callback SettingMenu::resolveMenuSelector(const std::string& name) {
    if (name == "OnOff") return [this](Ref* sender) { onMenuItemOffClicked(sender); };
    return {};
}

// Reports the key as handled even while busy, when the close itself is ignored.
bool SettingMenu::onKeyReleased(KeyCode) {
    onMenuItemOffClicked(nullptr);
    return true;
}

void SettingMenu::setForwardLayer(ScreenLayer* owner, int type) {
    forward_ = {owner, type};
    setKeypadEnabled(true);
}

void SettingMenu::setAnimationManager(AnimationManager* manager) {
    keepAnimationManagerAndListen(manager);
    PlayAnimation(0);
}

void SettingMenu::PlayAnimation(int) {
    // Without a manager no sequence end would arrive to clear busy_, so the panel stays idle.
    if (!animationManager_) return;
    animationManager_->runAnimationsForSequenceNamed("chuxian");
    setBusy(true);
}

void SettingMenu::onEnter() {
    ScreenLayer::onEnter();
    // Entering again keeps the existing switches instead of adding a second pair.
    if (effectSwitch_) return;
    Player& player = *Player::getInstance();
    effectSwitch_ = addSwitch(kEffectThumb, kEffectSwitchAt, player.getMusicEffect());
    effectSwitch_->setValueChangedCallback([this](ControlSwitch* s, bool) { musicValueChanged(s); });
    // The callback is attached after the switch got its value, so the handler is called by hand to
    // fill effectOn_ and save.
    musicValueChanged(effectSwitch_);
    musicSwitch_ = addSwitch(kMusicThumb, kMusicSwitchAt, player.getMusicBackGround());
    musicSwitch_->setValueChangedCallback([this](ControlSwitch* s, bool) { backMusicValueChanged(s); });
    backMusicValueChanged(musicSwitch_);
    setBusy(busy_);
}

ControlSwitch* SettingMenu::addSwitch(const char* thumb, Vec2 position, bool on) {
    ControlSwitch* control = ControlSwitch::create(kMask, kOn, kOff, thumb);
    control->setPosition(position);
    control->setOn(on);
    addChild(control);
    return control;
}

// Serves the sound-effect switch; the music switch goes to backMusicValueChanged.
void SettingMenu::musicValueChanged(ControlSwitch* effectSwitch) {
    effectOn_ = effectSwitch->isOn();
    Player::getInstance()->setMusicEffect(effectOn_);
    Player::getInstance()->saveMusic();
}

void SettingMenu::backMusicValueChanged(ControlSwitch* musicSwitch) {
    musicOn_ = musicSwitch->isOn();
    Player::getInstance()->setMusicBackGround(musicOn_);
    Player::getInstance()->saveMusic();
}

void SettingMenu::onMenuItemOffClicked(Ref*) {
    if (busy_) return;
    SoundEffect::play(SoundEffect::kClick);
    // Hiding comes first because setBusy enables only visible switches: these stay disabled even
    // when doAnimationCompleted lifts the busy state for a moment.
    if (effectSwitch_) effectSwitch_->setVisible(false);
    if (musicSwitch_) musicSwitch_->setVisible(false);
    if (animationManager_) animationManager_->runAnimationsForSequenceNamed("xiaoshi");
    setBusy(true);
}

void SettingMenu::doAnimationCompleted() {
    // The end of any sequence other than "xiaoshi", such as "chuxian", only makes the panel idle.
    setBusy(false);
    if (animationManager_->getLastCompletedSequenceName() != "xiaoshi") return;
    // Keeps the close final: nothing of the panel answers once it has handed back.
    setBusy(true);
    Player::getInstance()->saveMusic();
    PanelOwner::reBack(forward_, "SettingMenu::doAnimationCompleted");
    ScreenNavigator::removeLayerToRunningScene(this);
}

void SettingMenu::setBusy(bool busy) {
    busy_ = busy;
    // A hidden switch would still take taps: the switches answer only while the panel is idle.
    for (ControlSwitch* control : {effectSwitch_, musicSwitch_})
        if (control) control->setEnabled(!busy && control->isVisible());
}

} // namespace qh
