/*
 * Carries a crystal through wear, breaking and return, with durability as the only mark of its
 * state: at zero or below it counts as broken, and wear, pull and the recording of a new start are
 * all refused. Wear enters through ChangeDurability, which ends in Break. Respawn then stores a
 * place and schedules Reappear, which in turn schedules Restore, the step that makes the crystal
 * minable again. The start position serves both the pull toward a holder and the return, so the
 * two uses must not overlap. The static list follows enabling and disabling.
 */
#include "mining/Crystal.h"

#include "economy/Currency.h"
#include "economy/Initialization.h"
#include "feedback/FeedbackSingleSO.h"
#include "mining/RandomObject.h"
#include "platform/core/Engine.h"
#include "platform/core/StaticState.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace game {

void Crystal::Bind(platform::FieldBuilder<Crystal>& b) {
    b.Binds(Initialization::ResetCrystalList);
    b.Field("_data", &Crystal::_data)
        .Field("_useRespawn", &Crystal::_useRespawn)
        .Field("_delayedMiningAfterRespawning", &Crystal::_delayedMiningAfterRespawning)
        .Field("_randomCrystal", &Crystal::_randomCrystal)
        .Field("_destroy", &Crystal::_destroy)
        .Field("_respawn", &Crystal::_respawn)
        .Field("_indicator", &Crystal::_indicator)
        .Field("_progressText", &Crystal::_progressText)
        .Field("_priceText", &Crystal::_priceText)
        .Field("_canvas", &Crystal::_canvas)
        .Field("_feedbackDestroy", &Crystal::_feedbackDestroy)
        .Field("_minForceRotation", &Crystal::_minForceRotation)
        .Field("_maxForceRotation", &Crystal::_maxForceRotation)
        .Field("_minScale", &Crystal::_minScale)
        .Field("_maxScale", &Crystal::_maxScale)
        .Field("Material", &Crystal::_material)
        .Field("_positionToPlayer", &Crystal::_positionToPlayer);
}

platform::StaticEvent<Crystal, Crystal&> Crystal::OnDestroyed;
platform::StaticEvent<Crystal, Crystal&> Crystal::OnRespawned;
std::vector<Crystal*> Crystal::_list;
platform::Hook<void()>::Binding Crystal::_listReset;
// The flag only gives the lambda a reason to run during static initialisation, which registers the
// clearing of the list.
const bool Crystal::_registered = [] {
    platform::StaticState::Register([] { _list.clear(); });
    return true;
}();

void Crystal::OnCreate() {
    _animator.Set(GetComponentInChildren<platform::Animator>(true));
    // Without data the maximum is 0, so the crystal counts as broken from the start and ignores
    // wear.
    _maxDurability = _data ? _data->Durability() : 0;
    _durability = _maxDurability;
    platform::Random& random = GetRandom();
    if (auto* body = GetComponent<platform::Rigidbody>()) {
        float strength = random.Range(_minForceRotation, _maxForceRotation);
        body->AddTorque(random.OnUnitSphere() * strength, platform::ForceMode::Impulse);
    }
    // One draw serves all three axes, so the proportions stay the same.
    float scale = random.Range(_minScale, _maxScale);
    GetTransform().SetLocalScale({scale, scale, scale});
    if (auto* price = _priceText.Get()) price->SetText("$" + Currency::ConvertAmount(Value()));
}

void Crystal::OnStart() {
    ShowCanvas(false);
}

void Crystal::OnEnable() {
    ShowCanvas(_durability < _maxDurability);
    _list.push_back(this);
    if (!_listReset.IsActive())
        _listReset = Initialization::ResetCrystalList.Bind(&Crystal::ClearList);
}

void Crystal::OnDisable() {
    ShowCanvas(false);
    // Edits the list in place, so a loop over List() must not switch crystals off as it goes.
    std::erase(_list, this);
}

void Crystal::OnDestroy() {
    std::erase(_list, this);
}

