/*
 * Runs one lottery box as a small frame animation and pays out its prize. openBox and closeBox
 * only set a direction and a starting frame; the moving is done by doAction, which the owner must
 * keep calling with the elapsed time. getAward ends this by setting taken_, after which doAction
 * does nothing.
 */
#include "Classes/frontend/DrawBox.h"

#include <algorithm>
#include <string>

#include "Classes/shell/AssetNames.h"
#include "Classes/shell/Player.h"
#include "Classes/shell/DateManger.h"
#include "engine/scene/Sprite.h"

namespace qh {

namespace {

constexpr int kKinds = 5;
constexpr int kOpenFrame = 4;
constexpr int kPrizeFrame = 3;

struct PrizeRow {
    int propId;
    int amounts[3];
};

// By kind: ingots, rice, bombs, hourglasses, strength potions.
constexpr PrizeRow kPrizes[kKinds] = {
    {1, {10, 50, 100}}, {7, {1, 3, 5}}, {2, {1, 3, 5}}, {4, {1, 2, 3}}, {3, {1, 2, 3}},
};

} // namespace

DrawBox::DrawBox(int grade, int kind) : grade_(grade), kind_(std::clamp(kind, 0, kKinds - 1)) {
    setContentSize(kSize);
    boxSprite_ = Sprite::create(asset::picture<"choujiang/xiangzi1.png">());
    addChild(boxSprite_);
    prizeSprite_ = Sprite::create(prizePicture());
    prizeSprite_->setPosition({0, 45});
    prizeSprite_->setVisible(false);
    addChild(prizeSprite_);
}

DrawBox::Prize DrawBox::prizeOf(int kind, int grade) {
    const PrizeRow& row = kPrizes[std::clamp(kind, 0, kKinds - 1)];
    // Kind 1 at grade 2 reads the second row and column: 3 of prop 7.
    const int column = grade == 1 ? 0 : grade == 2 ? 1 : 2;
    return {row.propId, row.amounts[column]};
}

std::string DrawBox::prizePicture() const {
    // Three pictures a kind: kind 0 has 1 to 3, and kind 2 at grade 3 gives 2 x 3 + 3 = 9.
    return asset::numbered(asset::pictures<"choujiang/%d.png">(), kind_ * 3 + grade_);
}

void DrawBox::openBox() {
    mode_ = Mode::Opening;
    frame_ = 0;
    timer_ = 0;
}

void DrawBox::closeBox() {
    mode_ = Mode::Closing;
    frame_ = kPrizeFrame;
    timer_ = 0;
}

int DrawBox::doAction(float dt) {
    if (taken_ || mode_ == Mode::Still) return kNothing;
    timer_ += dt;
    if (timer_ <= kFrameSeconds) return kNothing;
    // At most one step per call, and the surplus time is dropped: a call with 0.35 s moves one
    // frame, not three.
    timer_ = 0;
    frame_ += mode_ == Mode::Opening ? 1 : -1;
    // Frames 0 to 3 have pictures; 4 and -1 only mark an end. Opening therefore rests on frame 3
    // with the prize showing, closing on frame 0.
    if (frame_ >= kOpenFrame) {
        mode_ = Mode::Still;
        return kOpened;
    }
    if (frame_ < 0) {
        mode_ = Mode::Still;
        return kClosed;
    }
    prizeSprite_->setVisible(frame_ == kPrizeFrame);
    setImageByIndex();
    return kNothing;
}

void DrawBox::setImageByIndex() {
    boxSprite_->setTexture(asset::numbered(asset::pictures<"choujiang/xiangzi%d.png", 1, kOpenFrame>(), frame_ + 1));
}

Sprite* DrawBox::getAward() {
    taken_ = true;
    const Prize prize = prizeOf(kind_, grade_);
    Player& player = *Player::getInstance();
    // The store keeps counts up to a cap; the memory must not hold more than it will read back.
    const long long room = static_cast<long long>(DateManger::storedPropCap(prize.propId)) -
                           player.getPropNum(prize.propId);
    // With a cap of 100 and 97 held, a prize of 5 adds 3. The inner max keeps the upper bound from
    // falling below the lower one when more than the cap is held, which std::clamp does not allow.
    player.appendPropNum(prize.propId, static_cast<int>(std::clamp<long long>(prize.amount, 0, std::max(room, 0LL))));
    player.savePropNum(prize.propId);
    return Sprite::create(prizePicture());
}

} // namespace qh
