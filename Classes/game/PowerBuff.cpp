/*
 * Two picture rows share one clock: the constructor gives each a holder on the game layer, and
 * doAction turns the gathered time into picture steps, with phase_ choosing the row to advance.
 * The game layer has the holders as children, so letting go of this object does not clear them
 * from the screen; removeSelf has to be called first.
 */
#include "Classes/game/PowerBuff.h"

#include "Classes/shell/AssetNames.h"
#include "Classes/game/GameControl.h"
#include "Classes/shell/Global.h"
#include "engine/scene/Node.h"

namespace qh {

namespace {
constexpr int kFirstFrames = 7;
constexpr int kSecondFrames = 4;
constexpr float kPassSeconds = 0.7f;
constexpr int kZOrder = 1002;
} // namespace

PowerBuff::PowerBuff(GameControl* game) : firstHolder_(Node::create()), secondHolder_(Node::create()) {
    const Global* global = Global::getInstance();
    const float x = static_cast<float>(global->getcentreX()) + 25;
    const float y = static_cast<float>(global->getcentreY()) + 40;
    for (Node* holder : {firstHolder_.get(), secondHolder_.get()}) {
        holder->setPosition(x, y);
        if (game) game->addChild(holder, kZOrder);
    }
    first_.build(
        *firstHolder_,
        FrameRow::numberedFiles(asset::pictures<"effect/liliang2/liliang%d.png", 1, kFirstFrames>(), kFirstFrames),
        {0});
    // The empty list leaves the second row without a picture up, so it stays unseen until the
    // first pass is over and rewind is called.
    second_.build(
        *secondHolder_,
        FrameRow::numberedFiles(asset::pictures<"effect/jiabuff2/jia%d.png", 1, kSecondFrames>(), kSecondFrames), {});
}

// The end of the second row keeps the clock and shows nothing, so its next pass starts one tick
// later at its second picture.
bool PowerBuff::doAction(float dt) {
    elapsed_ += dt;
    if (!phase_) {
        // Seven pictures in 0.7 s give 0.1 s each, and the second row's four give 0.175 s. The
        // clock then restarts from zero, so a long frame still moves on by one picture.
        if (elapsed_ < kPassSeconds / kFirstFrames) return false;
        elapsed_ = 0;
        if (first_.advance()) {
            phase_ = true;
            firstHolder_->setVisible(false);
            second_.rewind();
        }
        return false;
    }
    if (elapsed_ < kPassSeconds / kSecondFrames) return false;
    if (second_.advance()) return true;
    elapsed_ = 0;
    return false;
}

void PowerBuff::removeSelf(GameControl*) {
    firstHolder_->removeFromParent();
    secondHolder_->removeFromParent();
}

} // namespace qh
