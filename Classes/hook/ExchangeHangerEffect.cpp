/*
 * Plays a short flip-book at the hook when it changes to its special kind and another when it
 * changes back, with a particle that follows the hook in between. toSpecial and toNormal each
 * restart the shared clock and choose the row, and doAction steps that row. Calling one while the
 * other's row is running cuts that row off without its end being reported.
 */
#include "Classes/hook/ExchangeHangerEffect.h"

#include <cmath>

#include "Classes/hook/Hanger.h"
#include "Classes/shell/AssetNames.h"
#include "Classes/shell/Global.h"

namespace qh {

namespace {
constexpr float kSecondsPerFrame = 0.5f / 4;
constexpr double kClosingOffset = 20;
constexpr int kFrames = 4;

std::vector<std::string> specialFrames() {
    return FrameRow::numberedFiles(asset::pictures<"effect/huangouzi/huan%d.png", 1, kFrames>(), kFrames);
}
std::vector<std::string> normalFrames() {
    return FrameRow::numberedFiles(asset::pictures<"effect/huangouzi2/huan%d.png", 1, kFrames>(), kFrames);
}
} // namespace

std::vector<std::string> ExchangeHangerEffect::pictures() {
    std::vector<std::string> frames = specialFrames();
    // The loop keeps the temporary list alive until it ends, so its strings can be moved out; the
    // special names come first.
    for (std::string& frame : normalFrames()) frames.push_back(std::move(frame));
    return frames;
}

ExchangeHangerEffect::ExchangeHangerEffect(Hanger* hook) : hook_(hook) {
    specialNode_ = Node::create();
    normalNode_ = Node::create();
    particle_ = ParticleSystem::create(asset::particle<"particle/gouzi1/gouzi1.plist">());
    addChild(specialNode_.get());
    addChild(normalNode_.get());
    if (particle_) addChild(particle_.get());
    specialRow_.build(*specialNode_, specialFrames(), {0});
    normalRow_.build(*normalNode_, normalFrames(), {0});
    // Creation already starts the special row, so both rows have to be built before this call.
    toSpecial();
}

void ExchangeHangerEffect::toSpecial() {
    running_ = true;
    isSpecial_ = true;
    elapsed_ = 0;
    specialRow_.rewind();
    normalNode_->setVisible(false);
    // The row is placed once and stays where the hook was at the start; a missing hook leaves its
    // old position.
    if (Hanger* hook = hook_.get()) specialNode_->setPosition(hook->getPosition());
    specialNode_->setVisible(true);
}

void ExchangeHangerEffect::toNormal() {
    running_ = true;
    isSpecial_ = false;
    elapsed_ = 0;
    normalRow_.rewind();
    if (particle_) particle_->setVisible(false);
    if (Hanger* hook = hook_.get()) {
        // Turning the angle by 180 degrees puts the row 20 behind the hook: at an angle of 270 it
        // lands at the hook's x and 20 above its y value.
        const double radians = (hook->getAngle() - 180) / 180 * Global::kPi;
        normalNode_->setPosition(static_cast<float>(hook->getCurrX() + kClosingOffset * std::cos(radians)),
                                 static_cast<float>(hook->getCurrY() + kClosingOffset * std::sin(radians)));
    }
    normalNode_->setVisible(true);
    specialNode_->setVisible(false);
}

void ExchangeHangerEffect::setUnVisiable() {
    // Stops the rows but leaves isSpecial_ and the particle alone, so the particle can outlast the
    // special flip-book.
    running_ = false;
    specialNode_->setVisible(false);
    normalNode_->setVisible(false);
}

bool ExchangeHangerEffect::doAction(float dt) {
    bool over = false;
    if (running_) {
        elapsed_ += dt;
        if (elapsed_ >= kSecondsPerFrame) {
            elapsed_ = 0;
            if ((isSpecial_ ? specialRow_ : normalRow_).advance()) {
                setUnVisiable();
                // The end of the special row returns false because the effect is still needed for
                // its particle. The end of the normal row returns true for one step, as running_
                // is then false.
                over = !isSpecial_;
            }
        }
    }
    Hanger* hook = hook_.get();
    // This stands outside the running_ check, so the particle keeps up with the hook after the
    // special row has ended, until toNormal is called.
    if (isSpecial_ && hook && particle_) particle_->setPosition(hook->getPosition());
    return over;
}

} // namespace qh
