// The challenge selection in the least form the shell and the dialogs rely
// on: it hides itself when it enters, reports to its loading screen (or shows
// at once without one), starts with "daojuchuxian", dims and blocks itself
// while an overlay is up, and leaves for the main screen when asked. The
// challenge choices come with the challenge subsystem.
#pragma once

#include "Classes/shell/ScreenLayer.h"

namespace qh {

class SelectChallenge : public ScreenLayer {
public:
    static SelectChallenge* create() { return makeAutoreleased<SelectChallenge>(); }
    ~SelectChallenge() override;
    const char* className() const override { return "SelectChallenge"; }

    /// Keeps the manager and hides node 89 of its menu (tag 999).
    void setAnimationManager(AnimationManager* manager);
    /// Shows the screen, clears its busy flag and plays "daojuchuxian".
    void startSelf() override;
    /// True adds the dim layer (black, alpha 200) to the running scene and blocks the screen.
    bool setBackGround(bool dim) override {
        dimAndBlock(dim);
        return true;
    }
    /// Lifts the dimming; with true leaves for the main screen through a loading screen.
    bool reBackBackClicked(bool leave) override;
    /// Lifts the dimming; neither argument is read.
    bool reBack(int unused, bool unusedToo) override { return setBackGround(false); }
    /// Turns the carousel by one choice: true as a swipe to the left, false to the right. The least
    /// form has no carousel, so nothing turns.
    void setCurrProp(bool toLeft) {}
    MenuItem::Callback resolveMenuSelector(const std::string& name) override;
    /// Charges the selected type's fee and starts the run into the pre-game shop; too few ingots
    /// dim the screen under the too-few-ingots notice. Ignored while the screen is busy.
    void onMenuItemPlayClicked(Ref* sender);
    /// False (nothing charged) for another type than 1..3 or too few ingots.
    bool costChallenge();
    /// The ChallengeLevelType of the selected card.
    int getSelectedType() const;
    bool isBusy() const { return busy_ || isBlocked(); }

protected:
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    SelectChallenge();

private:
    bool busy_ = true;
    /// The ring's first visible card; the selected one follows it.
    int ringIndex_ = 1;
};

} // namespace qh
