/*
 * Builds a child sprite for each bone and turns poses into sprite transforms. The create functions
 * end in the constructor, which fills the sprites and the starting pose from the data, shows that
 * pose through setPose and then measures the visible parts. While the node is in the running
 * scene, each tick goes to the animation. setPose walks the bones once in index order, which works
 * because a parent's index is lower than its children's. Without data all the per-bone lists stay
 * empty.
 */
#include "engine/skeleton/Armature.h"

#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/ArmatureDataManager.h"

#include <algorithm>
#include <cmath>

namespace qh {

namespace {

constexpr float kRadiansPerDegree = 3.14159265358979f / 180.0f;

// Same conventions as Node: rotation clockwise on screen, scale applied first.
AffineTransform localTransform(const BonePose& p) {
    // Positive angles turn counterclockwise where y points up, so the clockwise rotation is
    // negated. A rotation of 90 with scale 1 gives c = 0 and s = -1, which sends the x axis to (0,
    // -1), pointing down.
    float r = -p.rotation * kRadiansPerDegree;
    float c = std::cos(r), s = std::sin(r);
    return {c * p.scaleX, s * p.scaleX, -s * p.scaleY, c * p.scaleY, p.position.x, p.position.y};
}

// Clamped before the cast, since a value above 255 would not fit in the byte; 127.5 rounds to 128.
uint8_t toOpacity(float o) { return static_cast<uint8_t>(std::lround(std::clamp(o, 0.0f, 255.0f))); }

} // namespace

Armature* Armature::create(const std::string& file, const std::string& armatureName) {
    ArmatureDataManager& manager = ArmatureDataManager::shared();
    std::shared_ptr<const ArmatureData> data;
    if (manager.addArmatureFile(file)) {
        data = manager.getArmatureData(file, armatureName);
        if (!data) Log::error("skeleton %s: no armature \"%s\"; it stays empty", file.c_str(), armatureName.c_str());
    } else {
        Log::error("skeleton %s: armature \"%s\" stays empty", file.c_str(), armatureName.c_str());
    }
    return createWithData(std::move(data));
}

Armature* Armature::createWithData(std::shared_ptr<const ArmatureData> data) {
    return makeAutoreleased<Armature>(std::move(data));
}

Armature::Armature(std::shared_ptr<const ArmatureData> data) : data_(std::move(data)), animation_(*this) {
    if (!data_) return;
    bones_.reserve(data_->bones.size());
    for (const BoneData& bone : data_->bones) {
        Sprite* sprite = Sprite::create();
        sprite->setName(bone.name);
        addChild(sprite, bone.z);
        bones_.emplace_back(sprite);
        pose_.push_back(bone.pose);
    }
    world_.resize(bones_.size());
    // Needs world_ at its full size, as setPose writes it by index. Passing the member itself is
    // allowed there.
    setPose(pose_);
    measureParts();
}

void Armature::measureParts() {
    bool any = false;
    for (const RefPtr<Sprite>& bone : bones_) {
        // Hidden bones take up no room. The first visible box replaces the bounds instead of being
        // joined to the default rectangle.
        if (!bone->isVisible()) continue;
        const Rect box = bone->getBoundingBox();
        partsBounds_ = any ? partsBounds_.unionWith(box) : box;
        any = true;
    }
    setContentSize(partsBounds_.size);
}

Armature::~Armature() = default;

Sprite* Armature::getBone(const std::string& name) const {
    int index = data_ ? data_->findBone(name) : -1;
    return index < 0 ? nullptr : bones_[static_cast<size_t>(index)].get();
}

void Armature::setPose(const std::vector<BonePose>& pose) {
    // Guards the indexing below: pose_, bones_ and world_ all share the bones' indices.
    if (pose.size() != bones_.size()) return;
    if (&pose != &pose_) pose_ = pose;
    for (size_t i = 0; i < bones_.size(); ++i) {
        const BoneData& bone = data_->bones[i];
        const BonePose& p = pose_[i];
        Sprite* sprite = bones_[i].get();
        AffineTransform local = localTransform(p);
        // The parent's entry was already refreshed in this pass. With a parent at (10, 0) turned
        // by 90 and a child at (5, 0), the child lands at (10, -5).
        world_[i] = bone.parent < 0 ? local : world_[static_cast<size_t>(bone.parent)].after(local);
        if (bone.parent < 0) {
            // Root bones take their values as they are, so a negative scale stays negative.
            sprite->setPosition(p.position);
            sprite->setScaleX(p.scaleX);
            sprite->setScaleY(p.scaleY);
            sprite->setRotation(p.rotation);
        } else {
            // Any affine transform splits into Node's scales and its two rotations.
            const AffineTransform& w = world_[i];
            sprite->setPosition(w.tx, w.ty);
            // These lengths are never negative, so a mirrored bone carries its flip in the two
            // rotations, which then differ by half a turn.
            sprite->setScaleX(std::hypot(w.a, w.b));
            sprite->setScaleY(std::hypot(w.c, w.d));
            sprite->setRotationY(-std::atan2(w.b, w.a) / kRadiansPerDegree);
            sprite->setRotationX(-std::atan2(-w.c, w.d) / kRadiansPerDegree);
        }
        sprite->setOpacity(toOpacity(p.opacity));
        // Both -1 and an index past the end give no frame, as does a null entry, and the bone is
        // hidden.
        SpriteFrame* frame = p.display >= 0 && p.display < static_cast<int>(bone.displays.size())
                                 ? bone.displays[static_cast<size_t>(p.display)].get()
                                 : nullptr;
        sprite->setVisible(frame != nullptr);
        if (frame && !sprite->isFrameDisplayed(frame)) sprite->setSpriteFrame(frame);
    }
}

void Armature::onEnter() {
    Node::onEnter();
    // A removal with clean-up drops the update, so it is asked for again on every entry.
    scheduleUpdate();
}

void Armature::update(float dt) { animation_.update(dt); }

} // namespace qh
