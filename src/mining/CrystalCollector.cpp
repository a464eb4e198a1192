#include "mining/CrystalCollector.h"

#include "economy/Currency.h"
#include "mining/Crystal.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Beam.h"
#include "platform/ui/Animator.h"
#include "player/ShipRotation.h"

#include <limits>

namespace game {

using platform::Quat;
using platform::Vec3;
namespace math = platform::math;

namespace {
constexpr float HeadingMinSpeed = 0.1f; // below this the drone keeps its heading
constexpr float SamePlace = 0.00001f;   // closer than this there is no direction to fly
} // namespace

platform::StaticEvent<CrystalCollector, CrystalCollector&, int>
    CrystalCollector::OnCrystalCollected;

void CrystalCollector::Bind(platform::FieldBuilder<CrystalCollector>& b) {
    b.Field("_miningSpeed", &CrystalCollector::_miningSpeed)
        .Field("_speed", &CrystalCollector::_speed)
        .Field("_lerp", &CrystalCollector::_lerp)
        .Field("_rotationSpeed", &CrystalCollector::_rotationSpeed)
        .Field("_rotationLerp", &CrystalCollector::_rotationLerp)
        .Field("_minDistance", &CrystalCollector::_minDistance)
        .Field("_targetSearchDelay", &CrystalCollector::_targetSearchDelay)
        .Field("_beam", &CrystalCollector::_beam);
}

bool CrystalCollector::HasTarget() const {
    // A crystal whose world was switched off is out of play even though it is not broken.
    const Crystal* target = _target.Get();
    return target && target->IsRunning() && target->Durability() > 0;
}

bool CrystalCollector::Mining() const {
    return HasTarget() &&
           math::Distance(Position(), _target->GetTransform().Position()) <= _minDistance;
}

Vec3 CrystalCollector::Position() const {
    const platform::Rigidbody* body = _rigidbody.Get();
    return body ? body->Position() : GetTransform().Position();
}

void CrystalCollector::SearchTarget() {
    if (HasTarget()) return;
    _target.Reset();
    const Vec3 at = Position();
    Crystal* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (Crystal* crystal : Crystal::List()) {
        if (crystal->Durability() <= 0 || crystal->Collector()) continue;
        // Strictly nearer only: of equal distances the earlier in the list wins.
        const float d = math::Distance(at, crystal->GetTransform().Position());
        if (d < bestDistance) {
            bestDistance = d;
            best = crystal;
        }
    }
    if (!best) return;
    _target.Set(best);
    best->SetCollector(&Object());
}

void CrystalCollector::OnCreate() {
    _rigidbody.Set(GetComponent<platform::Rigidbody>());
    _animator.Set(GetComponentInChildren<platform::Animator>(true));
    _shipRotation.Set(GetComponent<ShipRotation>());
}

void CrystalCollector::OnStart() {
    SearchTarget();
}

void CrystalCollector::OnFixedUpdate() {
    const float dt = GetTime().DeltaTime();
    Move();
    Turn(dt);
    if (Mining()) {
        Mine(dt);
    } else {
        _targetSearchTime += dt;
        if (_targetSearchTime >= _targetSearchDelay) {
            _targetSearchTime = 0;
            SearchTarget();
        }
    }
    if (platform::Animator* animator = _animator.Get();
        animator && animator->HasParameter("Movement"))
        animator->SetBool("Movement", math::Magnitude(_velocity) > HeadingMinSpeed);
}

void CrystalCollector::OnLateUpdate() {
    ShowBeam();
}

void CrystalCollector::OnDisable() {
    Release();
}

void CrystalCollector::Move() {
    Vec3 desired{0, 0, 0};
    if (HasTarget() && !Mining()) {
        const Vec3 to = _target->GetTransform().Position() - Position();
        if (math::Magnitude(to) >= SamePlace) desired = math::Normalized(to) * _speed;
    }
    _velocity += (desired - _velocity) * math::Clamp01(_lerp);
    if (platform::Rigidbody* body = _rigidbody.Get()) body->SetVelocity(_velocity);
}

void CrystalCollector::Turn(float dt) {
    if (math::Magnitude(_velocity) > HeadingMinSpeed)
        _targetRotation = math::LookRotation(_velocity);
    if (Mining()) {
        // A crystal drawn right onto the drone gives no direction: the heading stays.
        const Vec3 to = _target->GetTransform().Position() - Position();
        if (math::Magnitude(to) >= SamePlace) _targetRotation = math::LookRotation(to);
    }
    platform::Rigidbody* body = _rigidbody.Get();
    platform::Transform& transform = GetTransform();
    ShipRotation::TurnToward(transform, body, _shipRotation.Get(), _targetRotation, _rotationLerp,
                             _rotationSpeed * dt);
}

void CrystalCollector::Mine(float dt) {
    Crystal& target = *_target;
    target.ChangeDurability(-_miningSpeed * dt);
    if (target.Durability() > 0) return;
    // Paid through the wallet's setter, so the income multiplier and the lifetime total apply
    // as to any other earning; what actually entered the wallet is reported.
    const int before = Currency::TotalValue();
    Currency::Add(target.Value());
    OnCrystalCollected.Raise(*this, Currency::TotalValue() - before);
    _targetSearchTime = _targetSearchDelay;
}

void CrystalCollector::ShowBeam() {
    platform::Beam* beam = _beam.Get();
    if (!beam) return;
    const bool on = Mining();
    beam->SetOn(on);
    if (on) beam->SetPoints(GetTransform().Position(), _target->GetTransform().Position());
}

void CrystalCollector::Release() {
    // A drone that leaves play lets go of its crystal, or nobody could take it again.
    if (Crystal* target = _target.Get(); target && target->Collector() == &Object())
        target->SetCollector(nullptr);
    _target.Reset();
}

} // namespace game
