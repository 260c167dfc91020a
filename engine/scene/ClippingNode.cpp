/*
 * Draws the children in one renderer pass and the stencil in a second, then lets endClip combine
 * the two. The stencil is retained but is not a child, so the lifecycle hooks and the visit are
 * passed on to it by hand.
 */
#include "engine/scene/ClippingNode.h"

#include "engine/render/Renderer.h"

namespace qh {

ClippingNode* ClippingNode::create(Node* stencil) {
    ClippingNode* c = makeAutoreleased<ClippingNode>();
    c->setStencil(stencil);
    return c;
}

ClippingNode::~ClippingNode() {
    if (stencil_) stencil_->release();
}

void ClippingNode::setStencil(Node* stencil) {
    if (stencil == stencil_) return;
    // Retained before the old stencil is released, because the old one may hold the last reference
    // to the new.
    if (stencil) stencil->retain();
    if (stencil_) {
        if (stencil_->isRunning()) stencil_->onExit();
        stencil_->release();
    }
    stencil_ = stencil;
    if (stencil_ && isRunning()) {
        stencil_->onEnter();
        stencil_->onEnterTransitionDidFinish();
    }
}

void ClippingNode::onEnter() {
    Node::onEnter();
    if (stencil_) stencil_->onEnter();
}

void ClippingNode::onEnterTransitionDidFinish() {
    Node::onEnterTransitionDidFinish();
    if (stencil_) stencil_->onEnterTransitionDidFinish();
}

void ClippingNode::onExit() {
    if (stencil_ && stencil_->isRunning()) stencil_->onExit();
    Node::onExit();
}

void ClippingNode::cleanup() {
    Node::cleanup();
    if (stencil_) stencil_->cleanup();
}

void ClippingNode::visit(Renderer& renderer, const AffineTransform& parentTransform, float parentOpacity) {
    if (!isVisible()) return;
    // With no stencil the children are drawn unclipped, even when inverted.
    if (!stencil_) {
        Node::visit(renderer, parentTransform, parentOpacity);
        return;
    }
    renderer.beginClipContent();
    Node::visit(renderer, parentTransform, parentOpacity);
    renderer.beginClipStencil();
    AffineTransform world = parentTransform.after(nodeToParentTransform());
    // Opacity is 1 here so that fading the parents does not lower the alpha compared with the
    // threshold.
    stencil_->visit(renderer, world, 1.0f);
    renderer.endClip(alphaThreshold_, inverted_);
}

} // namespace qh