void Crystal::OnUpdate() {
    // A broken crystal is not pulled: the rig may still be marked as its holder until the
    // reset after it reappears, and it must stay where its spawner put it.
    platform::SceneObject* holder = _collector.Get();
    if (!holder || IsDestroyed()) return;
    platform::Vec3 target = holder->GetTransform().Position();
    // Measured from the recorded start, not the current position, so the pull doesn't build up
    // frame by frame. With start x = 4, holder x = 12 and a setting of 0.25, the crystal sits at x
    // = 6.
    GetTransform().SetPosition(_startPosition + (target - _startPosition) *
                                                    platform::math::Clamp01(_positionToPlayer));
}

void Crystal::SetCollector(platform::SceneObject* collector) {
    // Compared before the new holder is stored; afterwards the two would always match.
    bool changed = collector != _collector.Get();
    _collector.Set(collector);
    if (auto* animator = _animator.Get(); animator && animator->HasParameter("Animation"))
        animator->SetBool("Animation", collector != nullptr);
    // The pull starts where the crystal was taken, so it is recorded once per new holder; a
    // broken crystal keeps the place its spawner chose for its return.
    if (collector && changed && !IsDestroyed()) {
        _startPosition = GetTransform().Position();
        _startRotation = GetTransform().Rotation();
    }
}

void Crystal::ChangeDurability(float value) {
    // Lets Break run once per life and keeps a positive value from reviving a broken crystal.
    if (IsDestroyed()) return;
    _durability += value;
    RefreshDisplay();
    if (_durability <= 0) Break();
}

void Crystal::Restore() {
    // Must come before ChangeDurability, which returns early while the crystal is broken; the 0
    // then only refreshes the display.
    _durability = _maxDurability;
    ChangeDurability(0);
    SetCollector(nullptr);
}

void Crystal::Respawn(const platform::Vec3& position) {
    _startPosition = position;
    Invoke([this] { Reappear(); }, _data ? _data->RespawnTime() : 0);
}

void Crystal::RefreshDisplay() {
    platform::Image* indicator = _indicator.Get();
    // The indicator gates the text and the canvas update too.
    if (!indicator) return;
    // A maximum of 0 reads as fully worn, which avoids dividing by zero. With 7 of 8 left, the
    // fill is 0.125 and the text rounds up to 13%.
    float done = _maxDurability > 0 ? 1.0f - _durability / _maxDurability : 1.0f;
    indicator->SetFillAmount(done);
    // Single precision on purpose: 0.7 remaining shows 31%, as the bar has always read.
    if (auto* text = _progressText.Get())
        text->SetText(std::to_string(static_cast<int>(std::ceil(done * 100.0f))) + "%");
    ShowCanvas(_durability < _maxDurability);
}

void Crystal::ShowCanvas(bool shown) {
    if (auto* canvas = _canvas.Get()) canvas->SetActive(shown);
}

void Crystal::Break() {
    SceneAction::RunAll(_destroy);
    // Raised before the holder is cleared, so listeners can still read Collector(). A place set by
    // Respawn from a listener survives, since clearing the holder leaves the start position alone.
    OnDestroyed.Raise(*this);
    SetCollector(nullptr);
    ShowCanvas(false);
    if (_feedbackDestroy) _feedbackDestroy->Play(&GetTransform());
}

void Crystal::Reappear() {
    // Placed before it is switched on; the rotation is the one recorded when an intact crystal was
    // last taken, or identity if none was.
    GetTransform().SetPositionAndRotation(_startPosition, _startRotation);
    if (auto* variants = _randomCrystal.Get()) variants->Switch();
    Object().SetActive(true);
    // Durability is still at or below zero here, so OnEnable would ask for the bar; hiding it has
    // to follow activation.
    ShowCanvas(false);
    if (auto* animator = _animator.Get()) animator->Play("Start", 0, 0);
    // Until Restore runs the crystal is visible but still reports IsDestroyed(), so drones
    // searching for a target skip it.
    Invoke([this] { Restore(); }, _delayedMiningAfterRespawning);
    SceneAction::RunAll(_respawn);
    OnRespawned.Raise(*this);
}

} // namespace game
