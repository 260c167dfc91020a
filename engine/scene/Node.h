// The node tree. A node has a transform (position, anchor, size, scale, rotation
// and the two skew-like rotations), visibility, an opacity that cascades to its
// children, a tint, a z order and a tag. Children are retained; a removed child
// is released at the end of the frame, so a node may remove itself or its parent
// from inside its own callbacks.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/AffineTransform.h"
#include "engine/base/Color.h"
#include "engine/base/Rect.h"
#include "engine/base/Ref.h"

namespace qh {

class Action;
class Renderer;

class Node : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    static Node* create();
    ~Node() override;

    /// Class name for dumps and error lines.
    virtual const char* className() const { return "Node"; }

    // -- transform
    void setPosition(Vec2 p);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    Vec2 getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { setPosition(x, position_.y); }
    void setPositionY(float y) { setPosition(position_.x, y); }
    /// Anchor in fractions of the content size; (0.5, 0.5) is the centre.
    void setAnchorPoint(Vec2 anchor);
    Vec2 getAnchorPoint() const { return anchor_; }
    virtual void setContentSize(Size size);
    Size getContentSize() const { return contentSize_; }
    void setScale(float s) {
        setScaleX(s);
        setScaleY(s);
    }
    void setScaleX(float s);
    void setScaleY(float s);
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    /// Degrees, clockwise on screen; sets both rotation x and y.
    void setRotation(float degrees);
    float getRotation() const { return rotationX_; }
    void setRotationX(float degrees);
    void setRotationY(float degrees);
    float getRotationX() const { return rotationX_; }
    float getRotationY() const { return rotationY_; }

    // -- appearance
    virtual void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }
    /// True when this node and every ancestor is visible.
    bool isVisibleInTree() const;
    virtual void setOpacity(uint8_t opacity) { opacity_ = opacity; }
    uint8_t getOpacity() const { return opacity_; }
    /// Opacity after the cascade from the ancestors, 0..255.
    uint8_t getDisplayedOpacity() const;
    virtual void setColor(Color3B color) { color_ = color; }
    Color3B getColor() const { return color_; }

    // -- tree
    void addChild(Node* child);
    void addChild(Node* child, int zOrder);
    void addChild(Node* child, int zOrder, int tag);
    /// Removes a child; with cleanup its actions and schedules stop (recursively).
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    void reorderChild(Node* child, int zOrder);
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    const std::vector<Node*>& getChildren() const { return children_; }
    size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return zOrder_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }

    // -- life in the running scene
    /// Called when the node joins the running scene (children after the node).
    virtual void onEnter();
    /// Called once the node and all its children have entered.
    virtual void onEnterTransitionDidFinish();
    /// Called when the node leaves the running scene.
    virtual void onExit();
    bool isRunning() const { return running_; }
    /// Stops actions and schedules of this node and its children.
    virtual void cleanup();

    // -- actions
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    int getNumberOfRunningActions() const;

    // -- scheduling
    /// Calls update(dt) once per frame.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt) {}
    /// Calls fn every `interval` seconds (0: every frame), `repeat` more times after the
    /// first (-1 forever), starting after `delay` seconds. A key that is already scheduled is updated.
    void schedule(std::function<void(float)> fn, const std::string& key, float interval = 0, int repeat = -1,
                  float delay = 0);
    void scheduleOnce(std::function<void(float)> fn, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();
    /// Pauses this node's actions and schedules (not its children's).
    void pause();
    void resume();
    bool isPaused() const { return paused_; }

    // -- coordinates
    AffineTransform nodeToParentTransform() const;
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const;
    Vec2 convertToNodeSpace(Vec2 world) const;
    Vec2 convertToWorldSpace(Vec2 local) const;
    /// Bounding box in the parent's coordinates.
    Rect getBoundingBox() const;
    /// Where the node's anchor point lies in world coordinates.
    Vec2 getWorldPosition() const;
    /// Bounding box in world coordinates, after every ancestor's transform.
    Rect getWorldBoundingBox() const;

    // -- drawing
    /// Draws this node and its children (skipped when invisible).
    virtual void visit(Renderer& renderer, const AffineTransform& parentTransform, float parentOpacity);
    /// Draws this node's own content; `opacity` is the cascaded opacity 0..1.
    virtual void draw(Renderer& renderer, const AffineTransform& transform, float opacity) {}

    /// Puts the children in drawing order (z order, then order of arrival).
    void sortChildren();

    /// Counter of addChild calls, used to keep equal z orders in insertion order.
    unsigned getArrivalOrder() const { return arrival_; }

protected:
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    Node() = default;

    void visitChildren(Renderer& renderer, const AffineTransform& transform, float opacity, bool negativeZ);
    /// The point of the node's own space that its position places: the anchor of its content size.
    virtual Vec2 anchorInPoints() const;

private:
    void detachChild(Node* child, bool cleanup);

    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotationX_ = 0, rotationY_ = 0;
    bool visible_ = true;
    uint8_t opacity_ = 255;
    Color3B color_;
    int zOrder_ = 0;
    unsigned arrival_ = 0;
    int tag_ = kInvalidTag;
    std::string name_;
    std::vector<Node*> children_;
    Node* parent_ = nullptr;
    bool running_ = false;
    bool paused_ = false;
    bool childrenDirty_ = false;
};

} // namespace qh
