// The flip-book of the monster's egg breaking open: "effect/guaiwu/guaiwu1.png" to "effect/guaiwu/guaiwu5.png".
#pragma once

#include "Classes/pets/FlipBookEffect.h"
#include "Classes/shell/AssetNames.h"

namespace qh {

class BornEffect : public FlipBookEffect {
public:
    static constexpr int kFrameCount = 5;

    static BornEffect* create() { return makeAutoreleased<BornEffect>(); }
    const char* className() const override { return "BornEffect"; }

protected:
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    BornEffect() : FlipBookEffect(asset::pictures<"effect/guaiwu/guaiwu%d.png", 1, kFrameCount>(), kFrameCount) {}
};

} // namespace qh
