/*
 * Keeps a tree of retained nodes, carries enter, exit and cleanup calls through it, and draws it
 * with composed transforms and opacities. Adding or reordering a child just marks the list dirty;
 * the next visit sorts it, then draws negative z children, the node itself and the rest. Actions
 * and timed callbacks live in managers reached through the Director, keyed by node pointer, so the
 * destructor must clear them. A child added to a running parent enters at once; otherwise it
 * enters when the parent's onEnter walks its children.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/ActionManager.h"
#include "engine/base/Assert.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"

namespace qh {

namespace {
// Shared by all nodes, so a later add or reorder gets a higher number whichever parent it happens
// under.
unsigned nextArrival = 0;
constexpr float kRadiansPerDegree = 3.14159265358979f / 180.0f;
} // namespace

Node* Node::create() { return makeAutoreleased<Node>(); }

// The scheduler holds plain node pointers, so entries must go before the memory does. Children get
// no onExit or cleanup from here.
Node::~Node() {
    Director& director = Director::getInstance();
    director.actionManager().removeAllActionsFromTarget(this);
    director.scheduler().unscheduleAll(this);
    director.eventDispatcher().removeListenersForNode(this);
    // Detach every child before releasing any: a child's destructor may touch its siblings.
    std::vector<Node*> children;
    children.swap(children_);
    for (Node* child : children) child->parent_ = nullptr;
    for (Node* child : children) child->release();
}

void Node::setPosition(Vec2 p) { position_ = p; }
void Node::setAnchorPoint(Vec2 anchor) { anchor_ = anchor; }
void Node::setContentSize(Size size) { contentSize_ = size; }
void Node::setScaleX(float s) { scaleX_ = s; }
void Node::setScaleY(float s) { scaleY_ = s; }
void Node::setRotation(float degrees) { rotationX_ = rotationY_ = degrees; }
void Node::setRotationX(float degrees) { rotationX_ = degrees; }
void Node::setRotationY(float degrees) { rotationY_ = degrees; }

bool Node::isVisibleInTree() const {
    for (const Node* n = this; n; n = n->parent_) {
        if (!n->visible_) return false;
    }
    return true;
}

// Multiplies as floats and rounds once at the end: 128 under a parent of 128 gives 0.252 * 255 =
// 64.25, so 64.
uint8_t Node::getDisplayedOpacity() const {
    float o = 1.0f;
    for (const Node* n = this; n; n = n->parent_) o *= n->opacity_ / 255.0f;
    return static_cast<uint8_t>(std::lround(o * 255.0f));
}

// -- tree

void Node::addChild(Node* child) { addChild(child, child ? child->zOrder_ : 0, child ? child->tag_ : kInvalidTag); }
void Node::addChild(Node* child, int zOrder) { addChild(child, zOrder, child ? child->tag_ : kInvalidTag); }

void Node::addChild(Node* child, int zOrder, int tag) {
    QH_ASSERT(child != nullptr, "addChild of a null node");
    QH_ASSERT(child != this, "a node cannot be its own child");
    if (!child || child == this) return;
    QH_ASSERT(child->parent_ == nullptr, "node already has a parent");
    if (child->parent_) return;
    // This reference is given back by the autorelease in detachChild or by the release in the
    // destructor.
    child->retain();
    child->parent_ = this;
    child->zOrder_ = zOrder;
    child->tag_ = tag;
    child->arrival_ = ++nextArrival;
    children_.push_back(child);
    childrenDirty_ = true;
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

// Exit and cleanup run while parent_ is still set, so overrides can reach the parent. Without
// cleanup the schedules stay registered but are skipped while the node is not running, and go on
// once it is added to a running tree again.
void Node::detachChild(Node* child, bool cleanup) {
    if (child->running_) child->onExit();
    if (cleanup) child->cleanup();
    child->parent_ = nullptr;
    children_.erase(std::find(children_.begin(), children_.end(), child));
    // Released at the end of the frame: the child may be the caller of this removal.
    child->autorelease();
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->parent_ != this) return;
    detachChild(child, cleanup);
}

// With duplicate tags one child goes, the first in the current list order, which a sort may
// change.
void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeAllChildren(bool cleanup) {
    while (!children_.empty()) detachChild(children_.back(), cleanup);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

// Takes a fresh arrival number even when z is unchanged: with A and B both at 0, reordering A to 0
// puts it after B, so it is drawn on top.
void Node::reorderChild(Node* child, int zOrder) {
    if (!child || child->parent_ != this) return;
    child->zOrder_ = zOrder;
    child->arrival_ = ++nextArrival;
    childrenDirty_ = true;
}

// Without a parent the value is just stored; the one-argument addChild picks it up later.
void Node::setLocalZOrder(int z) {
    if (parent_) parent_->reorderChild(this, z);
    else zOrder_ = z;
}

Node* Node::getChildByTag(int tag) const {
    for (Node* child : children_) {
        if (child->tag_ == tag) return child;
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : children_) {
        if (child->name_ == name) return child;
    }
    return nullptr;
}

void Node::sortChildren() {
    if (!childrenDirty_) return;
    // Arrival breaks ties: (z 1, arrival 1), (0, 3), (0, 2) becomes (0, 2), (0, 3), (1, 1).
    std::stable_sort(children_.begin(), children_.end(), [](const Node* l, const Node* r) {
        return l->zOrder_ != r->zOrder_ ? l->zOrder_ < r->zOrder_ : l->arrival_ < r->arrival_;
    });
    childrenDirty_ = false;
}

// -- life in the running scene

namespace {
// Children may be added or removed by the hooks they run; walk a retained copy.
template <typename Fn> void forEachChildSafely(const std::vector<Node*>& children, Fn fn) {
    std::vector<RefPtr<Node>> copy(children.begin(), children.end());
    for (auto& child : copy) fn(child.get());
}
} // namespace

void Node::onEnter() {
    // Set before the walk, so a child added by a hook enters through addChild; the running_ test
    // below then keeps it from entering twice. The parent test skips children that a sibling's
    // hook removed.
    running_ = true;
    forEachChildSafely(children_, [this](Node* c) {
        if (c->parent_ == this && !c->running_) c->onEnter();
    });
}

void Node::onEnterTransitionDidFinish() {
    forEachChildSafely(children_, [this](Node* c) {
        if (c->parent_ == this) c->onEnterTransitionDidFinish();
    });
}

void Node::onExit() {
    forEachChildSafely(children_, [this](Node* c) {
        if (c->parent_ == this && c->running_) c->onExit();
    });
    // Cleared last, so the node still counts as running while its children exit.
    running_ = false;
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    forEachChildSafely(children_, [](Node* c) { c->cleanup(); });
}

// -- actions

Action* Node::runAction(Action* action) {
    QH_ASSERT(action != nullptr, "runAction of a null action");
    if (action) Director::getInstance().actionManager().addAction(action, this, false);
    return action;
}

void Node::stopAllActions() { Director::getInstance().actionManager().removeAllActionsFromTarget(this); }
void Node::stopAction(Action* action) { Director::getInstance().actionManager().removeAction(action); }
void Node::stopActionByTag(int tag) { Director::getInstance().actionManager().removeActionByTag(tag, this); }
Action* Node::getActionByTag(int tag) const {
    return Director::getInstance().actionManager().getActionByTag(tag, this);
}
int Node::getNumberOfRunningActions() const {
    return Director::getInstance().actionManager().numberOfRunningActionsInTarget(this);
}

// -- scheduling

void Node::scheduleUpdate() { Director::getInstance().scheduler().scheduleUpdate(this); }
void Node::unscheduleUpdate() { Director::getInstance().scheduler().unscheduleUpdate(this); }

void Node::schedule(std::function<void(float)> fn, const std::string& key, float interval, int repeat, float delay) {
    Director::getInstance().scheduler().schedule(this, std::move(fn), key, interval, repeat, delay);
}

void Node::scheduleOnce(std::function<void(float)> fn, float delay, const std::string& key) {
    // Repeat 0 makes the scheduler drop the entry after its first call; with delay 0 that call
    // comes at the next scheduler update in which the node runs unpaused.
    schedule(std::move(fn), key, 0, 0, delay);
}

void Node::unschedule(const std::string& key) { Director::getInstance().scheduler().unschedule(this, key); }
bool Node::isScheduled(const std::string& key) const {
    return Director::getInstance().scheduler().isScheduled(this, key);
}
void Node::unscheduleAllCallbacks() { Director::getInstance().scheduler().unscheduleAll(this); }
// Just a flag that the scheduler reads each frame. Skipped entries gather no elapsed time, so a
// timer goes on from where it stood.
void Node::pause() { paused_ = true; }
void Node::resume() { paused_ = false; }

// -- coordinates

AffineTransform Node::nodeToParentTransform() const {
    float cx = 1, sx = 0, cy = 1, sy = 0;
    if (rotationX_ != 0 || rotationY_ != 0) {
        // Rotation is clockwise on screen, so the y-up maths turns the other way.
        float rx = -rotationX_ * kRadiansPerDegree;
        float ry = -rotationY_ * kRadiansPerDegree;
        cx = std::cos(rx);
        sx = std::sin(rx);
        cy = std::cos(ry);
        sy = std::sin(ry);
    }
    // Rotation y turns the x axis (a, b) and rotation x the y axis (c, d); equal angles give a
    // plain rotation. At 90 degrees the x axis maps to (0, -1), which is clockwise with y up.
    AffineTransform t{cy * scaleX_, sy * scaleX_, -sx * scaleY_, cx * scaleY_, 0, 0};
    const Vec2 anchor = anchorInPoints();
    const float ax = anchor.x, ay = anchor.y;
    // Chosen so that the anchor lands on position_. Size 100x50, anchor (0.5, 0.5), scale 2 and
    // position (200, 100) give tx = 200 - 2 * 50 = 100 and ty = 100 - 2 * 25 = 50.
    t.tx = position_.x - (t.a * ax + t.c * ay);
    t.ty = position_.y - (t.b * ax + t.d * ay);
    return t;
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    // Each ancestor is applied after the transform gathered so far. Nothing is cached, so the cost
    // grows with depth on each call.
    for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform().after(t);
    return t;
}

AffineTransform Node::worldToNodeTransform() const { return nodeToWorldTransform().inverted(); }
Vec2 Node::convertToNodeSpace(Vec2 world) const { return worldToNodeTransform().apply(world); }
Vec2 Node::convertToWorldSpace(Vec2 local) const { return nodeToWorldTransform().apply(local); }

Vec2 Node::anchorInPoints() const { return {anchor_.x * contentSize_.width, anchor_.y * contentSize_.height}; }

// Covers the node's own content size; children that stick out do not widen it.
Rect Node::getBoundingBox() const {
    return nodeToParentTransform().applyToRect(Rect(0, 0, contentSize_.width, contentSize_.height));
}

// position_ is already in the parent's space, so this node's own transform must not be applied.
Vec2 Node::getWorldPosition() const { return parent_ ? parent_->convertToWorldSpace(position_) : position_; }

Rect Node::getWorldBoundingBox() const {
    return nodeToWorldTransform().applyToRect(Rect(0, 0, contentSize_.width, contentSize_.height));
}

// -- drawing

void Node::visitChildren(Renderer& renderer, const AffineTransform& transform, float opacity, bool negativeZ) {
    for (Node* child : children_) {
        // visit calls this twice: z -1 is drawn in the first pass, behind the node, and z 0 or 3
        // in the second, over it.
        if ((child->zOrder_ < 0) == negativeZ) child->visit(renderer, transform, opacity);
    }
}

void Node::visit(Renderer& renderer, const AffineTransform& parentTransform, float parentOpacity) {
    // Returns before the children are reached, so hiding a node hides its whole subtree.
    if (!visible_) return;
    // Must come before the passes below, which walk children_ itself and not a copy.
    sortChildren();
    AffineTransform world = parentTransform.after(nodeToParentTransform());
    float opacity = parentOpacity * (opacity_ / 255.0f);
    visitChildren(renderer, world, opacity, true);
    draw(renderer, world, opacity);
    visitChildren(renderer, world, opacity, false);
}

} // namespace qh
