// Shows its children only where its stencil node has drawn (alpha above the
// threshold), or only where it has not when inverted. The stencil is not a child
// but enters and leaves the scene with the clipping node.
#pragma once

#include "engine/scene/Node.h"

namespace qh {

class ClippingNode : public Node {
public:
    static ClippingNode* create(Node* stencil = nullptr);
    ~ClippingNode() override;
    const char* className() const override { return "ClippingNode"; }

    void setStencil(Node* stencil);
    Node* getStencil() const { return stencil_; }
    /// In [0, 1]; 1 counts every pixel the stencil draws.
    void setAlphaThreshold(float threshold) { alphaThreshold_ = threshold; }
    float getAlphaThreshold() const { return alphaThreshold_; }
    void setInverted(bool inverted) { inverted_ = inverted; }
    bool isInverted() const { return inverted_; }

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void cleanup() override;
    void visit(Renderer& renderer, const AffineTransform& parentTransform, float parentOpacity) override;

protected:
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    ClippingNode() = default;

private:
    Node* stencil_ = nullptr;
    float alphaThreshold_ = 1.0f;
    bool inverted_ = false;
};

} // namespace qh
