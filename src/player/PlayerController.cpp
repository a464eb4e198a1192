/*
 * Drives the player's ship: movement, heading, health and the cycle of loss and respawn. Each
 * physics step eases _direction toward the joystick, hands it to the body as velocity, turns the
 * ship toward _targetRotation and redraws the health bar. Damage and healing only change
 * _currentHealth and the alarm, and leave the bar to that step. When health runs out, DestroyShip
 * switches the object off and sets a timer, and Respawn restores health and pose before switching
 * it on again. Destroyed and Respawned tell listeners about both ends of that cycle.
 */
#include "player/PlayerController.h"

#include "economy/UpgradeParameterF.h"
#include "feedback/FeedbackContinuingSO.h"
#include "feedback/FeedbackShipMovementSO.h"
#include "feedback/FeedbackSingleSO.h"
#include "platform/content/ObjectBuilder.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/Text.h"
#include "player/ShipRotation.h"
#include "services/Analytics.h"
#include "services/AnalyticsContext.h"
#include "services/Publisher.h"

#include <cmath>
#include <string>

namespace game {

using platform::Quat;
using platform::Vec3;
namespace math = platform::math;

namespace {

constexpr float DestroyEffectLifetime = 5;   // seconds the explosion stays
constexpr float HeadingMinSpeed = 0.1f;      // below this the ship keeps its heading
constexpr float HealthBarHiddenFill = 0.99f; // the bar shows only below this fill
constexpr int DestroyedCounterKey = 15;      // publisher player counter of ship losses

} // namespace

platform::InstanceSlot<PlayerController> PlayerController::_instance;
platform::Hook<platform::Transform*()> PlayerController::SpawnPoint{
    "PlayerController.SpawnPoint",
    platform::OptionalHook{
        "a scene without worlds (the tutorial, a portal level) respawns the ship where it is"}};

void PlayerController::Bind(platform::FieldBuilder<PlayerController>& b) {
    b.Calls(SpawnPoint);
    b.Field("_moveSpeed", &PlayerController::_moveSpeed)
        .Field("_lerp", &PlayerController::_lerp)
        .Field("_rotationSpeed", &PlayerController::_rotationSpeed)
        .Field("_respawnTime", &PlayerController::_respawnTime)
        .Field("_destroyEffect", &PlayerController::_destroyEffect)
        .Field("_health", &PlayerController::_health)
        .Field("_indicator", &PlayerController::_indicator)
        .Field("_textHealth", &PlayerController::_textHealth)
        .Field("_healthAlarmThreshold", &PlayerController::_healthAlarmThreshold)
        .Field("_healthAlarmFeedback", &PlayerController::_healthAlarmFeedback)
        .Field("_feedbackDestroy", &PlayerController::_feedbackDestroy)
        .Field("_feedbackMovement", &PlayerController::_feedbackMovement)
        .Field("_weapons", &PlayerController::_weapons);
}

// Without a health upgrade the maximum is 0.
float PlayerController::MaxHealth() const {
    return _health ? _health->Value() : 0.0f;
}

bool PlayerController::IsAttack() const {
    for (const auto& weapon : _weapons)
        if (weapon && weapon->IsAttack()) return true;
    return false;
}

void PlayerController::OnCreate() {
    _instance.Set(this);
    _rigidbody = GetComponent<platform::Rigidbody>();
    _shipRotation = GetComponent<ShipRotation>();
    _joystick = GetEngine().FindObjectOfType<platform::Joystick>();
    // Starting from the authored rotation keeps the ship from turning before it first moves.
    _targetRotation = GetTransform().Rotation();
    _currentHealth = MaxHealth();
    if (_health) _healthBought = _health->OnBought.Subscribe([this] { HealthBought(); });
}

void PlayerController::OnDestroy() {
    // The handler captures this, so the subscription must end with the ship.
    _healthBought.Reset();
    _instance.ClearIf(this);
}

void PlayerController::OnFixedUpdate() {
    const float s = (_moveSpeed ? _moveSpeed->Value() : 0.0f) * _speedMultiplier;

    // A joystick built after the ship (later in the scene file) is picked up on first use.
    if (!_joystick) _joystick = GetEngine().FindObjectOfType<platform::Joystick>();

    Vec3 target{0, 0, 0};
    if (!_stop) {
        const platform::Vec2 stick = _joystick ? _joystick->Value() : platform::Vec2{0, 0};
        // The stick's y drives world z. The target's y is the current one, so the easing below
        // leaves vertical speed unchanged; while _stop is set, all three axes ease to zero.
        target = Vec3{s * stick.x, _direction.y, s * stick.y};
    }
    // Each step covers the share _lerp of the remaining gap: at 0.1 and a target of 10, the speed
    // goes 0, 1, 1.9 and so on. The clamp rules out overshoot.
    _direction += (target - _direction) * math::Clamp01(_lerp);

    platform::Rigidbody* body = _rigidbody.Get();
    if (body) body->SetVelocity(_direction);

    // A top speed of 0 (no speed upgrade, a zero multiplier) would divide by zero.
    if (_feedbackShipMovement) {
        const float normalized = s > 0 ? math::Magnitude(_direction) / s : 0.0f;
        _feedbackShipMovement->SetMovementSpeed(normalized);
    }

    // A nearly zero vector gives no usable heading, so the last one stays while the ship comes to
    // rest.
    if (math::Magnitude(_direction) > HeadingMinSpeed)
        _targetRotation = math::LookRotation(_direction, math::Up);

    platform::Transform& transform = GetTransform();
    const float bank = _shipRotation ? _shipRotation->GetAngle(transform.Forward(),
                                                               _targetRotation * math::Forward)
                                     : 0.0f;
    Vec3 euler = math::EulerAngles(_targetRotation);
    // The bank goes only into this step's desired rotation. Added to _targetRotation, it would
    // pile up from step to step while the ship keeps its heading.
    euler.z += bank;
    const Quat desired = math::Euler(euler);
    // Reading and writing go through the body when there is one, so that the blend starts from the
    // rotation physics holds.
    const Quat current = body ? body->Rotation() : transform.Rotation();
    const Quat blended = math::Lerp(current, desired, math::Clamp01(_rotationSpeed));
    if (body)
        body->SetRotation(blended);
    else
        transform.SetRotation(blended);

    if (_indicator) UpdateHealthBar(_currentHealth / MaxHealth());
}

void PlayerController::UpdateHealthBar(float fill) {
    if (!_indicator) return;
    _indicator->SetFillAmount(fill);
    // The whole bar hangs under the fill image's parent, so that object is switched. With a
    // maximum of 100, the bar is hidden at 99 and shows at 98.
    if (platform::SceneObject* bar = _indicator->Object().Parent())
        bar->SetActive(fill < HealthBarHiddenFill);
    if (_textHealth) {
        const float max = MaxHealth();
        // Rounding up keeps a ship that is barely alive from reading 0: 0.4 of 100 shows as 1/100.
        // The clamp turns health below zero into 0.
        _textHealth->SetText(std::to_string(math::CeilToInt(max * math::Clamp01(fill))) + "/" +
                             std::to_string(math::CeilToInt(max)));
    }
}

void PlayerController::RefreshAlarm() {
    if (!_healthAlarmFeedback) return;
    if (LowHealth())
        _healthAlarmFeedback->Play(this, &GetTransform());
    else
        _healthAlarmFeedback->Stop(this);
}

void PlayerController::TakeDamage(float damage) {
    if (IsDestroyed())
        return; // already down: a second hit in the same frame must not respawn twice
    _currentHealth -= damage;
    // The alarm reads the health, so it is refreshed after the subtraction and before the ship may
    // be switched off.
    RefreshAlarm();
    if (_currentHealth <= 0) DestroyShip();
}

void PlayerController::Heal(float heal) {
    if (IsAttack()) return;
    RefreshAlarm();
    // Healing stops at the maximum: 95 of 100 plus 10 gives 100.
    _currentHealth = std::min(_currentHealth + heal, MaxHealth());
}

void PlayerController::HealthBought() {
    _currentHealth = MaxHealth();
    // Hides the bar at once instead of waiting for the next physics step, which keeps it hidden
    // because the fill is then 1.
    if (_indicator)
        if (platform::SceneObject* bar = _indicator->Object().Parent()) bar->SetActive(false);
}

// Shifts the transform directly, past the eased velocity. The distance covered is the length of
// `direction` times `step`, as the vector is not normalised here. Storing the heading lets the
// following physics steps turn the ship that way.
void PlayerController::Move(const Vec3& direction, float step) {
    platform::Transform& transform = GetTransform();
    transform.SetPosition(transform.Position() + direction * step);
    _targetRotation = math::LookRotation(direction, math::Up);
}

// Acts on the body alone; the _stop flag that OnFixedUpdate reads is not touched here.
void PlayerController::SetStop(bool b) {
    platform::Rigidbody* body = _rigidbody.Get();
    if (!body) return;
    using C = platform::RigidbodyConstraints;
    if (b) {
        body->SetInterpolation(platform::RigidbodyInterpolation::None);
        body->SetConstraints(C::FreezeAll);
    } else {
        body->SetInterpolation(platform::RigidbodyInterpolation::Extrapolate);
        // Fixed height and rotation keep collisions from lifting or spinning the ship; its turning
        // comes from OnFixedUpdate.
        body->SetConstraints(C::FreezePositionY | C::FreezeRotation);
    }
}

void PlayerController::UpdateShip(int index) {
    const int count = static_cast<int>(_feedbackMovement.size());
    // The test is on index - 1, so a list of 3 sounds still silences entry 2 when model 3 arrives,
    // before the branch below leaves the ship without a sound.
    if (index > 0 && index - 1 < count)
        if (FeedbackShipMovementSO* previous = _feedbackMovement[static_cast<size_t>(index - 1)])
            previous->Stop(this);
    if (index < 0 || index >= count) {
        // Engine sounds are optional; a list that stops short of this model is a content slip.
        if (count > 0)
            platform::Log::Warn("player", "{}: no engine sound for ship model {}", Name(), index);
        _feedbackShipMovement = nullptr;
        return;
    }
    _feedbackShipMovement = _feedbackMovement[static_cast<size_t>(index)];
    if (_feedbackShipMovement) _feedbackShipMovement->Play(this, &GetTransform());
}

void PlayerController::DestroyShip() {
    platform::Transform& transform = GetTransform();
    // The explosion takes the pose the ship had when it was lost.
    const Vec3 position = transform.Position();
    const Quat rotation = transform.Rotation();

    Object().SetActive(false);
    if (_feedbackDestroy) _feedbackDestroy->Play(&transform);
    if (_destroyEffect) {
        platform::Engine& engine = GetEngine();
        if (platform::SceneObject* effect =
                platform::Instantiate(engine, *_destroyEffect, position, rotation))
            engine.Destroy(*effect, DestroyEffectLifetime);
    }
    // The timer is set on an object already switched off and has to run there, since Respawn is
    // what switches it on again.
    Invoke([this] { Respawn(); }, _respawnTime);
    Destroyed.Raise();
    ReportDestroyed();
}

void PlayerController::ReportDestroyed() {
    Publisher::AddCustomEvent(DestroyedCounterKey, 1);
    // Without battle areas the ship counts as outside every area (0).
    const int area = AnalyticsContext::BattleArea();
    const auto path = AnalyticsContext::Path("Player_Destroyed", "Area_" + std::to_string(area));
    const auto parameters = AnalyticsContext::Parameters({}, {Parameter("Area", area)});
    // The publisher counter above is sent in any case; the two analytics events need both the path
    // and the parameters.
    if (!path || !parameters) return;
    Analytics::NewDesignEvent(*path);
    Analytics::NewAppEvent("Player_Destroyed", *parameters);
}

void PlayerController::Respawn() {
    // Health comes first, because the alarm refresh below reads it.
    _currentHealth = MaxHealth();
    if (_indicator) _indicator->SetFillAmount(1);
    if (_resetMining) _resetMining();

    if (platform::Transform* spawn = SpawnPoint().value_or(nullptr)) {
        platform::Transform& transform = GetTransform();
        // The heading is replaced along with the pose, since each physics step turns the ship
        // toward it.
        _targetRotation = spawn->Rotation();
        // With a body, the pose is set through it, so physics and transform do not disagree about
        // where the ship is.
        if (platform::Rigidbody* body = _rigidbody.Get()) {
            body->SetPosition(spawn->Position());
            body->SetRotation(_targetRotation);
        } else {
            transform.SetPositionAndRotation(spawn->Position(), _targetRotation);
        }
    }

    UpdateHealthBar(1);
    RefreshAlarm();
    // Switched on only after health, pose, bar and alarm are reset, so that listeners of Respawned
    // find a ship that is ready and active.
    Object().SetActive(true);
    Respawned.Raise();
}

} // namespace game
