// Skeleton animations: armatures read from our skeleton XML (SKELETON_FORMAT.md
// beside this file), a registry of them per file, and the Armature node that
// plays them. Depends on engine/base, engine/scene, engine/assets and pugixml.
//
// This header holds the loaded data: an armature's bones with their displays and
// its movements with their keyframes and frame events. Times are in seconds.
#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Vec2.h"
#include "engine/scene/SpriteFrame.h"

#include <string>
#include <string_view>
#include <vector>

namespace qh {

/// A bone's local state relative to its parent bone (or the armature for a root bone).
struct BonePose {
    /// Points, y up, in the parent bone's space.
    Vec2 position;
    float scaleX = 1;
    float scaleY = 1;
    /// Degrees, clockwise on screen.
    float rotation = 0;
    /// 0..255.
    float opacity = 255;
    /// Index into the bone's displays; -1 hides the bone.
    int display = 0;

    /// The continuous values interpolated by f in 0..1; the display is `to`'s.
    static BonePose lerp(const BonePose& from, const BonePose& to, float f);
};

/// One keyframe of a bone in a movement.
struct BoneKeyframe {
    /// Seconds from the start of the movement.
    float time = 0;
    BonePose pose;
    /// True: the values move linearly to the next keyframe; false: they hold until it.
    bool tween = true;
};

/// The keyframes of one bone in one movement, in time order.
struct BoneTrack {
    /// Index of the bone in its armature.
    int bone = -1;
    std::vector<BoneKeyframe> keys;

    /// The pose at a time in seconds (the first key's before it, the last key's after it).
    BonePose sample(float time) const;
};

/// A named moment of a movement reported to the frame-event callback.
struct FrameEvent {
    /// Seconds from the start of the movement.
    float time = 0;
    std::string bone;
    std::string name;
};

/// A named animation of an armature.
struct MovementData {
    std::string name;
    /// Seconds; above 0.
    float duration = 1;
    bool loop = true;
    /// Seconds to blend from the previous pose when play() is not given a blend time.
    float blend = 0;
    std::vector<BoneTrack> tracks;
    /// All frame events of the movement, in time order.
    std::vector<FrameEvent> events;
};

/// A bone of an armature.
struct BoneData {
    std::string name;
    /// Index of the parent bone, always lower than this bone's own; -1 for a root bone.
    int parent = -1;
    /// Pose when no movement says otherwise.
    BonePose pose;
    /// Drawing order among the armature's bones.
    int z = 0;
    /// Frames the bone can show; a null entry is a display whose frame was unknown (draws nothing).
    std::vector<RefPtr<SpriteFrame>> displays;
};

/// A skeleton: its bones (parents before children) and its movements, both in file order.
struct ArmatureData {
    std::string name;
    /// File it was read from, for log lines.
    std::string file;
    std::vector<BoneData> bones;
    std::vector<MovementData> movements;

    /// Index of the bone, or -1.
    int findBone(std::string_view boneName) const;
    /// Index of the movement, or -1.
    int findMovement(std::string_view movementName) const;
};

} // namespace qh
