// A node that emits, moves and draws particles after a ParticleDefinition.
// It runs on the frame's dt while in the running scene and draws every particle
// as one textured quad. Depends on engine/scene, engine/render, engine/assets,
// engine/plist and the shared random source.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/particles/ParticleDefinition.h"
#include "engine/scene/Node.h"

namespace qh {

class Texture;

class ParticleSystem : public Node {
public:
    enum class PositionType {
        /// Particles stay where they were emitted in world space; moving the emitter leaves them behind.
        Free,
        /// Particles move with the emitter.
        Relative,
    };

    /// A system from a particle plist found through the search paths. A missing or malformed
    /// file logs an error naming it and gives a valid, inactive system that draws nothing.
    static ParticleSystem* create(const std::string& plistFile);
    /// An active system from a definition made in code.
    static ParticleSystem* createWithDefinition(const ParticleDefinition& definition);
    ~ParticleSystem() override;
    const char* className() const override { return "ParticleSystem"; }

    void setPositionType(PositionType type) { positionType_ = type; }
    PositionType getPositionType() const { return positionType_; }

    /// Stops emitting; particles already out live their lives.
    void stopSystem();
    /// Removes the live particles and starts emitting from the beginning; a system whose file
    /// failed to load stays inactive.
    void resetSystem();
    /// True while emitting.
    bool isActive() const { return active_; }
    /// Particles alive now.
    int getParticleCount() const { return static_cast<int>(particles_.size()); }
    /// When set, the system removes itself from its parent once it has stopped emitting and
    /// its last particle has died (released with the frame's pool).
    void setAutoRemoveOnFinish(bool autoRemove) { autoRemove_ = autoRemove; }
    bool isAutoRemoveOnFinish() const { return autoRemove_; }
    /// Seconds of emission from the last reset; negative emits forever.
    void setDuration(float seconds);
    float getDuration() const { return def_.duration; }
    /// Most particles alive at once (clamped to 0..kMaxParticlesLimit); extra live particles go.
    void setTotalParticles(int count);
    int getTotalParticles() const { return def_.maxParticles; }
    const ParticleDefinition& getDefinition() const { return def_; }
    /// The plist the system was made from, as it was named (empty for a system made in code).
    const std::string& getFile() const { return file_; }

    void onEnter() override;
    void onExit() override;
    /// Ages and moves the particles, then emits the new ones of this step; dt in seconds.
    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& transform, float opacity) override;

protected:
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    ParticleSystem();

private:
    struct Particle {
        Vec2 pos;    // offset from the emitter origin, node units
        Vec2 origin; // world position of the emitter origin at birth (free mode)
        Vec2 velocity;
        ParticleDefinition::Rgba color;
        ParticleDefinition::Rgba deltaColor;
        float size = 0, deltaSize = 0;
        float rotation = 0, deltaRotation = 0;
        float life = 0;
        float radialAccel = 0, tangentialAccel = 0;
        float angle = 0, degreesPerSecond = 0; // radial mode, radians
        float radius = 0, deltaRadius = 0;
    };

    void setDefinition(const ParticleDefinition& definition);
    void emitParticle(Vec2 origin);
    void advance(Particle& p, float dt) const;

    ParticleDefinition def_;
    std::string file_;
    RefPtr<Texture> texture_;
    std::vector<Particle> particles_;
    PositionType positionType_ = PositionType::Free;
    double emitCounter_ = 0;
    float elapsed_ = 0;
    bool active_ = false;
    bool loadFailed_ = false;
    bool autoRemove_ = false;
};

} // namespace qh
