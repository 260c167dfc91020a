// The prop sprite, with the ingot prices of the props sold for ingots.
// Depends on engine/scene.
#pragma once

#include "engine/scene/Sprite.h"

namespace qh {

class Prop : public Sprite {
public:
    /// An empty prop sprite, autoreleased.
    static Prop* create();
    const char* className() const override { return "Prop"; }

    /// Ingot price of PropId 2..5 (bomb 50, strength potion 300, hourglass 500, aim line 150); 0 for others.
    static int getPrice(int propId);
    /// Skill number of PropId 2..4 (1..3); 0 for others.
    static int getSkillId(int propId);

protected:
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    Prop() = default;
};

} // namespace qh
