/*
 * The constructor places the flip-book at the clock and the "+15" at the centre point, and
 * doAction then steps the pictures alone, since the "+15" moves by its own action. The clock's
 * position is read once, so the row does not follow it afterwards.
 */
#include "Classes/game/TimeAttachEffect.h"

#include "Classes/game/GameControl.h"
#include "Classes/game/HudActions.h"
#include "Classes/shell/AssetNames.h"
#include "Classes/shell/Global.h"
#include "engine/scene/Sprite.h"

namespace qh {

namespace {
constexpr int kFrames = 6;
constexpr float kFrameTime = 0.5f / kFrames;
} // namespace

TimeAttachEffect::TimeAttachEffect(GameControl* game) {
    // Without a game or a clock child the anchor is the origin, so the row is still built and the
    // effect still runs to its end.
    Node* clock = game ? game->getChildByTag(GameControl::kClockTag) : nullptr;
    const Vec2 anchor = clock ? clock->getPosition() : Vec2();
    Node* row = Node::create();
    row->setPosition(anchor.x - 3.5f, anchor.y - 20);
    addChild(row);
    // The fourth picture starts up beside the first and stays until its own turn has passed.
    frames_.build(*row,
                  FrameRow::numberedFiles(asset::pictures<"effect/jiashijian/jiashijian%d.png", 1, kFrames>(), kFrames),
                  {0, 3});
    const Global* global = Global::getInstance();
    const float cx = static_cast<float>(global->getcentreX());
    const float cy = static_cast<float>(global->getcentreY());
    plus15_ = Sprite::create(asset::picture<"effect/+15.png">());
    plus15_->setPosition(cx + 40, cy + 15);
    plus15_->runAction(HudActions::flyIn(Vec2(cx + 40, cy + 55)));
    addChild(plus15_.get());
}

bool TimeAttachEffect::doAction(float dt) {
    elapsed_ += dt;
    // A picture lasts about 0.083 s and the excess is dropped, so with steps of 0.03 s it takes
    // three steps, 0.09 s, and the six pictures take 0.54 s.
    if (elapsed_ < kFrameTime) return false;
    if (frames_.advance()) return true;
    elapsed_ = 0;
    return false;
}

} // namespace qh
