// The flare on the hook when a role skill starts and ends: at the start a row of
// frames where the hook is and a particle trail that follows the hook for the
// whole skill; at the end the trail goes and another row plays beside the hook.
// Its role steps it and takes it away when the closing row is over.
#pragma once

#include <string>
#include <vector>

#include "Classes/hook/FrameRow.h"
#include "engine/base/Ref.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Layer.h"

namespace qh {

class Hanger;

class ExchangeHangerEffect : public Layer {
public:
    static ExchangeHangerEffect* create(Hanger* hook) { return makeAutoreleased<ExchangeHangerEffect>(hook); }
    const char* className() const override { return "ExchangeHangerEffect"; }

    /// The frames of both rows.
    static std::vector<std::string> pictures();
    /// Plays the opening row where the hook is now; the trail follows the hook.
    void toSpecial();
    /// Hides the trail and plays the closing row 20 points from the hook towards its pivot.
    void toNormal();
    /// Stops and hides both rows.
    void setUnVisiable();
    /// Steps by dt seconds; true once the closing row is over.
    bool doAction(float dt);

    bool isRunning() const { return running_; }
    Node* getSpecialNode() const { return specialNode_.get(); }
    Node* getNormalNode() const { return normalNode_.get(); }
    ParticleSystem* getParticle() const { return particle_.get(); }

protected:
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    explicit ExchangeHangerEffect(Hanger* hook);

private:
    bool isSpecial_ = true;
    bool running_ = false;
    WeakRef<Hanger> hook_;
    RefPtr<ParticleSystem> particle_;
    FrameRow specialRow_;
    FrameRow normalRow_;
    RefPtr<Node> specialNode_;
    RefPtr<Node> normalNode_;
    float elapsed_ = 0;
};

} // namespace qh
