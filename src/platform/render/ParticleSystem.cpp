#include "platform/render/ParticleSystem.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"

#include <algorithm>
#include <cmath>

namespace platform {

void ParticleSystem::OnCreate() {
    _random.SetSeed(Seed());
}

void ParticleSystem::OnEnable() {
    if (_playOnAwake && !IsPlaying()) Play();
}

void ParticleSystem::OnDisable() {
    Stop(ParticleStopBehavior::StopEmittingAndClear);
    _paused = false;
}

void ParticleSystem::OnUpdate() {
    if (_playing && !_paused) Advance(GetTime().DeltaTime() * _simulationSpeed);
}

uint64_t ParticleSystem::Seed() const {
    if (_randomSeed != 0) return _randomSeed;
    return 0x9E3779B97F4A7C15ull ^ Object().Order();
}

void ParticleSystem::SetRandomSeed(uint32_t seed) {
    _randomSeed = seed;
    _random.SetSeed(Seed());
}

void ParticleSystem::Play() {
    // A paused system that was emitting resumes where it was; one that was stopped (while
    // paused or not) starts a new cycle.
    _paused = false;
    if (_playing && _emitting) return;
    _playing = true;
    _emitting = true;
    _time = 0;
    _emitCredit = 0;
}

void ParticleSystem::Stop(ParticleStopBehavior behavior) {
    _emitting = false;
    if (behavior == ParticleStopBehavior::StopEmittingAndClear) {
        _particles.clear();
        _playing = false;
    } else if (_particles.empty()) {
        _playing = false;
    }
}

void ParticleSystem::Restart() {
    _particles.clear();
    _random.SetSeed(Seed());
    _time = 0;
    _emitCredit = 0;
    _playing = true;
    _emitting = true;
    _paused = false;
}

void ParticleSystem::Simulate(float t) {
    Restart();
    Advance(t);
    _paused = true;
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i)
        Spawn(0);
    // Emitted particles live and move even when the system is not emitting by itself.
    if (!_particles.empty()) _playing = true;
}

void ParticleSystem::Spawn(float age) {
    if (!(age < _startLifetime)) return; // already dead when its step ends
    if (static_cast<int>(_particles.size()) >= std::max(0, _maxParticles)) return;
    Vec3 pos{0, 0, 0}, dir{0, 0, 1};
    switch (_shape) {
    case ParticleShape::Sphere:
        dir = _random.OnUnitSphere();
        pos = _random.InsideUnitSphere() * _radius;
        break;
    case ParticleShape::Cone: {
        // Base disc of `radius` at the apex plane; directions spread up to coneAngle at the rim.
        Vec2 d = _random.InsideUnitCircle();
        pos = Vec3{d.x, d.y, 0} * _radius;
        float tilt = std::tan(math::Clamp(_coneAngle, 0.0f, 89.0f) * math::Deg2Rad);
        dir = glm::normalize(Vec3{d.x * tilt, d.y * tilt, 1});
        break;
    }
    case ParticleShape::Circle: {
        // Circle in the object's x/z plane, emitting outward from the centre.
        float a = _random.Range(0.0f, 2 * math::Pi);
        Vec3 radial{std::cos(a), 0, std::sin(a)};
        pos = radial * (_radius * std::sqrt(_random.Value()));
        dir = radial;
        break;
    }
    }
    Particle p;
    p.lifetime = _startLifetime;
    p.size = _startSize;
    p.color = _startColor;
    p.age = age;
    if (_simulationSpace == ParticleSpace::World) {
        const Transform& t = GetTransform();
        p.position = t.TransformPoint(pos);
        p.velocity = t.Rotation() * dir * _startSpeed;
    } else {
        p.position = pos;
        p.velocity = dir * _startSpeed;
    }
    p.position += p.velocity * age;
    _particles.push_back(p);
}

