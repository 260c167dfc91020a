// A gem fly-in: a spark flies from the hook's pivot to the HUD slot of the gem
// just collected, in half a second; the game then lights the slot.
#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Layer.h"

namespace qh {

class GameControl;
class ParticleSystem;

class JewelAttachEffect : public Layer {
public:
    /// The HUD slot of a gem (PropId 9..13); false for another id.
    static bool slotOf(int gemId, Vec2& slot);

    static JewelAttachEffect* create(GameControl* game, int gemId) {
        return makeAutoreleased<JewelAttachEffect>(game, gemId);
    }
    const char* className() const override { return "JewelAttachEffect"; }

    /// Steps by dt seconds; true once half a second has passed.
    bool doAction(float dt);
    /// The gem's PropId.
    int getAddNewJewelType() const { return jewelType_; }
    ParticleSystem* getSpark() const { return spark_.get(); }

protected:
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    JewelAttachEffect(GameControl* game, int gemId);

private:
    Vec2 start_;
    int jewelType_;
    float elapsed_ = 0;
    RefPtr<ParticleSystem> spark_;
};

} // namespace qh
