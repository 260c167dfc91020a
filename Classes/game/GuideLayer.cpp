#include "Classes/game/GuideLayer.h"

#include "Classes/shell/Global.h"

namespace qh {

namespace {
// Gate of each stage 1..7; any other stage plays like stage 1.
constexpr int kStageGates[] = {994, 995, 996, 997, 997, 998, 999};
constexpr int kStageRoles[] = {1, 1, 1, 1, 1, 4, 2};
} // namespace

GuideLayer::GuideLayer() { setGameLayerType(kTutorialGame); }

void GuideLayer::setGuideLayer(int stage) {
    stage_ = stage;
    Global::getInstance()->setCurrGuideId(stage);
    int index = stage >= 1 && stage <= 7 ? stage - 1 : 0;
    setGameControl(kStageGates[index], kStageRoles[index]);
}

bool GuideLayer::setBackGround(bool blocked) { return GameControl::setBackGround(blocked); }

// The tutorial's own pause sends no message to the application side.
void GuideLayer::onMenuItemPauseClicked(Ref*) {
    if (getIsGameOver() || isBackGround()) return;
    openPauseMenu();
}

bool GuideLayer::onKeyReleased(KeyCode) {
    if (isRoleSkillEffectUp()) return false;
    GameControl::onMenuItemPauseClicked(nullptr);
    return true;
}

} // namespace qh
