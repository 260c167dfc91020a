#include "Classes/challenge/ChallengeModeOverCeilLayer.h"

#include <string>

#include "Classes/shell/AssetNames.h"
#include "Classes/shell/Global.h"
#include "engine/scene/LabelTTF.h"
#include "engine/scene/Sprite.h"

namespace qh {

ChallengeModeOverCeilLayer::ChallengeModeOverCeilLayer(int index) {
    setContentSize({kWidth, kHeight});
    marker_ = Sprite::create(asset::picture<"paihangbang/lv.png">());
    marker_->setAnchorPoint({0, 0});
    addChild(marker_, -1);
    Sprite* separator = Sprite::create(asset::picture<"paihangbang/xian.png">());
    separator->setAnchorPoint({0.5f, 0});
    separator->setPosition(270, separator->getContentSize().height / 2 + 1);
    addChild(separator);
    order_ = addText(30, 13.5f);
    name_ = addText(180, 9);
    level_ = addText(340, 9);
    score_ = addText(480, 9);
    setByIndex(index);
}

LabelTTF* ChallengeModeOverCeilLayer::addText(float x, float y) {
    LabelTTF* label = LabelTTF::create("", kFont, kFontSize);
    label->setAnchorPoint({0.5f, 0});
    label->setPosition(x, y);
    label->setColor(kTextColor);
    addChild(label);
    return label;
}

void ChallengeModeOverCeilLayer::setByIndex(int index) {
    const Global* global = Global::getInstance();
    const ChallengeRecord_ record = global->getRankingRecord(index);
    order_->setString(std::to_string(record.order));
    name_->setString(record.playerName);
    level_->setString(std::to_string(record.challengeLevel));
    score_->setString(std::to_string(record.highestScore));
    marker_->setVisible(index == global->getOwnRankingIndex());
}

const std::string& ChallengeModeOverCeilLayer::getOrderText() const { return order_->getString(); }
const std::string& ChallengeModeOverCeilLayer::getNameText() const { return name_->getString(); }
const std::string& ChallengeModeOverCeilLayer::getLevelText() const { return level_->getString(); }
const std::string& ChallengeModeOverCeilLayer::getScoreText() const { return score_->getString(); }
bool ChallengeModeOverCeilLayer::isOwnRowMarked() const { return marker_->isVisible(); }

} // namespace qh
