/*
 * Shows the saved cheering pet in the main holder and the others in side holders, and swaps two of
 * them by exchanging textures, so the sprites stay in their holders. Parallel lists describe the
 * side holders: index 0 belongs to slot 2 and holder 6, index 1 to slot 3 and holder 7. They are
 * filled on the first entry, and a swap rewrites only the id and picture at its index. A busy
 * flag, raised with each sequence, makes the drawer and the swap refuse calls until it ends.
 */
#include "Classes/pets/SelectPet.h"

#include <utility>

#include "Classes/shell/AssetNames.h"
#include "Classes/shell/Global.h"
#include "Classes/shell/Player.h"
#include "engine/base/Log.h"
#include "engine/layout/AnimationManager.h"
#include "engine/scene/Sprite.h"

namespace qh {

namespace {

// The elements that have a pet, in the order the holders are filled, with their panel pictures.
struct PetPicture {
    int element;
    const char* file;
};
constexpr PetPicture kPetPictures[] = {
    {1, asset::picture<"petsLayer/pet_jingxi.png">()},
    {3, asset::picture<"petsLayer/pet_linggan.png">()},
    {4, asset::picture<"petsLayer/pet_yumian.png">()},
    {5, asset::picture<"petsLayer/pet_niumo.png">()},
};

constexpr int kDrawerTag = 1;
constexpr int kMainHolderTag = 5;
constexpr int kFirstOtherHolderTag = 6;
constexpr int kFirstSlot = 2;
constexpr float kMainPictureScale = 0.8f;
// The marks sit on the slot's lower edge, the tap mark in its corner (holder points).
const Vec2 kTapMarkPlace{50, -50};
const Vec2 kGrowingMarkPlace{0, -58};

const char* pictureOf(int element) {
    for (const PetPicture& pet : kPetPictures) {
        if (pet.element == element) return pet.file;
    }
    return nullptr;
}

bool isGrown(int element) { return Player::getInstance()->getPetHeart(element) == Global::getPetHeartFull(element); }

} // namespace

SelectPet::~SelectPet() { Log::debug("SelectPet::~SelectPet"); }

void SelectPet::setAnimationManager(AnimationManager* manager) {
    keepAnimationManagerAndListen(manager);
    if (!manager) return;
    // Raised before the sequence runs, so an end reported during the call would not be
    // overwritten.
    busy_ = true;
    manager->runAnimationsForSequenceNamed("cx");
}

void SelectPet::onEnter() {
    ScreenLayer::onEnter();
    // A node can enter more than once; a second fill would stack new pictures on the old ones.
    if (filled_) return;
    filled_ = true;
    const int cheering = Player::getInstance()->getSelectPet();
    // With no cheering pet saved the lists stay empty, and a tap on a slot then changes nothing.
    if (cheering > 0) fill(cheering);
}

void SelectPet::fill(int cheering) {
    Node* drawer = getChildByTag(kDrawerTag);
    Node* mainHolder = drawer ? drawer->getChildByTag(kMainHolderTag) : nullptr;
    for (const PetPicture& pet : kPetPictures) {
        // With pet 3 cheering, pets 1, 4 and 5 go in this order to holders 6, 7 and 8.
        if (pet.element != cheering) {
            addOtherPet(pet.element);
            continue;
        }
        mainPicture_ = getSpriteByTypeId(pet.element);
        mainPicture_->setScale(kMainPictureScale);
        if (mainHolder) mainHolder->addChild(mainPicture_.get());
    }
    if (!mainHolder)
        Log::error("SelectPet::onEnter  layout \"selectPet.lyti\" has no holder 1/5; the pets stay unseen");
}

void SelectPet::addOtherPet(int element) {
    Sprite* picture = getSpriteByTypeId(element);
    Sprite* tapMark = Sprite::create(asset::picture<"petsLayer/pet_dianji.png">());
    Sprite* growingMark = Sprite::create(asset::picture<"petsLayer/pet_yangcheng.png">());
    // The lists grow before the holder is looked up, so a missing holder cannot shift the indices
    // of the pets after it.
    otherIds_.push_back(element);
    otherPictures_.emplace_back(picture);
    tapMarks_.emplace_back(tapMark);
    growingMarks_.emplace_back(growingMark);
    tapMark->setPosition(kTapMarkPlace);
    growingMark->setPosition(kGrowingMarkPlace);
    const bool grown = isGrown(element);
    tapMark->setVisible(grown);
    growingMark->setVisible(!grown);

    // The list already counts this pet, hence the -1: the first one gets 1 + 6 - 1 = 6.
    const int holderTag = static_cast<int>(otherPictures_.size()) + kFirstOtherHolderTag - 1;
    Node* drawer = getChildByTag(kDrawerTag);
    Node* holder = drawer ? drawer->getChildByTag(holderTag) : nullptr;
    if (!holder) {
        Log::error("SelectPet::onEnter  layout \"selectPet.lyti\" has no holder 1/%d; pet %d stays unseen", holderTag,
                   element);
        return;
    }
    holder->addChild(picture, 1);
    holder->addChild(tapMark, 2);
    holder->addChild(growingMark, 2);
}

bool SelectPet::outOrBack(bool open) {
    // Without its sequences the drawer cannot move, and nothing would end the busy spell.
    if (busy_ || !animationManager_) return false;
    busy_ = true;
    if (open) animationManager_->runAnimationsForSequenceNamed("chuxian");
    else animationManager_->runAnimationsForSequenceNamed("xiaoshi");
    return true;
}

bool SelectPet::selectOtherPet(int slot) {
    if (busy_) return false;
    const size_t i = static_cast<size_t>(slot - kFirstSlot);
    // The range tests come first because a slot below 2 wraps to a huge index. The tap mark's
    // visibility doubles as the record that the pet is grown.
    if (slot < kFirstSlot || i >= otherIds_.size() || !tapMarks_[i]->isVisible()) return true;
    const int chosen = otherIds_[i];
    // Read before the new choice is saved; afterwards the profile would return the chosen pet and
    // the old one would be lost to the slot.
    const int cheering = Player::getInstance()->getSelectPet();
    exchangeSpriteByTypeId(mainPicture_.get(), chosen);
    exchangeSpriteByTypeId(otherPictures_[i].get(), cheering);
    Player::getInstance()->setSelectPet(chosen);
    // The marks stay: only a grown pet can have been cheering, so the slot's tap mark fits it.
    otherIds_[i] = cheering;
    return true;
}

Sprite* SelectPet::getSpriteByTypeId(int element) {
    const char* file = pictureOf(element);
    return file ? Sprite::create(file) : nullptr;
}

void SelectPet::exchangeSpriteByTypeId(Sprite* sprite, int element) {
    const char* file = pictureOf(element);
    if (sprite && file) sprite->setTexture(file);
}

} // namespace qh
