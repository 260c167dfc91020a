/*
 * Stills the gate while the skill lasts. doSkill stops the movers and the clock and lays a pulsing
 * sheet on the running scene, and releaseSkill sets both going again and takes the sheet away. The
 * layer is held only weakly here, so removeIce can serve the release, a repeated skill and the
 * destructor alike.
 */
#include "Classes/hook/Sunwukong.h"

#include "Classes/hook/HookGame.h"
#include "Classes/shell/AssetNames.h"
#include "Classes/shell/ScreenNavigator.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/Sprite.h"

namespace qh {

namespace {
const char* const kSkillHook = asset::picture<"gam/g_wukong.png">();
const char* const kIceSheet = asset::picture<"effect/bing.png">();
} // namespace

// The ice is on the running scene, which outlives the game layer and its role.
Sunwukong::~Sunwukong() { removeIce(); }

std::vector<const char*> Sunwukong::skillPictures() const { return {kSkillHook, kIceSheet}; }

void Sunwukong::doSkill(HookGame* game) {
    wearSkillHook(game, kSkillHook, 45, 12, Hanger::kNormal);
    Role::doSkill(game);
    setGateMoving(game, false);
    if (game) game->setIsTiming(false);
    removeIce();
    Layer* ice = Layer::create();
    Sprite* sheet = Sprite::create(kIceSheet);
    sheet->setPosition(400, 240);
    // Opacity sinks to 76 in one second and climbs back to 255 in the next, without end.
    sheet->runAction(RepeatForever::create(Sequence::create(FadeTo::create(1, 76), FadeTo::create(1, 255))));
    ice->addChild(sheet);
    iceLayer_ = ice;
    ScreenNavigator::addLayerToRunningScene(ice);
}

void Sunwukong::releaseSkill(HookGame* game) {
    Role::releaseSkill(game);
    wearNormalHook();
    setGateMoving(game, true);
    if (game) game->setIsTiming(true);
    removeIce();
}

void Sunwukong::setGateMoving(HookGame* game, bool moving) {
    if (!game) return;
    // Just one of the two is switched: with frames present, the dynamic targets are left as they
    // are.
    if (game->hasFrames()) {
        game->setIsFrameMoving(moving);
    } else {
        game->setIsDynamicTargetMoving(moving);
    }
}

void Sunwukong::removeIce() {
    // The weak reference reads null once the layer is gone, so a repeated call does nothing.
    if (Layer* ice = iceLayer_.get()) ice->removeFromParentAndCleanup(true);
    iceLayer_ = WeakRef<Layer>();
}

} // namespace qh
