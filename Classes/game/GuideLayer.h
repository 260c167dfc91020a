// The tutorial game in the least form the shell and the dialogs rely on: a
// GameControl of GameLayerType 2 built from the same layout, set up with a
// stage, with its own pause handler (which sends no message). The stages,
// steps and awards come with the game-control subsystem.
#pragma once

#include "Classes/game/GameControl.h"

namespace qh {

class GuideLayer : public GameControl {
public:
    static GuideLayer* create() { return makeAutoreleased<GuideLayer>(); }
    const char* className() const override { return "GuideLayer"; }

    /// Sets up the tutorial stage (a GuideId); reports to its loading screen or starts itself.
    void setGuideLayer(int stage);
    int getGuideStage() const { return stage_; }

    bool setBackGround(bool blocked) override;
    void onMenuItemPauseClicked(Ref* sender) override;
    /// A key pauses through the normal game's pause, which also sends the "pause" message.
    bool onKeyReleased(KeyCode key) override;

protected:
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    GuideLayer();

private:
    int stage_ = 0;

    // -- what the tutorial's dialogs (GameAttach) report when they are closed
public:
    /// The step's explanation dialog has been read.
    void setStepExplained(bool explained) { stepExplained_ = explained; }
    bool getStepExplained() const { return stepExplained_; }
    /// An instruction dialog is on screen.
    void setDialogOpen(bool open) { dialogOpen_ = open; }
    bool getDialogOpen() const { return dialogOpen_; }

private:
    bool stepExplained_ = false;
    bool dialogOpen_ = false;
};

} // namespace qh
