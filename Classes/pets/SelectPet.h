// The pet choice panel: the drawer on role selection that shows the cheering
// pet and lets the player swap in another fully grown one before a game. Role
// selection owns it and drives it: it opens and closes the drawer and hands on
// the taps that land on a slot; the panel has no input of its own. Its only
// lasting effect is the saved cheering pet ("selected_pet").
//
// "selectPet.lyti" gives node 1 with the handle (tag 1), the three slots of the
// other pets (tags 2..4, hit-tested by role selection in screen points: node 1
// and the panel stand at the origin), the cheering pet's holder (tag 5) and
// the other pets' holders (tags 6..8). "cx" (0.25 s) brings the handle in with
// the drawer shut, "chuxian" (0.3 s) slides the drawer out, "xiaoshi" (0.25 s)
// slides it back. Depends on the shell (Player, Global, ScreenLayer).
#pragma once

#include <vector>

#include "Classes/shell/ScreenLayer.h"

namespace qh {

class Sprite;

class SelectPet : public ScreenLayer {
public:
    static SelectPet* create() { return makeAutoreleased<SelectPet>(); }
    ~SelectPet() override;
    const char* className() const override { return "SelectPet"; }

    /// The owner is not kept.
    void setForwardLayer(ScreenLayer* owner) {}
    /// Keeps the manager and plays "cx"; busy until it ends.
    void setAnimationManager(AnimationManager* manager);
    /// Every sequence's end makes the panel usable again.
    void doAnimationCompleted() override { busy_ = false; }
    /// Fills the holders from the profile, once.
    void onEnter() override;

    /// Opens (true, "chuxian") or closes (false, "xiaoshi") the drawer; false, doing nothing, while busy.
    bool outOrBack(bool open);
    /// Swaps the other pet of slot 2..4 in as the cheering pet when it is grown; false, doing nothing,
    /// while busy, true otherwise whether or not a pet was swapped.
    bool selectOtherPet(int slot);

    /// A new sprite of the element's panel picture, or null for an element without a pet.
    static Sprite* getSpriteByTypeId(int element);
    /// Shows the element's panel picture, whole and at its own size, on the sprite; nothing for a
    /// null sprite or an element without a pet.
    static void exchangeSpriteByTypeId(Sprite* sprite, int element);

    bool isBusy() const { return busy_; }

protected:
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    SelectPet() = default;

private:
    void fill(int cheering);
    void addOtherPet(int element);

    bool busy_ = false;
    bool filled_ = false;
    RefPtr<Sprite> mainPicture_;
    /// The other pets, in slot order, with their pictures and marks.
    std::vector<int> otherIds_;
    std::vector<RefPtr<Sprite>> otherPictures_;
    std::vector<RefPtr<Sprite>> tapMarks_;
    std::vector<RefPtr<Sprite>> growingMarks_;
};

} // namespace qh
