// ParticleSystem: CPU-simulated point particles (engine flames, sparks, explosions, the mining
// laser streams). Emission by a rate over time and by bursts within a cycle of `duration`
// seconds (looping or once), from a sphere, cone or circle shape; each particle lives
// `startLifetime` seconds moving at a constant velocity, coloured by start colour times the
// colour over lifetime and sized by start size times the size over lifetime. Simulation runs in
// OnUpdate (headless too) at simulationSpeed; the renderer draws camera-facing billboards.
// Simulate(t) replays from a fixed start with a fixed seed, so the same t gives the same state.
#pragma once

#include "platform/content/FieldBuilder.h"
#include "platform/core/Component.h"
#include "platform/core/Random.h"
#include "platform/math/Curve.h"
#include "platform/render/Gradient.h"

#include <cstdint>
#include <vector>

namespace platform {

enum class ParticleShape { Sphere, Cone, Circle };
enum class ParticleSpace { Local, World };
enum class ParticleBlend { Additive, Alpha };
enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

inline auto EnumNames(ParticleShape) {
    return std::vector<std::pair<const char*, ParticleShape>>{{"Sphere", ParticleShape::Sphere},
                                                              {"Cone", ParticleShape::Cone},
                                                              {"Circle", ParticleShape::Circle}};
}
inline auto EnumNames(ParticleSpace) {
    return std::vector<std::pair<const char*, ParticleSpace>>{{"Local", ParticleSpace::Local},
                                                              {"World", ParticleSpace::World}};
}
inline auto EnumNames(ParticleBlend) {
    return std::vector<std::pair<const char*, ParticleBlend>>{{"Additive", ParticleBlend::Additive},
                                                              {"Alpha", ParticleBlend::Alpha}};
}

struct ParticleBurst {
    float time = 0; ///< seconds into the cycle
    int count = 10; ///< particles emitted at once
    static void Bind(FieldBuilder<ParticleBurst>& b) {
        b.Field("time", &ParticleBurst::time);
        b.Field("count", &ParticleBurst::count);
    }
};

struct Particle {
    Vec3 position; ///< world or object space, by the system's simulation space
    Vec3 velocity; ///< units per second, same space
    float age = 0; ///< seconds
    float lifetime = 1;
    float size = 1;
    Color color; ///< start colour
};

class ParticleSystem : public Component {
public:
    void OnCreate() override;
    void OnEnable() override;
    /// Stops and clears: a system switched on again (a pooled effect reused) starts afresh.
    void OnDisable() override;
    void OnUpdate() override;

    // --- playback -----------------------------------------------------------------------
    /// Starts emitting (resumes when paused; restarts the cycle when stopped).
    void Play();
    void Stop(ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    void Pause() { _paused = true; }
    /// Removes every live particle; playback state is unchanged.
    void Clear() { _particles.clear(); }
    /// Emitting or with live particles, and not paused.
    bool IsPlaying() const { return _playing && !_paused; }
    bool IsEmitting() const { return _playing && _emitting; }
    bool IsPaused() const { return _paused; }
    /// Restarts (clear, cycle time 0, seed reset) and advances exactly `t` seconds of simulated
    /// time (simulationSpeed is not applied); the system is left paused.
    void Simulate(float t);
    /// Advances the simulation by `dt` seconds of simulated time (no-op for dt <= 0).
    void Advance(float dt);
    /// Emits `count` particles at once (limited by maxParticles).
    void Emit(int count);

    // --- state --------------------------------------------------------------------------
    const std::vector<Particle>& Particles() const { return _particles; }
    size_t ParticleCount() const { return _particles.size(); }
    float PlaybackTime() const { return _time; } ///< seconds since the cycle started
    Color ParticleColor(const Particle& p) const;
    float ParticleSize(const Particle& p) const;
    Vec3 ParticleWorldPosition(const Particle& p) const;

    // --- settings -----------------------------------------------------------------------
    float Duration() const { return _duration; }
    void SetDuration(float d) { _duration = d; }
    bool Looping() const { return _looping; }
    void SetLooping(bool l) { _looping = l; }
    bool PlayOnAwake() const { return _playOnAwake; }
    void SetPlayOnAwake(bool p) { _playOnAwake = p; }
    float StartLifetime() const { return _startLifetime; }
    void SetStartLifetime(float s) { _startLifetime = s; }
    float StartSpeed() const { return _startSpeed; }
    void SetStartSpeed(float s) { _startSpeed = s; }
    float StartSize() const { return _startSize; }
    void SetStartSize(float s) { _startSize = s; }
    Color StartColor() const { return _startColor; }
    void SetStartColor(const Color& c) { _startColor = c; }
    float RateOverTime() const { return _rateOverTime; }
    void SetRateOverTime(float r) { _rateOverTime = r; }
    const std::vector<ParticleBurst>& Bursts() const { return _bursts; }
    void SetBursts(std::vector<ParticleBurst> b) { _bursts = std::move(b); }
    ParticleShape Shape() const { return _shape; }
    void SetShape(ParticleShape s) { _shape = s; }
    float ShapeRadius() const { return _radius; }
    void SetShapeRadius(float r) { _radius = r; }
    float ConeAngle() const { return _coneAngle; }
    void SetConeAngle(float a) { _coneAngle = a; }
    float SimulationSpeed() const { return _simulationSpeed; }
    void SetSimulationSpeed(float s) { _simulationSpeed = s; }
    ParticleSpace SimulationSpace() const { return _simulationSpace; }
    void SetSimulationSpace(ParticleSpace s) { _simulationSpace = s; }
    int MaxParticles() const { return _maxParticles; }
    void SetMaxParticles(int m) { _maxParticles = m; }
    const Gradient& ColorOverLifetime() const { return _colorOverLifetime; }
    void SetColorOverLifetime(Gradient g) { _colorOverLifetime = std::move(g); }
    const Curve& SizeOverLifetime() const { return _sizeOverLifetime; }
    void SetSizeOverLifetime(Curve c) { _sizeOverLifetime = std::move(c); }
    ParticleBlend Blend() const { return _blend; }
    void SetBlend(ParticleBlend b) { _blend = b; }
    void SetRandomSeed(uint32_t seed);

    static void Bind(FieldBuilder<ParticleSystem>& b);

private:
    void Restart();
    void Spawn(float age);
    uint64_t Seed() const;

    float _duration = 5; // seconds per emission cycle
    bool _looping = true;
    bool _playOnAwake = true;
    float _startLifetime = 1; // seconds
    float _startSpeed = 5;    // units per second
    float _startSize = 1;     // world units (billboard width)
    Color _startColor{1, 1, 1, 1};
    float _rateOverTime = 10; // particles per second
    std::vector<ParticleBurst> _bursts;
    ParticleShape _shape = ParticleShape::Cone;
    float _radius = 0.5f;  // world units
    float _coneAngle = 25; // degrees
    float _simulationSpeed = 1;
    ParticleSpace _simulationSpace = ParticleSpace::Local;
    int _maxParticles = 1000;
    Gradient _colorOverLifetime;
    Curve _sizeOverLifetime; // no keys: constant 1
    ParticleBlend _blend = ParticleBlend::Additive;
    uint32_t _randomSeed = 0; // 0: derived from the object's creation order

    std::vector<Particle> _particles;
    Random _random;
    float _time = 0;        // seconds into playback
    double _emitCredit = 0; // fractional particles owed by the rate
    bool _playing = false;
    bool _emitting = false;
    bool _paused = false;
};

} // namespace platform
