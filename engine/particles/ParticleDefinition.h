// Particle systems from plist definitions: the emitter settings as the common
// particle designers export them, with defaults and range checks. Depends on
// engine/base (Value, Vec2, Log). PARTICLES.md beside this file lists the keys.
#pragma once

#include <optional>
#include <string>

#include "engine/base/Value.h"
#include "engine/base/Vec2.h"

namespace qh {

/// The emitter keys of a particle plist; missing keys keep these defaults.
struct ParticleDefinition {
    enum class EmitterType { Gravity = 0, Radial = 1 };

    /// A colour with components 0..1.
    struct Rgba {
        float r = 1, g = 1, b = 1, a = 1;
        bool operator==(const Rgba&) const = default;
    };

    /// Most particles alive at once; larger values are clamped to this.
    static constexpr int kMaxParticlesLimit = 5000;
    /// finishParticleSize value meaning "the start size, unchanged".
    static constexpr float kSameAsStart = -1.0f;
    static constexpr int kBlendOne = 1;
    static constexpr int kBlendSrcAlpha = 0x0302;
    static constexpr int kBlendOneMinusSrcAlpha = 0x0303;

    int maxParticles = 100;
    /// Seconds of emission; -1 emits forever.
    float duration = -1;
    EmitterType emitterType = EmitterType::Gravity;
    /// Direction of emission in degrees, counter-clockwise from +x.
    float angle = 0;
    float angleVariance = 0;
    /// Seconds each particle lives.
    float particleLifespan = 1;
    float particleLifespanVariance = 0;
    /// Width of a particle in points.
    float startParticleSize = 10;
    float startParticleSizeVariance = 0;
    /// Width at the end of a particle's life; kSameAsStart keeps the start size.
    float finishParticleSize = kSameAsStart;
    float finishParticleSizeVariance = 0;
    Rgba startColor;
    Rgba startColorVariance{0, 0, 0, 0};
    Rgba finishColor;
    Rgba finishColorVariance{0, 0, 0, 0};
    /// Spread of the emission point around the emitter, points (gravity mode).
    Vec2 sourcePositionVariance;
    /// Degrees, clockwise on screen, as for nodes.
    float rotationStart = 0;
    float rotationStartVariance = 0;
    float rotationEnd = 0;
    float rotationEndVariance = 0;

    // -- gravity mode
    /// Points per second.
    float speed = 0;
    float speedVariance = 0;
    /// Points per second squared.
    Vec2 gravity;
    /// Acceleration away from the emitter, points per second squared.
    float radialAcceleration = 0;
    float radialAccelVariance = 0;
    /// Acceleration counter-clockwise around the emitter, points per second squared.
    float tangentialAcceleration = 0;
    float tangentialAccelVariance = 0;

    // -- radial mode
    /// Distance from the emitter at birth, points.
    float maxRadius = 0;
    float maxRadiusVariance = 0;
    /// Distance from the emitter at the end of life, points.
    float minRadius = 0;
    /// Degrees per second, counter-clockwise.
    float rotatePerSecond = 0;
    float rotatePerSecondVariance = 0;

    /// Picture of one particle, looked up through the search paths; empty draws nothing.
    std::string textureFileName;
    /// Blend factors as exported (GL enum values); kept for the renderer, which blends normally for now.
    int blendFuncSource = kBlendSrcAlpha;
    int blendFuncDestination = kBlendOneMinusSrcAlpha;

    /// Particles per second: maxParticles / particleLifespan (0 when the lifespan is 0).
    float emissionRate() const;
    /// True for the additive pairs (src-alpha or one, with one).
    bool isAdditive() const;

    /// Reads the keys of a particle plist; name is the file for error lines. Bad values are
    /// logged and replaced by defaults or clamped; nothing when the map holds no emitter key.
    static std::optional<ParticleDefinition> fromValue(const ValueMap& map, const std::string& name);

    bool operator==(const ParticleDefinition&) const = default;
};

} // namespace qh
