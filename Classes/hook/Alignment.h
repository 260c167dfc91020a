// The aim line: a sight drawn beyond the swinging hook along its angle, shown
// while the role has it, hidden while a gem skill runs; the long kind grows
// into view. Depends on Hanger, MusicControl and engine/scene.
#pragma once

#include "engine/scene/Sprite.h"

namespace qh {

class Hanger;

class Alignment : public Sprite {
public:
    /// Aim-line kinds.
    static constexpr int kNormalLine = 1;
    static constexpr int kLongLine = 2;
    /// Frames the long line takes to grow into view.
    static constexpr int kRevealFrames = 90;

    static Alignment* create() { return makeAutoreleased<Alignment>(); }
    const char* className() const override { return "Alignment"; }

    /// The frame step; false while a gem skill hides the line.
    bool doAction(float dt, const Hanger& hook);
    /// 1 the normal, 2 the long line (with its sound); other kinds are only recorded.
    void setType(int type);
    int getType() const { return type_; }
    /// Hides the line at once while a gem skill runs; the next step after it shows it again.
    void setJewelSkillUnVisiable(bool hidden);
    /// Puts the line's start at the hook, pointing along its angle.
    void changeMiaoZhunXianPosition(const Hanger& hook);

protected:
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    Alignment();

private:
    bool isJewelSkillUnVisiable_ = false;
    int type_ = kNormalLine;
    int revealFrame_ = 0;
};

} // namespace qh
