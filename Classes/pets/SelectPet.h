// The pet choice panel in the least form the shell relies on: it plays "cx"
// and stays busy until that ends. The pets come with the pets subsystem.
#pragma once

#include "Classes/shell/ScreenLayer.h"

namespace qh {

class SelectPet : public ScreenLayer {
public:
    static SelectPet* create() { return makeAutoreleased<SelectPet>(); }
    ~SelectPet() override;
    const char* className() const override { return "SelectPet"; }

    /// The owner is not kept.
    void setForwardLayer(ScreenLayer* owner) {}
    /// Keeps the manager and plays "cx"; busy until it ends.
    void setAnimationManager(AnimationManager* manager);
    void doAnimationCompleted() override { busy_ = false; }

    /// Opens (true, "chuxian") or closes (false, "xiaoshi") the drawer; false, doing nothing, while busy.
    bool outOrBack(bool open);
    /// Swaps the other pet of slot 2..4 in as the cheering pet when it is grown; false, doing nothing,
    /// while busy, true otherwise whether or not a pet was swapped.
    bool selectOtherPet(int slot);

    bool isBusy() const { return busy_; }

protected:
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    SelectPet() = default;

private:
    bool busy_ = false;
};

} // namespace qh
