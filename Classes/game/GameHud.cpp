/*
 * Draws the display that lies over a running game, adding digit labels, pictures, particles and a
 * skeleton pet as children of the game's layer. Positions are offsets from nodes the layout gave
 * that layer, looked up by GameControl's tags, so bind must run once the layout is loaded and
 * before the calls that use its gem sprites or the coin bar's measurements. A number that changes
 * is redrawn by removing its old label and creating a new one. Labels and sprites that later calls
 * replace or hide are held in members, while the caption pieces and the pet are left to the layer.
 * Constant tables at the top turn ids into pictures and places.
 */
#include "Classes/game/GameHud.h"

#include <algorithm>
#include <string>

#include "Classes/game/GameControl.h"
#include "Classes/game/HudActions.h"
#include "Classes/game/JewelAttachEffect.h"
#include "Classes/shell/AssetNames.h"
#include "Classes/shell/DigitCount.h"
#include "Classes/shell/Global.h"
#include "Classes/shell/Player.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/JumpTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/assets/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/Armature.h"
#include "engine/skeleton/ArmatureDataManager.h"

namespace qh {

namespace {

constexpr int kHudZ = GameControl::kHudZ;
// Talk bubbles and the broken-combo picture lie one step above the buttons at kHudZ (999), and the
// gem sparkle at 1998 lies above both.
constexpr int kTalkZ = 1000;
constexpr int kSparkleZ = 1998;
constexpr int kFirstGem = GameControl::kFirstGem;
constexpr int kLastGem = GameControl::kLastGem;
// Prop buttons, top to bottom: menu tag, PropId, picture, its tag and position (the highlight stands
// there too).
struct PropButton {
    int menuTag;
    int propId;
    const char* picture;
    int pictureTag;
    Vec2 at;
};
// The row order is the index that propButtonAt takes, so index 0 is the bomb at (58, 281) although
// its PropId is 2. Reordering the rows moves the highlights to other buttons.
constexpr PropButton kButtons[GameHud::kPropButtons] = {
    {GameControl::kBombMenuTag, 2, asset::picture<"gam/g_zhadan.png">(), GameHud::kBombIconTag, {58, 281}},
    {GameControl::kStrengthMenuTag, 3, asset::picture<"gam/g_liliang.png">(), GameHud::kStrengthIconTag, {58, 191}},
    {GameControl::kHourglassMenuTag, 4, asset::picture<"gam/g_shalou.png">(), GameHud::kHourglassIconTag, {58, 96}},
};
// Indexed by gem id minus kFirstGem, so the order must follow the ids and there must be a picture
// for each id up to kLastGem.
constexpr const char* kGemPictures[] = {asset::picture<"gam/g_lan.png">(), asset::picture<"gam/g_hong.png">(),
                                        asset::picture<"gam/g_lv.png">(), asset::picture<"gam/g_huang.png">(),
                                        asset::picture<"gam/g_zi.png">()};
// Strips of the digit labels: file, cell width, cell height.
struct Strip {
    const char* file;
    int width, height;
};
constexpr Strip kClockStrip = {asset::picture<"gam/g_shijianshuzi.png">(), 20, 27};
// The 12 pixel cell is repeated as a plain number in the layout sums: drawCoins shifts by 12 a
// digit and drawSceneNumber by half of it. A strip with another cell width needs those changed
// too.
constexpr Strip kCaptionStrip = {asset::picture<"gam/g_guankashuzi.png">(), 12, 15};
constexpr Strip kPropStrip = {asset::picture<"gam/g_shuzi1.png">(), 9, 14};
constexpr Strip kComboStrip = {asset::picture<"gam/g_daojushuzi.png">(), 25, 36};
// Start-of-game talk by WordsId: the talk and the reply that follows it (none: null).
struct Talk {
    int wordsId;
    const char* talk;
    const char* reply;
};
// WordsIds need not be consecutive, since talk searches the rows, but they must be unique: the
// search runs to the end and a later duplicate would win.
constexpr Talk kTalks[] = {
    {1, asset::picture<"talk/talk_1.png">(), nullptr},
    {11, asset::picture<"talk/talk_5.png">(), asset::picture<"talk/talk_4.png">()},
    {12, asset::picture<"talk/talk_3.png">(), asset::picture<"talk/talk_2.png">()},
    {21, asset::picture<"talk/talk_6.png">(), nullptr},
    {22, asset::picture<"talk/talk_7.png">(), nullptr},
    {23, asset::picture<"talk/talk_8.png">(), nullptr},
    {31, asset::picture<"talk/talk_9.png">(), nullptr},
    {32, asset::picture<"talk/talk_10.png">(), nullptr},
    {33, asset::picture<"talk/talk_11.png">(), nullptr},
    {34, asset::picture<"talk/talk_12.png">(), nullptr},
    {41, asset::picture<"talk/talk_14.png">(), nullptr},
    {42, asset::picture<"talk/talk_15.png">(), nullptr},
    {43, asset::picture<"talk/talk_16.png">(), nullptr},
    {44, asset::picture<"talk/talk_17.png">(), nullptr},
    {45, asset::picture<"talk/talk_18.png">(), nullptr},
};
// The cheering pet by PetElementId: its monster id, skeleton file and armature, movement and holder positions.
struct CheeringPet {
    int pet;
    int monsterId;
    const char* skeleton;
    const char* armature;
    const char* movement;
    Vec2 normal;
    Vec2 challenge;
};
// There is no row for pet 2, so addCheeringPet draws nothing for it, as for any other id not
// listed.
constexpr CheeringPet kPets[] = {
    {1, 5002, asset::skeleton<"animation/jingxigui/skeleton.xml">(), "jingxigui", "jxgchibang", {500, 410}, {380, 410}},
    {3,
     5004,
     asset::skeleton<"animation/linggandawang/skeleton.xml">(),
     "linggandawang",
     "lgdwpaopao",
     {485, 410},
     {350, 410}},
    {4,
     5005,
     asset::skeleton<"animation/yumiangongzhu/skeleton.xml">(),
     "yumiangongzhu",
     "ymchibang",
     {490, 410},
     {355, 410}},
    {5, 5006, asset::skeleton<"animation/niumowang/skeleton.xml">(), "niumowang", "nmwchibang", {505, 410}, {330, 410}},
};

// The strip's first cell is the character '0', so the value must not be negative: a minus sign has
// no cell in it.
LabelAtlas* digitLabel(int value, const Strip& strip) {
    return LabelAtlas::create(std::to_string(value), strip.file, strip.width, strip.height, '0');
}

// Takes the reference itself so the member ends up null. The node is detached while the reference
// still holds it, and an empty reference is accepted, which lets the first draw use the same path
// as later ones.
template <typename T> void removeFromLayer(RefPtr<T>& node) {
    if (node) node->removeFromParent();
    node = nullptr;
}

} // namespace

// Only keeps the layer, which must outlive the HUD. Nothing is drawn until bind, because the
// layout's nodes may not be on the layer yet.
GameHud::GameHud(Node& layer) : layer_(layer) {}

// Takes a row index, not a PropId; an index out of range gives a default Vec2.
Vec2 GameHud::propButtonAt(int index) { return index >= 0 && index < kPropButtons ? kButtons[index].at : Vec2(); }

Node* GameHud::nodeOfTag(int tag) const { return layer_.getChildByTag(tag); }

// A missing node gives a default Vec2, so drawing goes on at offsets from there instead of
// stopping.
Vec2 GameHud::positionOfTag(int tag) const {
    Node* node = nodeOfTag(tag);
    return node ? node->getPosition() : Vec2();
}

// heldGems is indexed by the gem id itself, so it must not be null and must reach index kLastGem.
// The pictures created here are added without a check for earlier ones, so this runs once per HUD.
void GameHud::bind(const int* heldGems) {
    // A missing layout node is logged and does not end the set-up; the code below tests each menu
    // before using it.
    for (int tag :
         {GameControl::kClockTag, GameControl::kCoinBarTag, GameControl::kCaptionTag, GameControl::kBombMenuTag,
          GameControl::kStrengthMenuTag, GameControl::kHourglassMenuTag, GameControl::kGemMenuTag}) {
        if (!nodeOfTag(tag)) Log::error("GameControl: guide1.lyti has no node of tag %d", tag);
    }
    const Vec2 caption = positionOfTag(GameControl::kCaptionTag);
    Sprite* slash = Sprite::create(asset::picture<"gam/g_xiexian.png">());
    slash->setPosition(caption.x - 6, caption.y + 10);
    layer_.addChild(slash);
    if (Node* gemMenu = nodeOfTag(GameControl::kGemMenuTag)) gemMenu->setLocalZOrder(kHudZ);
    for (const PropButton& button : kButtons) {
        if (Node* menu = nodeOfTag(button.menuTag)) menu->setLocalZOrder(kHudZ);
        redrawPropCount(button.propId);
        Sprite* picture = Sprite::create(button.picture);
        picture->setPosition(button.at);
        picture->setScale(0.6f);
        layer_.addChild(picture, kHudZ, button.pictureTag);
    }
    for (int gem = kFirstGem; gem <= kLastGem; ++gem) {
        Vec2 slot;
        JewelAttachEffect::slotOf(gem, slot);
        RefPtr<Sprite>& sprite = gemSprites_[gem - kFirstGem];
        sprite = Sprite::create(kGemPictures[gem - kFirstGem]);
        sprite->setPosition(slot);
        sprite->setVisible(heldGems[gem] != 0);
        layer_.addChild(sprite.get(), kHudZ);
    }
    emptyCoinBar();
}

// Records the full bar's size and x, which drawCoins scales from, before cutting the bar to
// nothing. Calling it again on a bar already cut or moved would record the wrong starting values.
void GameHud::emptyCoinBar() {
    auto* bar = dynamic_cast<Sprite*>(nodeOfTag(GameControl::kCoinBarTag));
    if (!bar) return;
    barWidth_ = bar->getContentSize().width;
    barHeight_ = bar->getContentSize().height;
    barX_ = bar->getPositionX();
    // Half the width to the left is the place drawCoins computes for 0 coins, so the first coins
    // grow the bar from its left edge without a jump.
    bar->setPositionX(barX_ - barWidth_ / 2);
    bar->setTextureRect(Rect(0, 0, 0, 0));
}

void GameHud::drawClock(int seconds) {
    removeFromLayer(clockLabel_);
    // Longer numbers shrink to fit. With k = 1 the scale is 1.0 and the label stands 23 left of
    // the clock anchor; with k = 2 the scale is 0.8 and the shift is (20 + 13) * 0.8 = 26.4.
    const int k = digitsAfterFirst(seconds);
    const float scale = 1.0f - (k - 1) * 0.2f;
    const Vec2 clock = positionOfTag(GameControl::kClockTag);
    clockLabel_ = digitLabel(seconds, kClockStrip);
    clockLabel_->setScale(scale);
    clockLabel_->setPosition(clock.x - (10.0f * k + 13) * scale, clock.y - 17 * scale);
    layer_.addChild(clockLabel_.get());
}

void GameHud::drawTarget(int coins) {
    removeFromLayer(targetLabel_);
    const Vec2 caption = positionOfTag(GameControl::kCaptionTag);
    targetLabel_ = digitLabel(coins, kCaptionStrip);
    targetLabel_->setPosition(caption.x, caption.y + 3);
    layer_.addChild(targetLabel_.get());
}

void GameHud::drawCoins(int coins, int target) {
    removeFromLayer(coinLabel_);
    const Vec2 caption = positionOfTag(GameControl::kCaptionTag);
    coinLabel_ = digitLabel(coins, kCaptionStrip);
    // Each further digit moves the label left by one cell, so the number grows away from the slash
    // and its right end stays put.
    coinLabel_->setPosition(caption.x - 23 - 12.0f * digitsAfterFirst(coins), caption.y + 3);
    if (auto* bar = dynamic_cast<Sprite*>(nodeOfTag(GameControl::kCoinBarTag))) {
        // The left edge stays where the full bar's left edge is; the bar fills to the right.
        if (target > 0 && coins < target) {
            // For a bar 100 wide, 50 coins of 200 give missing = 0.75: the centre moves left by
            // 37.5 and the visible width is 25, so the left edge is still 50 left of barX_.
            const float missing = static_cast<float>(target - coins) / static_cast<float>(target);
            bar->setPositionX(barX_ - barWidth_ * missing / 2);
            bar->setTextureRect(Rect(0, 0, barWidth_ * coins / target, barHeight_));
        } else {
            bar->setPositionX(barX_);
            bar->setTextureRect(Rect(0, 0, barWidth_, barHeight_));
        }
    }
    layer_.addChild(coinLabel_.get());
}

// Before the first drawCoins there is no label and the result is a default Vec2.
Vec2 GameHud::coinLabelPosition() const { return coinLabel_ ? coinLabel_->getPosition() : Vec2(); }

// The label is not attached here and its position is in the coordinates of the prop menu it is
// meant for. A stock of 150 is drawn as 99.
LabelAtlas* GameHud::propCountLabel(int propId) {
    const int n = std::min(Player::getInstance()->getPropNum(propId), 99);
    LabelAtlas* label = digitLabel(n, kPropStrip);
    label->setPosition(7.0f - 4.0f * digitsAfterFirst(n), 5);
    return label;
}

void GameHud::redrawPropCount(int propId) {
    for (const PropButton& button : kButtons) {
        if (button.propId != propId) continue;
        Node* menu = nodeOfTag(button.menuTag);
        if (!menu) return;
        // The old count is found by its tag, as no member holds it; it has to go first or two
        // numbers would overlap on the button.
        menu->removeChildByTag(GameControl::kPropCountTag);
        menu->addChild(propCountLabel(propId), 1, GameControl::kPropCountTag);
    }
}

void GameHud::redrawPropCounts() {
    for (const PropButton& button : kButtons) redrawPropCount(button.propId);
}

// The pieces are not kept in members, so a second call would draw over the first instead of
// replacing it.
void GameHud::drawMapNumber(int mapValue) {
    const Vec2 caption = positionOfTag(GameControl::kCaptionTag);
    Sprite* map = Sprite::create(asset::picture<"gam/g_diduosg.png">());
    map->setPosition(caption.x - 14, caption.y - 14);
    layer_.addChild(map);
    Sprite* line = Sprite::create(asset::picture<"gam/g_henxian.png">());
    line->setPosition(caption.x - 19, caption.y - 14);
    layer_.addChild(line);
    // Values up to 10 are drawn as they are, larger ones as 0: 10 shows 10, 11 shows 0.
    LabelAtlas* number = digitLabel(mapValue > 10 ? 0 : mapValue, kCaptionStrip);
    number->setPosition(caption.x - 34, caption.y - 21);
    layer_.addChild(number);
}

void GameHud::drawSceneNumber(int sceneId, float shiftLeft) {
    const Vec2 caption = positionOfTag(GameControl::kCaptionTag);
    LabelAtlas* number = digitLabel(sceneId, kCaptionStrip);
    // Half a cell to the left per further digit keeps the number centred on the same spot however
    // long it is.
    number->setPosition(caption.x - shiftLeft - 6.0f * digitsAfterFirst(sceneId), caption.y - 21);
    layer_.addChild(number);
}

void GameHud::drawTrialCaption() {
    const Vec2 caption = positionOfTag(GameControl::kCaptionTag);
    Sprite* trial = Sprite::create(asset::picture<"gam/g_shilian.png">());
    trial->setPosition(caption.x - 30, caption.y - 14);
    layer_.addChild(trial);
}

// Needs the sprites that bind creates. An id without a slot returns before it can index them, and
// a new sparkle replaces the one before, so two gems in quick succession leave just the later
// sparkle.
void GameHud::showGem(int gemId) {
    Vec2 slot;
    if (!JewelAttachEffect::slotOf(gemId, slot)) return;
    removeFromLayer(jewelSparkle_);
    gemSprites_[gemId - kFirstGem]->setVisible(true);
    jewelSparkle_ = ParticleSystem::create(asset::particle<"particle/xingxingsankai/xingxingsankai.plist">());
    jewelSparkle_->setPosition(slot);
    layer_.addChild(jewelSparkle_.get(), kSparkleZ);
}

void GameHud::hideGems() { setGemsVisible(nullptr); }

// A null array hides the whole row, which is how hideGems uses it. The test on each sprite allows
// a call before bind.
void GameHud::setGemsVisible(const int* heldGems) {
    for (int gem = kFirstGem; gem <= kLastGem; ++gem) {
        if (gemSprites_[gem - kFirstGem]) gemSprites_[gem - kFirstGem]->setVisible(heldGems && heldGems[gem] != 0);
    }
}

// Both parts are made anew so that a higher count flies in again from the right. Picture and
// number each travel 300 pixels, 900 to 600 and 830 to 530, and so keep their distance.
void GameHud::showCombo(int count) {
    removeFromLayer(comboSprite_);
    removeFromLayer(comboLabel_);
    comboSprite_ = Sprite::create(asset::picture<"effect/lianji.png">());
    comboSprite_->setPosition(900, 300);
    comboSprite_->runAction(HudActions::flyIn(Vec2(600, 300)));
    layer_.addChild(comboSprite_.get());
    const float shift = 20.0f * digitsAfterFirst(count);
    comboLabel_ = digitLabel(count, kComboStrip);
    comboLabel_->setPosition(830 - shift, 285);
    comboLabel_->runAction(HudActions::flyIn(Vec2(530 - shift, 285)));
    layer_.addChild(comboLabel_.get());
}

void GameHud::showComboBroken() {
    if (!comboFailSprite_) {
        comboFailSprite_ = Sprite::create(asset::picture<"gam/g_lianjishibai.png">());
        layer_.addChild(comboFailSprite_.get(), kTalkZ);
    }
    // The one sprite is reused, so a flight still running from the previous break must be stopped,
    // or two actions would move it at once.
    comboFailSprite_->stopAllActions();
    comboFailSprite_->setPosition(900, 300);
    comboFailSprite_->runAction(HudActions::flyIn(Vec2(600, 300)));
}

void GameHud::setComboVisible(bool visible) {
    if (comboSprite_) comboSprite_->setVisible(visible);
    if (comboLabel_) comboLabel_->setVisible(visible);
}

// The previous talk and reply are removed before the search, so an id without a row still clears
// the screen and then returns false.
bool GameHud::talk(int wordsId) {
    removeFromLayer(talkSprite_);
    removeFromLayer(replySprite_);
    const Talk* row = nullptr;
    for (const Talk& t : kTalks) {
        if (t.wordsId == wordsId) row = &t;
    }
    if (!row) return false;
    talkSprite_ = Sprite::create(row->talk);
    talkSprite_->setPosition(510, 440);
    // Fading to the opacity it already has serves as a wait: the talk fades in for 0.3 s, stands
    // for 3 s and is gone after 3.6 s.
    talkSprite_->runAction(Sequence::create(FadeIn::create(0.3f), FadeTo::create(3.0f, 255), FadeOut::create(0.3f)));
    layer_.addChild(talkSprite_.get(), kTalkZ);
    if (row->reply) {
        replySprite_ = Sprite::create(row->reply);
        // The reply starts transparent because its first action is a 3.5 s wait at opacity 0; from
        // full opacity that wait would be a slow fade-out beside the talk. It appears from 3.5 s,
        // as the talk finishes fading, and is gone after 5.1 s.
        replySprite_->setOpacity(0);
        replySprite_->setPosition(260, 395);
        replySprite_->runAction(Sequence::create(FadeTo::create(3.5f, 0), FadeIn::create(0.3f),
                                                 FadeTo::create(1.0f, 255), FadeOut::create(0.3f)));
        layer_.addChild(replySprite_.get(), kTalkZ);
    }
    return true;
}

// The pets' skeleton files are read once per game; a pet whose files are missing cheers in no game.
void GameHud::addCheeringPet(int petId, bool challengeGame) {
    const CheeringPet* pet = nullptr;
    for (const CheeringPet& row : kPets) {
        if (row.pet == petId) pet = &row;
    }
    if (!pet) return;
    const std::string skeleton = pet->skeleton;
    Global* global = Global::getInstance();
    // The flag is kept in Global under the monster id, not the pet id. It is set after the
    // skeleton file has been handed over, so a missing file leaves it unset and is logged again on
    // the next call.
    if (!global->getCurrGameLayerLoadDynamicTarget(pet->monsterId)) {
        if (!FileUtils::shared().isFileExist(skeleton)) {
            Log::error("GameControl: pet %d has no skeleton \"%s\"; no pet cheers", petId, skeleton.c_str());
            return;
        }
        ArmatureDataManager::shared().addArmatureFile(skeleton);
        global->setCurrGameLayerLoadDynamicTarget(pet->monsterId, true);
    }
    Armature* figure = Armature::create(skeleton, pet->armature);
    if (!figure) return;
    figure->setScale(0.4f);
    figure->getAnimation()->play(pet->movement, 0, 1);
    // Jumping to its own position makes the pet bob 15 pixels up and back every 2.5 s. The target
    // is fixed here, so the figure stays at its holder's origin and the holder carries the screen
    // position.
    figure->runAction(RepeatForever::create(JumpTo::create(2.5f, figure->getPosition(), 15, 1)));
    Node* holder = Node::create();
    holder->setPosition(challengeGame ? pet->challenge : pet->normal);
    holder->addChild(figure);
    layer_.addChild(holder, kHudZ);
}

} // namespace qh
