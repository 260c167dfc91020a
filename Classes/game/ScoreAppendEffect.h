// A coin fly-in: a spark flies from the hook's pivot to the coin counter in
// half a second while a "+" and the coins won rise beside the pivot; the
// effect reports its end a second later.
#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Layer.h"

namespace qh {

class GameControl;
class LabelAtlas;
class ParticleSystem;
class Sprite;

class ScoreAppendEffect : public Layer {
public:
    static ScoreAppendEffect* create(GameControl* game, int coins) {
        return makeAutoreleased<ScoreAppendEffect>(game, coins);
    }
    const char* className() const override { return "ScoreAppendEffect"; }

    /// Steps by dt seconds; true (the effect hidden) 1.5 s after it was made.
    bool doAction(float dt);
    ParticleSystem* getSpark() const { return spark_.get(); }
    LabelAtlas* getNumber() const { return number_.get(); }

protected:
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    ScoreAppendEffect(GameControl* game, int coins);

private:
    Vec2 end_;
    Vec2 start_;
    float elapsed_ = 0;
    RefPtr<ParticleSystem> spark_;
    RefPtr<Sprite> plus_;
    RefPtr<LabelAtlas> number_;
};

} // namespace qh
