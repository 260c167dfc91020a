// The gem skill of the coin rain: for four seconds coins rain over the stilled
// game, the amount shows at three seconds, and the release pays it once.
// Depends on JewelSkillSprite, Global, Random, engine/particles and LabelAtlas.
#pragma once

#include "Classes/hook/JewelSkillSprite.h"
#include "engine/base/Ref.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/Node.h"

namespace qh {

class JewelSkillDrop : public Node, public JewelSkillSprite {
public:
    /// Frames the rain lasts.
    static constexpr int kDuration = 240;

    /// Starts at once: gem mode on, the aim line hidden. The skill itself is never on a layer.
    static JewelSkillDrop* create(HookGame* game) { return makeAutoreleased<JewelSkillDrop>(game); }
    const char* className() const override { return "JewelSkillDrop"; }

    void doSkill(HookGame* game) override;
    void updateSkill(float dt, HookGame* game) override;
    /// Pays the coins into the game's counter, once.
    void releaseSkill(HookGame* game) override;
    Node* getNode() override { return this; }
    /// The coins the rain pays: 500..1000.
    int getCoins() const { return coins_; }
    LabelAtlas* getAmountLabel() const { return label_.get(); }

protected:
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    explicit JewelSkillDrop(HookGame* game) { doSkill(game); }

private:
    void showAmount(HookGame* game);

    RefPtr<LabelAtlas> label_;
    int coins_ = 0;
    int duration_ = kDuration;
    float time_ = 0;
    float soundTime_ = 0;
    RefPtr<ParticleSystem> particle_;
};

} // namespace qh
