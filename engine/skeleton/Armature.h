// A node that shows a skeleton: one child sprite per bone, placed by composing
// the bone's pose with its parent bones' and ordered by the bones' z. It ticks its
// animation every frame while it is in the running scene.
#pragma once

#include "engine/base/AffineTransform.h"
#include "engine/base/Rect.h"
#include "engine/scene/Node.h"
#include "engine/skeleton/ArmatureAnimation.h"
#include "engine/skeleton/ArmatureData.h"

#include <memory>
#include <string>
#include <vector>

namespace qh {

class Sprite;

class Armature : public Node {
public:
    /// The armature of that name in a skeleton file, registering the file on first use. An unknown
    /// file or name logs and gives an empty armature that draws nothing; never null.
    static Armature* create(const std::string& file, const std::string& armatureName);
    /// An armature of loaded data; null data gives an empty armature.
    static Armature* createWithData(std::shared_ptr<const ArmatureData> data);
    ~Armature() override;
    const char* className() const override { return "Armature"; }

    /// The player of this armature's movements; never null.
    ArmatureAnimation* getAnimation() { return &animation_; }
    /// The data shown, or null for an empty armature.
    const ArmatureData* getArmatureData() const { return data_.get(); }
    /// The sprite of a bone, or null; its transform is in the armature's space.
    Sprite* getBone(const std::string& name) const;
    /// The pose shown, one entry per bone, each local to its parent bone.
    const std::vector<BonePose>& getPose() const { return pose_; }
    /// Shows a pose given as getPose() gives it; a vector of another size is ignored.
    void setPose(const std::vector<BonePose>& pose);
    /// The box around the parts shown in the armature's own pose, in its own space; its size is the
    /// armature's content size.
    Rect getPartsBounds() const { return partsBounds_; }

    /// Asks for the per-frame update on every entry into the running scene.
    void onEnter() override;
    /// Advances the animation by dt seconds.
    void update(float dt) override;

protected:
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    /// Use create or createWithData; this builds the bone sprites in their own pose.
    explicit Armature(std::shared_ptr<const ArmatureData> data);
    /// The skeleton's origin stands at the position whatever the anchor: the parts lie around it.
    Vec2 anchorInPoints() const override { return {}; }

private:
    void measureParts();

    std::shared_ptr<const ArmatureData> data_;
    std::vector<RefPtr<Sprite>> bones_;
    std::vector<BonePose> pose_;
    std::vector<AffineTransform> world_;
    ArmatureAnimation animation_;
    Rect partsBounds_;
};

} // namespace qh
