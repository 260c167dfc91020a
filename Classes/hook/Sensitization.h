// A flowing-light glow looped while shown: the skill-ready glow of a role
// (kind 1) and the highlight of the bomb, strength and hourglass buttons (kind 2).
#pragma once

#include "Classes/hook/FrameRow.h"
#include "engine/scene/Node.h"

namespace qh {

class Sensitization : public Node {
public:
    /// SensitizationType.
    static constexpr int kSkillGlow = 1;
    static constexpr int kButtonGlow = 2;

    /// A glow of the kind; any other kind is logged and shows the button glow.
    static Sensitization* create(int kind) { return makeAutoreleased<Sensitization>(kind); }
    const char* className() const override { return "Sensitization"; }

    /// Steps by dt seconds; true when a cycle ends (the next step then advances at once).
    bool doAction(float dt);
    const FrameRow& getFrames() const { return frames_; }

protected:
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    explicit Sensitization(int kind);

private:
    FrameRow frames_;
    float elapsed_ = 0;
};

} // namespace qh
