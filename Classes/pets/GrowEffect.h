// The flip-book of the pet growing up: "effect/shengji/shengji1.png" to "effect/shengji/shengji7.png".
#pragma once

#include "Classes/pets/FlipBookEffect.h"
#include "Classes/shell/AssetNames.h"

namespace qh {

// Gives FlipBookEffect the pictures for a pet's growth; the stepping and the end of the book come
// from that base, which Pet waits for before it shows the grown pet.
class GrowEffect : public FlipBookEffect {
public:
    static constexpr int kFrameCount = 7;

    static GrowEffect* create() { return makeAutoreleased<GrowEffect>(); }
    const char* className() const override { return "GrowEffect"; }

protected:
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    // kFrameCount feeds both the picture range and the base's count, so the two cannot differ.
    GrowEffect() : FlipBookEffect(asset::pictures<"effect/shengji/shengji%d.png", 1, kFrameCount>(), kFrameCount) {}
};

} // namespace qh