void ParticleSystem::Advance(float dt) {
    if (!(dt > 0) || !std::isfinite(dt)) return;
    // Ages and moves the particles and drops those that died, in one pass that keeps the order.
    auto kept = _particles.begin();
    for (Particle& p : _particles) {
        p.age += dt;
        if (p.age >= p.lifetime) continue;
        p.position += p.velocity * dt;
        if (&*kept != &p) *kept = p;
        ++kept;
    }
    _particles.erase(kept, _particles.end());

    const float t0 = _time, t1 = _time + dt;
    if (_playing && _emitting) {
        const float duration = std::max(_duration, 1e-3f);
        // Rate: a particle is owed each time the credit crosses a whole number; it is born at
        // that moment and has aged since.
        float rateEnd = _looping ? t1 : std::min(t1, duration);
        if (_rateOverTime > 0 && rateEnd > t0) {
            double c0 = _emitCredit, c1 = c0 + static_cast<double>(_rateOverTime) * (rateEnd - t0);
            // Particles born before t1 - lifetime are dead by t1 (and draw nothing from the
            // random stream), so a long step starts counting at the first one still alive.
            double first = std::floor(c0) + 1;
            double alive = c0 + (static_cast<double>(t1) - _startLifetime - t0) * _rateOverTime;
            if (alive > first) first = std::floor(alive);
            for (double m = first; m <= c1; m += 1) {
                double born = t0 + (m - c0) / _rateOverTime;
                Spawn(static_cast<float>(t1 - born));
            }
            _emitCredit = c1 - std::floor(c1);
        }
        // Bursts: every repetition of a burst time (once per cycle) falling in [t0, t1).
        for (const ParticleBurst& b : _bursts) {
            if (b.time < 0 || b.time > duration) continue;
            double k = std::max(0.0, std::ceil(static_cast<double>(t0 - b.time) / duration));
            // Cycles whose burst is dead by t1 are skipped (same reason as for the rate).
            double firstAlive =
                std::floor((static_cast<double>(t1) - _startLifetime - b.time) / duration);
            if (_looping && firstAlive > k) k = firstAlive;
            for (;; k += 1) {
                double at = b.time + k * duration;
                if (at >= t1 || (!_looping && k > 0)) break;
                if (at >= t0)
                    for (int i = 0; i < b.count; ++i)
                        Spawn(static_cast<float>(t1 - at));
            }
        }
        if (!_looping && t1 >= duration) _emitting = false;
    }
    _time = t1;
    if (!_emitting && _particles.empty()) _playing = false;
}

Color ParticleSystem::ParticleColor(const Particle& p) const {
    Color g = _colorOverLifetime.Evaluate(p.lifetime > 0 ? p.age / p.lifetime : 0);
    return {p.color.r * g.r, p.color.g * g.g, p.color.b * g.b, p.color.a * g.a};
}

float ParticleSystem::ParticleSize(const Particle& p) const {
    if (_sizeOverLifetime.Keys().empty()) return p.size;
    return p.size * _sizeOverLifetime.Evaluate(p.lifetime > 0 ? p.age / p.lifetime : 0);
}

Vec3 ParticleSystem::ParticleWorldPosition(const Particle& p) const {
    if (_simulationSpace == ParticleSpace::World) return p.position;
    // Local particles follow the whole transform, scale included (a stretched engine flame).
    return GetTransform().TransformPoint(p.position);
}

void ParticleSystem::Bind(FieldBuilder<ParticleSystem>& b) {
    b.Field("duration", &ParticleSystem::_duration);
    b.Field("looping", &ParticleSystem::_looping);
    b.Field("playOnAwake", &ParticleSystem::_playOnAwake);
    b.Field("startLifetime", &ParticleSystem::_startLifetime);
    b.Field("startSpeed", &ParticleSystem::_startSpeed);
    b.Field("startSize", &ParticleSystem::_startSize);
    b.Field("startColor", &ParticleSystem::_startColor);
    b.Field("rateOverTime", &ParticleSystem::_rateOverTime);
    b.Field("bursts", &ParticleSystem::_bursts);
    b.Field("shape", &ParticleSystem::_shape);
    b.Field("radius", &ParticleSystem::_radius);
    b.Field("coneAngle", &ParticleSystem::_coneAngle);
    b.Field("simulationSpeed", &ParticleSystem::_simulationSpeed);
    b.Field("simulationSpace", &ParticleSystem::_simulationSpace);
    b.Field("maxParticles", &ParticleSystem::_maxParticles);
    b.Field("colorOverLifetime", &ParticleSystem::_colorOverLifetime);
    b.Field("sizeOverLifetime", &ParticleSystem::_sizeOverLifetime);
    b.Field("blend", &ParticleSystem::_blend);
    b.Field("randomSeed", &ParticleSystem::_randomSeed);
}

} // namespace platform
