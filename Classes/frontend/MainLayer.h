// The main screen: the home every road back to the menu ends on. It always
// arrives through a loading screen (ScreenType 3), shows only its background
// animation, and when its intro ends it adds the button panel above itself.
// On the first showing after launch it also builds the daily gift, which the
// first touch pops up when a gift is due. The exit dialog opens from here at
// the panel's request. Depends on the shell's screen protocol.
#pragma once

#include "Classes/shell/ScreenLayer.h"

namespace qh {

class MainAttachLayer;
class RegisterLayer;

class MainLayer : public ScreenLayer {
public:
    static MainLayer* create() { return makeAutoreleased<MainLayer>(); }
    ~MainLayer() override;
    const char* className() const override { return "MainLayer"; }

    /// Hides the screen until started, plays the menu music, leaves the challenge mode, listens for
    /// keys and sends "home".
    void onEnter() override;
    /// A touch ended while the gift waits: the gift pops up and the panel hides until it closes.
    bool onTouchBegan(Touch& touch) override { return true; }
    void onTouchEnded(Touch& touch) override;

    /// True only for the main screen built at launch: it is the one that meets the daily gift.
    void setIsFrist(bool first);
    bool getIsFrist() const { return isFirst_; }
    /// Keeps the manager, adds the hidden dim layer and listens for the ends of sequences.
    void setAnimationManager(AnimationManager* manager);
    /// Shows the screen and plays "cx" (first showing, touches on) or "cx3".
    void startSelf() override;
    /// Whether the question of today's gift is settled; the panel starts on a touch only then.
    bool getIsCheckRegister() const { return giftHandled_; }
    /// Shows (true) or hides the screen's own dim layer, behind the panel's play pop-up.
    void setIsBackGround(bool dim);
    /// Opens the exit dialog over the panel, which dims, and stops taking touches.
    void exitInit();
    /// The gift panel reports: false, no gift is due; true, it closed after a gift.
    void registerReBack(bool afterGift);
    /// The exit dialog closed without exiting: the panel and the gift panel take input again.
    void exitReBack(bool unused);
    bool getIsExitOpen() const { return exitOpen_; }
    void doAnimationCompleted() override;

    MainAttachLayer* getMainAttachLayer() const;

protected:
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    MainLayer();

private:
    /// Builds the button panel and adds it above the screen; false when it cannot be built.
    bool addPanel();
    void listenToTouches(bool on);

    bool exitOpen_ = false;
    WeakRef<RegisterLayer> gift_;
    WeakRef<MainAttachLayer> panel_;
    LayerColor* dimNode_ = nullptr; // a child: the tree keeps it
    bool isFirst_ = false;
    bool giftHandled_ = false;
    bool giftPending_ = false;
};

} // namespace qh
