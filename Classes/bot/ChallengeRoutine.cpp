#include "Classes/bot/ChallengeRoutine.h"

#include <cstdio>
#include <string_view>

#include "Classes/bot/BotInput.h"
#include "Classes/bot/SceneReader.h"
#include "Classes/challenge/ChallengeCount.h"
#include "Classes/challenge/ChallengeModeOver.h"
#include "Classes/challenge/SelectChallenge.h"
#include "Classes/game/GameOverLayer.h"
#include "Classes/shell/Global.h"
#include "Classes/shell/Player.h"
#include "engine/base/Log.h"
#include "engine/scene/MenuItem.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/TableView.h"

namespace qh {

ChallengeRoutine::ChallengeRoutine(uint32_t seed) {
    char name[16];
    std::snprintf(name, sizeof name, "bot%04x", static_cast<unsigned>((seed * 2654435761u) >> 16) & 0xffffu);
    name_ = name;
}

void ChallengeRoutine::noticeResults(const GameOverLayer& results) {
    if (results.getResult() == 1 && Global::getInstance()->getChallengeLevel() == 0) ++wins_;
}

bool ChallengeRoutine::answer(ScreenLayer& screen, BotInput& input) {
    if (screen_.get() != &screen) {
        screen_ = &screen;
        frames_ = 0;
        steps_ = 0;
    }
    ++frames_;
    const std::string_view name = screen.className();
    if (name == "MainAttachLayer") return onPanel(screen, input);
    if (name == "GameOverLayer") return onResults(screen, input);
    if (name == "SimleLevelMenu" || name == "BigLevelMenu") return homeward(input);
    if (!inRun_) return false;
    if (name == "SelectChallenge") return onSelection(screen, input);
    if (name == "ChallengeModeOver") return onRanking(screen, input);
    if (name == "ChallengeCount") return onSettlement(screen, input);
    if (name == "PayInfoLayer") return onPurchase(screen, input);
    return false;
}

bool ChallengeRoutine::press(ScreenLayer& screen, BotInput& input, const char* button) {
    MenuItem* item = SceneReader::findButton(&screen, button);
    if (!item) return false;
    input.tap(SceneReader::tapPointOf(item));
    return true;
}

// A run due, the story's way on gives way to the way home, where the panel's challenge button is.
bool ChallengeRoutine::onResults(ScreenLayer& screen, BotInput& input) {
    if (!runDue()) return false;
    if (frames_ >= kPatience * 2 && !input.isFingerDown()) press(screen, input, "OnMenu");
    return true;
}

// The maps lead home through their back key (the world map asks first; the menus confirm).
bool ChallengeRoutine::homeward(BotInput& input) {
    if (!runDue()) return false;
    if (frames_ % (kPatience * 2) == 0 && !input.isFingerDown()) input.back();
    return true;
}

bool ChallengeRoutine::runDue() const {
    return !inRun_ && wins_ >= kWinsPerRun && Player::getInstance()->getChallengeIsOpen();
}

bool ChallengeRoutine::onPanel(ScreenLayer& screen, BotInput& input) {
    if (!runDue()) return false;
    if (frames_ < kPatience || input.isFingerDown()) return true;
    if (!press(screen, input, "OnBattle")) return false;
    Log::debug("PlayerBot: a challenge run after %d story wins", wins_);
    inRun_ = true;
    wins_ = 0;
    purchasesAsked_ = 0;
    ++runsStarted_;
    return true;
}

// One press of Play; still here after it, the ingots were too few, and the bot goes home.
bool ChallengeRoutine::onSelection(ScreenLayer& screen, BotInput& input) {
    auto& selection = static_cast<SelectChallenge&>(screen);
    if (selection.isBusy() || frames_ < kPatience * (steps_ + 1) || input.isFingerDown()) return true;
    if (steps_ == 0) {
        press(screen, input, "OnPlay");
    } else {
        press(screen, input, "OnBack");
        inRun_ = false;
    }
    ++steps_;
    return true;
}

// More time is bought a few times in a run, then declined: a field that holds nothing the hook can
// reach would otherwise sell time for ever.
bool ChallengeRoutine::onPurchase(ScreenLayer& screen, BotInput& input) {
    if (frames_ == 1) ++purchasesAsked_;
    if (purchasesAsked_ <= kPurchasesPerRun) return false;
    if (frames_ >= kPatience && !input.isFingerDown()) press(screen, input, "OnOff");
    return true;
}

bool ChallengeRoutine::onRanking(ScreenLayer& screen, BotInput& input) {
    auto& ranking = static_cast<ChallengeModeOver&>(screen);
    if (frames_ < kPatience * (steps_ + 1) || input.isFingerDown()) return true;
    if (EditBox* field = ranking.getNameBox(); field && steps_ < 3) {
        if (steps_ == 0) input.tap(SceneReader::tapPointOf(field));
        if (steps_ == 1) input.type(name_);
        if (steps_ == 2) press(screen, input, "OnConfirm");
        ++steps_;
        return true;
    }
    if (ranking.getRankTable() && ranking.getRankTable()->isVisible() && press(screen, input, "OnConfirm1")) ++steps_;
    return true;
}

bool ChallengeRoutine::onSettlement(ScreenLayer& screen, BotInput& input) {
    if (screen.isBlocked() || frames_ < kPatience || input.isFingerDown()) return true;
    if (!press(screen, input, "OnMenu")) return true;
    Log::debug("PlayerBot: a challenge run ended at level %d", Global::getInstance()->getChallengeLevel());
    inRun_ = false;
    ++runsFinished_;
    return true;
}

} // namespace qh
