// The pet choice panel in the least form the shell relies on: it plays "cx"
// and stays busy until that ends. The pets come with the pets subsystem.
#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/layout/LayoutOwner.h"
#include "engine/scene/Layer.h"

namespace qh {

class AnimationManager;

class SelectPet : public Layer, public LayoutOwner {
public:
    static SelectPet* create();
    ~SelectPet() override;
    const char* className() const override { return "SelectPet"; }

    bool assignMember(const std::string& name, Ref* object) override;

    /// The owner is not kept.
    void setForwardLayer(Layer* owner) {}
    /// Keeps the manager and plays "cx"; busy until it ends.
    void setAnimationManager(AnimationManager* manager);
    void doAnimationCompleted() { busy_ = false; }

    bool isBusy() const { return busy_; }

private:
    RefPtr<AnimationManager> animationManager_;
    bool busy_ = false;
};

} // namespace qh
