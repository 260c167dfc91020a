/*
 * Moves a cloud of three pictures and its riders by one shared step per tick. A cloud is made,
 * given its id and weights, then its riders, and is then put on the layer, which is when a white
 * cloud's riders are set on their points. From then on doAction shifts x_ first and hands the same
 * step, dx_, to the pictures and the riders. The weights live packed in pointCode_, from which
 * weightOf and pointX work out where a rider stands; a dark cloud takes its place from its single
 * mover instead.
 */
#include "Classes/game/Frame.h"

#include <algorithm>

#include "Classes/hook/Hanger.h"
#include "Classes/hook/Target.h"
#include "Classes/movers/DynamicTarget.h"
#include "Classes/shell/AssetNames.h"
#include "Classes/shell/Global.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"

namespace qh {

namespace {

constexpr float kMoverScale = 0.8f;

struct CloudPictures {
    int typeId;
    const char* down;
    const char* middle;
    const char* up;
};

constexpr CloudPictures kPictures[] = {
    {LevelObjectKind::kWhiteCloud, asset::picture<"tmx/yun1.png">(), asset::picture<"tmx/yun2.png">(),
     asset::picture<"tmx/yun3.png">()},
    {LevelObjectKind::kDarkCloud, asset::picture<"tmx/wuyun1.png">(), asset::picture<"tmx/wuyun2.png">(),
     asset::picture<"tmx/wuyun3.png">()},
};

const CloudPictures& picturesOf(int typeId) {
    return typeId == LevelObjectKind::kDarkCloud ? kPictures[1] : kPictures[0];
}

// Each weight has to stay one decimal digit, or it would carry into its neighbour in pointCode_:
// 12 is held to 9 and -1 to 0.
int clampWeight(int weight, int cloudId) {
    const int held = std::clamp(weight, 0, Frame::kMaxWeight);
    if (held != weight) Log::error("cloud %d: carry-point weight %d held to %d", cloudId, weight, held);
    return held;
}

/// Riders that have left the game, or that the hook or a gem skill took, leave the cloud.
bool hasLeft(const Target& target) {
    const int status = target.getStatus();
    return status == Target::kCarried || status == Target::kCollected || status == Target::kDestroyed;
}

bool hasLeft(const DynamicTarget& mover) { return !mover.isCanCarried(); }

void moveBy(Node* node, double dx) { node->setPositionX(static_cast<float>(node->getPositionX() + dx)); }

} // namespace

Frame* Frame::create(double x, double y, int typeId, int direction, int speed) {
    if (!isKnownType(typeId)) {
        Log::error("cloud at (%g, %g): unknown cloud type %d", x, y, typeId);
        return nullptr;
    }
    return makeAutoreleased<Frame>(x, y, typeId, direction, speed);
}

Frame::Frame(double x, double y, int typeId, int direction, int speed) : typeId_(typeId), x_(x), y_(y) {
    speed_ = speed / 10.0;
    const bool leftward = direction == 1 || (direction != 2 && Random::shared().next() % 2 == 0);
    if (leftward) speed_ = -speed_;
    const CloudPictures& pictures = picturesOf(typeId);
    spriteDown_ = Sprite::create(pictures.down);
    spriteMiddle_ = Sprite::create(pictures.middle);
    spriteUp_ = Sprite::create(pictures.up);
    width_ = spriteDown_->getContentSize().width;
    height_ = spriteDown_->getContentSize().height;
    // A dark cloud's x_ and y_ are still its mover's centre here, so its pictures wait for
    // addSelfToLayer to work out the left edge.
    if (typeId_ == LevelObjectKind::kWhiteCloud) placeSprites();
}

// x_ is the left edge of all three pictures, so each is set half its own width to the right. y_ is
// the line where the down and middle pictures begin and the up picture ends.
void Frame::placeSprites() {
    const Size middle = spriteMiddle_->getContentSize();
    const Size up = spriteUp_->getContentSize();
    spriteDown_->setPosition(static_cast<float>(x_ + width_ / 2), static_cast<float>(y_ + height_ / 2));
    spriteMiddle_->setPosition(static_cast<float>(x_ + middle.width / 2), static_cast<float>(y_ + middle.height / 2));
    spriteUp_->setPosition(static_cast<float>(x_ + up.width / 2), static_cast<float>(y_ - up.height / 2));
}

void Frame::setFrameTypeAndIndex(int cloudId, int w1, int w2, int w3) {
    cloudId_ = cloudId;
    // Packs the sum of the weights into the thousands and w1, w2, w3 into the ones, tens and
    // hundreds. Weights 1, 2, 1 give 1001 + 2020 + 1100 = 4121: four shares, of which the points
    // own 1, 2 and 1.
    pointCode_ = clampWeight(w1, cloudId) * 1001 + clampWeight(w2, cloudId) * 1010 + clampWeight(w3, cloudId) * 1100;
}

void Frame::addCarriedTarget(Target* target) {
    if (target && typeId_ == LevelObjectKind::kWhiteCloud) targets_.emplace_back(target);
}

void Frame::addCarriedTarget(DynamicTarget* mover, int point) {
    if (!mover) return;
    if (typeId_ == LevelObjectKind::kWhiteCloud) {
        movers_.push_back({mover, point});
        mover->getArmature()->setScaleX(-kMoverScale);
    } else if (typeId_ == LevelObjectKind::kDarkCloud && movers_.empty()) {
        movers_.push_back({mover, 0});
        if (speed_ > 0) mover->getArmature()->setScaleX(-kMoverScale);
    }
}

bool Frame::isCarried(const Target& target) const {
    return typeId_ == LevelObjectKind::kWhiteCloud && target.getYunIndex() == cloudId_;
}

bool Frame::isCarriedDynamicTarget(int yunIndex) const {
    return typeId_ == LevelObjectKind::kWhiteCloud && yunIndex == cloudId_;
}

bool Frame::isCarried(double x, double y) const { return x > x_ && x < x_ + width_ && y > y_ && y < y_ + height_; }

// Call it once, after the weights and riders are set: white riders are placed from pointCode_
// here, and a dark cloud's x_ is shifted from the mover's centre to the cloud's left edge. With a
// centre of 400 and a width of 120, x_ becomes 340.
void Frame::addSelfToLayer(Node* layer) {
    layer->addChild(spriteDown_.get());
    if (typeId_ == LevelObjectKind::kWhiteCloud) {
        for (const RefPtr<Target>& target : targets_) {
            setTargetPositionByPointIndex(target->getPointIndex(), target.get());
            layer->addChild(target.get());
        }
        for (const Mover& rider : movers_) {
            setDynamicTargetPositionByPointIndex(rider.point, rider.mover.get());
            addRider(rider.mover.get(), layer);
        }
    } else if (!movers_.empty()) {
        // A dark cloud was made at its mover's centre: it goes under the mover.
        DynamicTarget* mover = movers_.front().mover.get();
        addRider(mover, layer);
        x_ -= width_ / 2;
        y_ -= mover->getHeight() / 2;
        placeSprites();
    }
    layer->addChild(spriteMiddle_.get());
    layer->addChild(spriteUp_.get());
}

void Frame::addRider(DynamicTarget* mover, Node* layer) {
    // A rider's own picture (the princess's ring) lies under its figure.
    if (Node* part = mover->getAttachedFigure()) layer->addChild(part);
    layer->addChild(mover->getArmature());
}

int Frame::weightOf(int point) const {
    switch (point) {
    case 1: return pointCode_ % 10;
    case 2: return pointCode_ % 100 / 10;
    case 3: return pointCode_ % 1000 / 100;
    default: return 0;
    }
}

bool Frame::pointX(int point, double& x) const {
    // The width is split into n shares, n being the sum of the weights; a sum of 0 is refused
    // before the division. Code 4121 on a cloud 200 wide gives shares of 50 and middles at x_ +
    // 25, x_ + 100 and x_ + 175.
    const int n = pointCode_ / 1000;
    if (n == 0 || point < 1 || point > 3) return false;
    const double share = width_ / n;
    switch (point) {
    case 1: x = x_ + weightOf(1) * share / 2; break;
    case 2: x = x_ + weightOf(1) * share + weightOf(2) * share / 2; break;
    default: x = x_ + width_ - weightOf(3) * share / 2; break;
    }
    return true;
}

void Frame::setTargetPositionByPointIndex(int point, Target* target) const {
    double x = 0;
    if (!target || !pointX(point, x)) return;
    const double h = target->getContentSize().height;
    double y = y_ + h / 2;
    if (weightOf(point) == 1) {
        // A narrow point stands its rider higher, so it shows above the cloud's rim.
        const int id = target->getId();
        // For a rider 48 high, y ends at y_ + 60 for id 4016, y_ + 40 for 4017 and y_ + 48 for the
        // others; on a wider point it is y_ + 24.
        y += id == 4016 ? 3 * h / 4 : id == 4017 ? h / 3 : h / 2;
    }
    target->setPosition(static_cast<float>(x), static_cast<float>(y));
}

void Frame::setDynamicTargetPositionByPointIndex(int point, DynamicTarget* mover) const {
    double x = 0;
    if (!mover || !pointX(point, x)) return;
    mover->getArmature()->setPosition(static_cast<float>(x), static_cast<float>(y_ + mover->getHeight() * 5 / 6));
}

void Frame::doAction(float) {
    upDateSelfPosition();
    upDateCarriedTarget();
}

void Frame::upDateSelfPosition() {
    double nx = x_ + speed_ * Global::getInstance()->getTimeRatio();
    const double right = kWindowWidth - width_;
    // Past an edge the overshoot is folded back and the drift turns: with right at 600, a step
    // from 599 to 603 lands on 597, and dx_ is then -2, so the pictures and riders stay in line
    // with x_.
    if (nx < 0) {
        nx = -nx;
        speed_ = -speed_;
    } else if (nx > right) {
        nx = 2 * right - nx;
        speed_ = -speed_;
    }
    // Runs after the speed may have changed sign, so the figure faces the new way in the same
    // tick.
    turnMover();
    dx_ = nx - x_;
    x_ = nx;
    for (Sprite* sprite : {spriteDown_.get(), spriteMiddle_.get(), spriteUp_.get()}) moveBy(sprite, dx_);
}

void Frame::turnMover() {
    if (typeId_ != LevelObjectKind::kDarkCloud || movers_.empty()) return;
    Node* figure = movers_.front().mover->getArmature();
    const float scale = figure->getScaleX();
    if ((speed_ > 0 && scale > 0) || (speed_ <= 0 && scale < 0)) {
        Log::debug("x = %f, y = %f, scale = %f", figure->getPositionX(), figure->getPositionY(), scale);
        figure->setScaleX(speed_ > 0 ? -kMoverScale : kMoverScale);
        Log::debug("x = %f, y = %f, scale = %f", figure->getPositionX(), figure->getPositionY(), figure->getScaleX());
    }
}

void Frame::releaseGoneRiders() {
    std::erase_if(targets_, [](const RefPtr<Target>& t) { return hasLeft(*t); });
    std::erase_if(movers_, [](const Mover& m) { return hasLeft(*m.mover); });
}

void Frame::upDateCarriedTarget() {
    // Riders that left are dropped before the step is applied, or the cloud would go on shifting a
    // catch that the hook is pulling.
    releaseGoneRiders();
    for (const RefPtr<Target>& target : targets_) moveBy(target.get(), dx_);
    for (const Mover& rider : movers_) moveBy(rider.mover->getArmature(), dx_);
}

} // namespace qh
