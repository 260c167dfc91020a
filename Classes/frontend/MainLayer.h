// The main screen in the least form the shell relies on: it always arrives
// through a loading screen, hides itself when it enters, reports to that
// loading screen once its entrance has finished, and starts with "cx" on the
// first showing after launch or "cx3" otherwise. Its button panel and the
// daily gift come with the front-end subsystem.
#pragma once

#include "Classes/shell/ScreenLayer.h"

namespace qh {

class MainLayer : public ScreenLayer {
public:
    static MainLayer* create() { return makeAutoreleased<MainLayer>(); }
    ~MainLayer() override;
    const char* className() const override { return "MainLayer"; }

    /// Hides the screen until started and clears the challenge level.
    void onEnter() override;

    /// Whether this is the first showing since launch.
    void setIsFrist(bool first) { isFirst_ = first; }
    bool getIsFrist() const { return isFirst_; }
    /// Keeps the manager, adds a hidden dim layer and listens for the ends of sequences.
    void setAnimationManager(AnimationManager* manager);
    /// Shows the screen and plays "cx" (first showing) or "cx3".
    void startSelf() override;
    /// The daily gift's answer: false, no gift is due; true, the gift was taken and its panel closed.
    void registerReBack(bool taken);
    /// The daily gift's answers so far (false 0, true 1), for the screen's own bookkeeping.
    int getRegisterAnswers() const { return registerAnswers_; }

protected:
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    MainLayer();

private:
    LayerColor* dimNode_ = nullptr; // a child: the tree keeps it
    bool isFirst_ = false;
    int registerAnswers_ = 0;
};

} // namespace qh
