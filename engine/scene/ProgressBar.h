// Shows part of a sprite as a bar that grows with its percentage, from the
// midpoint outwards along the change rate ((1, 0) horizontal, (0, 1) vertical).
#pragma once

#include "engine/scene/Node.h"

namespace qh {

class Sprite;

class ProgressBar : public Node {
public:
    static ProgressBar* create(Sprite* sprite);
    ~ProgressBar() override;
    const char* className() const override { return "ProgressBar"; }

    /// 0..100, clamped.
    void setPercentage(float percent);
    float getPercentage() const { return percentage_; }
    /// Where the bar starts, in fractions of the sprite; (0, y) grows to the right.
    void setMidpoint(Vec2 midpoint) { midpoint_ = midpoint; }
    Vec2 getMidpoint() const { return midpoint_; }
    void setBarChangeRate(Vec2 rate) { changeRate_ = rate; }
    Vec2 getBarChangeRate() const { return changeRate_; }
    void setSprite(Sprite* sprite);
    Sprite* getSprite() const { return sprite_; }
    void draw(Renderer& renderer, const AffineTransform& transform, float opacity) override;

protected:
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    ProgressBar() = default;

private:
    Sprite* sprite_ = nullptr;
    float percentage_ = 0;
    Vec2 midpoint_{0, 0.5f};
    Vec2 changeRate_{1, 0};
};

} // namespace qh
