/*
 * Runs the rake skill around one flag, thrownDuringSkill_: doSkill clears it, throwHanger sets it,
 * and isSkillOver reads it with the hook's status. releaseSkill puts the hook's type, speed and
 * picture back.
 */
#include "Classes/hook/Zhubajie.h"

#include "Classes/shell/AssetNames.h"

namespace qh {

namespace {
const char* const kSkillHook = asset::picture<"gam/g_bajie.png">();
constexpr float kRakeSpeedTimes = 1.0f / 3;
constexpr int kNoCombos = 1;
constexpr int kCombos = 0;
} // namespace

void Zhubajie::throwHanger(HookGame* game) {
    // Read before the base call, which may change the status, so that only a real start from
    // swinging to thrown counts and a call with the hook already out does not.
    const bool wasSwinging = getHanger()->getStatus() == Hanger::kSwinging;
    Role::throwHanger(game);
    if (wasSwinging && getHanger()->getStatus() == Hanger::kThrown && getSkillStatus() == kSkillActive)
        thrownDuringSkill_ = true;
}

std::vector<const char*> Zhubajie::skillPictures() const { return {kSkillHook}; }

void Zhubajie::doSkill(HookGame* game) {
    Role::doSkill(game);
    Hanger* hook = getHanger();
    hook->setType(kNoCombos);
    hook->setSpeedTimes(kRakeSpeedTimes);
    wearSkillHook(game, kSkillHook, 59, 20, Hanger::kRake);
    thrownDuringSkill_ = false;
    callHookBack();
}

void Zhubajie::callHookBack() {
    Hanger* hook = getHanger();
    if (hook->getStatus() == Hanger::kThrown) {
        hook->setStatus(Hanger::kReturning);
    } else if (hook->getStatus() == Hanger::kPulling && hook->getGrabbedKind() != Hanger::kHoldsNothing) {
        dropCatch();
    }
}

bool Zhubajie::isSkillOver() const {
    const bool throwIsHome = thrownDuringSkill_ && getHanger()->getStatus() == Hanger::kSwinging;
    // Once the frames are up, a throw still on its way holds the skill open until the hook swings
    // again; a throw that is home earlier ends it before its frames.
    if (getSkillFrames() >= getSkillDuration()) return !thrownDuringSkill_ || throwIsHome;
    return throwIsHome;
}

void Zhubajie::releaseSkill(HookGame* game) {
    Role::releaseSkill(game);
    Hanger* hook = getHanger();
    hook->setType(kCombos);
    hook->setSpeedTimes(1);
    wearNormalHook();
}

} // namespace qh
