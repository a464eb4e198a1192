/*
 * Runs the rig as a frame pipeline in which each step leaves its result in a member for the next.
 * A timed search fills `_crystals`, that list is expanded into `_candidates`, and the beam slots
 * in `_lasers` keep their target or take a candidate. The slots with a target then wear it down,
 * and a break adds to `_currentCapacity` and `_receivedCurrency`. Selling or resetting clears
 * those two between frames, which lets a full rig fire again. Slots are created once and only
 * shown or hidden afterwards.
 */
#include "mining/CrystalMining.h"

#include "economy/Currency.h"
#include "economy/UpgradeParameterF.h"
#include "economy/UpgradeParameterI.h"
#include "feedback/FeedbackContinuingSO.h"
#include "feedback/FeedbackSingleSO.h"
#include "mining/Crystal.h"
#include "mining/CrystalText.h"
#include "platform/content/ObjectCloner.h"
#include "platform/core/Engine.h"
#include "platform/input/InputModule.h"
#include "platform/math/Mathf.h"
#include "platform/render/Beam.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/PlayerController.h"
#include "player/ShipSwitch.h"
#include "services/Analytics.h"
#include "services/AnalyticsContext.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace game {

void CrystalMining::Bind(platform::FieldBuilder<CrystalMining>& b) {
    b.Field("_miningSpeed", &CrystalMining::_miningSpeed)
        .Field("_radius", &CrystalMining::_radius)
        .Field("_numberOfLasers", &CrystalMining::_numberOfLasers)
        .Field("_numberOfLasersConcurrent", &CrystalMining::_numberOfLasersConcurrent)
        .Field("_capacity", &CrystalMining::_capacity)
        .Field("_laser", &CrystalMining::_laser)
        .Field("_laserEffect", &CrystalMining::_laserEffect)
        .Field("_miningEffect", &CrystalMining::_miningEffect)
        .Field("_laserPointsParent", &CrystalMining::_laserPointsParent)
        .Field("_shipSwitch", &CrystalMining::_shipSwitch)
        .Field("_indicator", &CrystalMining::_indicator)
        .Field("_textFull", &CrystalMining::_textFull)
        .Field("_textIndicator", &CrystalMining::_textIndicator)
        .Field("_textCurrency", &CrystalMining::_textCurrency)
        .Field("_laserDistanceMultiplier", &CrystalMining::_laserDistanceMultiplier)
        .Field("_startAlpha", &CrystalMining::_startAlpha)
        .Field("_endAlpha", &CrystalMining::_endAlpha)
        .Field("_indicatorLerp", &CrystalMining::_indicatorLerp)
        .Field("_indicatorRadius", &CrystalMining::_indicatorRadius)
        .Field("_feedbackMining", &CrystalMining::_feedbackMining)
        .Field("_feedbackMiningStart", &CrystalMining::_feedbackMiningStart)
        .Field("_feedbackSell", &CrystalMining::_feedbackSell)
        .Field("_feedbackCapacityFull", &CrystalMining::_feedbackCapacityFull)
        .Field("_developmentSwitch", &CrystalMining::_developmentSwitch);
}

namespace {

// Height is ignored, so a crystal 3 units away in x and 4 in z counts as 5 away at any altitude.
float HorizontalDistance(const platform::Vec3& a, const platform::Vec3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

} // namespace

// --- creation ------------------------------------------------------------------------------

void CrystalMining::OnCreate() {
    // The ship learns of its rig here, and the rig keeps the ship so that OnDisable can tell a
    // destroyed ship from one that is merely inactive.
    if (auto* ship = GetComponentInParent<PlayerController>()) {
        _playerController.Set(ship);
        ship->AttachCrystalMining(*this);
    }

    // The rig sits below the ship, so the ship's model switch is found there when not wired.
    if (!_shipSwitch) _shipSwitch = GetComponentInParent<ShipSwitch>();

    // Slot 0 uses the authored parts; the others are copies made once, shown and hidden later.
    platform::Engine& engine = GetEngine();
    if (_laserEffect && _laser && _laserEffect->GetTransform().IsChildOf(*_laser))
        _laserEffect->Object().SetParent(&Object()); // copied on its own, then put back
    // The address of each Laser serves as the key for its continuing feedback in AimLasers and
    // OnDisable, so the vector must not grow or be reordered once the slots exist.
    _lasers.reserve(LaserSlots);
    for (int i = 0; i < LaserSlots; ++i) {
        platform::Transform* emitter = _laser.Get();
        platform::ParticleSystem* beam = _laserEffect.Get();
        platform::ParticleSystem* spark = _miningEffect.Get();
        // A part that was not authored stays null in the copies too, which is why the code that
        // uses a slot tests each part first.
        if (i > 0) {
            if (_laser)
                emitter = &platform::ObjectCloner::Clone(engine, _laser->Object(), &Object())
                               .GetTransform();
            if (_laserEffect)
                beam = platform::ObjectCloner::Clone(engine, _laserEffect->Object(), &Object())
                           .GetComponent<platform::ParticleSystem>();
            if (_miningEffect)
                spark = platform::ObjectCloner::Clone(engine, _miningEffect->Object(), &Object())
                            .GetComponent<platform::ParticleSystem>();
        }
        if (beam && emitter) beam->Object().SetParent(&emitter->Object(), false);
        _lasers.emplace_back(emitter, beam, spark);
    }

    // Puts the bar and texts in step with the empty hold before the first frame is drawn.
    RefreshHold();
    // The ring leaves the ship's hierarchy, so ShowRadiusRing has to move it to the rig each frame
    // and OnDisable has to hide it explicitly.
    if (_indicatorRadius) _indicatorRadius->SetParent(nullptr);

    // Must follow the loop above, because it moves the emitters already stored in `_lasers`. The
    // subscription repeats it whenever the ship switch reports an update.
    PlaceEmitters();
    if (_shipSwitch) _shipUpdated = _shipSwitch->Updated.Subscribe([this] { PlaceEmitters(); });
}

// The callback captures this rig, so the subscription ends with it.
void CrystalMining::OnDestroy() {
    _shipUpdated.Reset();
}

// Moves each emitter to a firing point of the current ship model. If the model has no child here,
// or that child has no points, the emitters stay where they were.
void CrystalMining::PlaceEmitters() {
    if (!_laserPointsParent) return;
    // A negative index is treated as model 0, since the cast to size_t would otherwise turn it
    // into a huge number.
    size_t model = _shipSwitch ? static_cast<size_t>(std::max(0, _shipSwitch->Index())) : 0;
    if (_laserPointsParent->ChildCount() < model + 1) return;
    platform::Transform& points = _laserPointsParent->Child(model);
    if (points.ChildCount() == 0) return;
    for (size_t i = 0; i < _lasers.size(); ++i) {
        platform::Transform* emitter = _lasers[i].transform;
        if (!emitter) continue;
        // Slots beyond the model's points share the first one: with 4 points, slots 0 to 3 get
        // their own and slots 4 to 19 fire from point 0.
        size_t point = points.ChildCount() > i ? i : 0;
        emitter->SetPosition(points.Child(point).Position());
    }
}

// --- the frame -----------------------------------------------------------------------------

float CrystalMining::Radius() const {
    // Without a radius upgrade the reach is 0.
    return _radius ? _radius->Value() : 0;
}

// The clamp keeps the count within the slots that exist: an upgrade value of 25 yields 20, a
// negative one 0.
int CrystalMining::NumberOfLasers() const {
    return _numberOfLasers ? std::clamp(_numberOfLasers->Value(), 0, LaserSlots) : 0;
}

// Mine multiplies the same product by the frame time, so a change to this formula has to be made
// there as well.
float CrystalMining::WearRate() const {
    return (_miningSpeed ? _miningSpeed->Value() : 0) * _powerMultiplier;
}

// A capacity of 100 with a multiplier of 1.5 gives 150. Without a capacity upgrade the result is
// 0, and OnUpdate then treats even an empty hold as full.
float CrystalMining::MaxCapacity() const {
    return (_capacity ? _capacity->Value() : 0) * _capacityMultiplier;
}

void CrystalMining::DetectCrystals() {
    const platform::Vec3 rig = GetTransform().Position();
    const float radius = Radius();
    struct Found {
        Crystal* crystal;
        float distance;
    };
    // The distance is stored beside the crystal so that sorting does not measure it again for each
    // comparison.
    std::vector<Found> found;
    for (Crystal* crystal : Crystal::List()) {
        if (crystal->IsDestroyed()) continue;
        float d = HorizontalDistance(crystal->GetTransform().Position(), rig);
        if (d <= radius) found.push_back({crystal, d});
    }
    // Stable, so crystals at equal distance keep their order in the crystal list and the choice of
    // targets is repeatable.
    std::stable_sort(found.begin(), found.end(),
                     [](const Found& a, const Found& b) { return a.distance < b.distance; });
    _crystals.clear();
    for (const Found& f : found)
        _crystals.emplace_back(f.crystal);
}

// The order matters. Releasing comes after gathering because it also empties the candidates, and
// before aiming so that no slot picks a new target. Mining needs the targets aiming has set, and
// the hold display follows mining to show this frame's load.
void CrystalMining::OnUpdate() {
    const float dt = GetTime().DeltaTime();
    if (_developmentSwitch) ReadDevelopmentKey();
    SearchCrystals(dt);
    const int lasers = NumberOfLasers();
    GatherCandidates(lasers);
    // Switched off or full: every laser lets go.
    if (!_active || _currentCapacity >= MaxCapacity()) ReleaseLasers();
    AimLasers(lasers);
    ShowWorkingSlots();
    Mine(dt);
    RefreshHold();
    ShowRadiusRing();
}

void CrystalMining::ReadDevelopmentKey() {
    if (auto* input = GetEngine().GetModule<platform::InputModule>();
        input && input->GetKeyDown(platform::Key::W))
        _active = !_active;
}

// The timer starts at 0, so the first frame searches. With frames of 0.03 s it then goes 0.1,
// 0.07, 0.04, 0.01, -0.02, and the frame after that searches again.
void CrystalMining::SearchCrystals(float dt) {
    // At most every 0.1 s: the search walks every crystal of the scene.
    if (_crystalDetectionTime <= 0) {
        _crystalDetectionTime = CrystalDetectionInterval;
        DetectCrystals();
    } else {
        _crystalDetectionTime -= dt;
    }
}

void CrystalMining::GatherCandidates(int lasers) {
    // The nearest free crystals, each repeated once per concurrent laser.
    const platform::SceneObject* self = &Object();
    // With 3 lasers, 2 per crystal and A, B, C in range, the list becomes A, A, B, B, C, C. Three
    // idle slots then take A, A and B.
    const int perCrystal = _numberOfLasersConcurrent ? _numberOfLasersConcurrent->Value() : 1;
    _candidates.clear();
    int taken = 0;
    for (const auto& ref : _crystals) {
        if (taken >= lasers) break;
        Crystal* crystal = ref.Get();
        // The list can be older than this frame, so a crystal may have broken or gone since the
        // search.
        if (!crystal || crystal->IsDestroyed()) continue;
        platform::SceneObject* holder = crystal->Collector();
        // A crystal held by another collector is passed over. One held by this rig stays in, so
        // that AimLasers can strike off the places its lasers already occupy.
        if (holder && holder != self) continue;
        ++taken;
        // An upgrade value of 0 or less still allows one laser per crystal.
        for (int k = 0; k < std::max(1, perCrystal); ++k)
            _candidates.push_back(crystal);
    }
}

// Clearing the candidates as well makes AimLasers find nothing to assign, so the slots it visits
// go on to stop their mining feedback.
void CrystalMining::ReleaseLasers() {
    for (Laser& laser : _lasers)
        laser.SetTarget(nullptr);
    _candidates.clear();
}

void CrystalMining::AimLasers(int lasers) {
    // A laser keeps its crystal while it is intact and in reach, else takes the next candidate.
    const platform::Vec3 rig = GetTransform().Position();
    const float radius = Radius();
    _kept.clear();
    for (int i = 0; i < lasers && i < static_cast<int>(_lasers.size()); ++i) {
        Laser& laser = _lasers[static_cast<size_t>(i)];
        Crystal* target = laser.Target();
        if (target && !target->IsDestroyed() &&
            glm::distance(rig, target->GetTransform().Position()) <= radius) {
            // Only targets carried over from an earlier frame are recorded here, so the radius
            // ring appears one frame after the first laser locks on.
            _kept.push_back(target);
            // Removes a single entry, the place this laser occupies. With A, A, B listed and one
            // laser already on A, one more laser may still join it.
            if (auto it = std::find(_candidates.begin(), _candidates.end(), target);
                it != _candidates.end())
                _candidates.erase(it);
            if (_feedbackMining) _feedbackMining->Play(&laser, &target->GetTransform());
        } else if (_candidates.empty()) {
            laser.SetTarget(nullptr);
            if (_feedbackMining) _feedbackMining->Stop(&laser);
        } else {
            Crystal* next = _candidates.front();
            // Plays only when the slot was idle. A laser that moves straight from a broken crystal
            // to the next gives no start feedback.
            if (!target && _feedbackMiningStart) _feedbackMiningStart->Play(&next->GetTransform());
            laser.SetTarget(next);
            _candidates.erase(_candidates.begin());
        }
    }
}

// Goes through all slots, not just those the upgrade allows, so the unused copies are switched off
// too.
void CrystalMining::ShowWorkingSlots() {
    for (Laser& laser : _lasers) {
        bool on = laser.Target() != nullptr;
        if (laser.transform) laser.transform->Object().SetActive(on);
        if (laser.effect) laser.effect->Object().SetActive(on);
        if (laser.miningEffect) laser.miningEffect->Object().SetActive(on);
    }
}

void CrystalMining::Mine(float dt) {
    // The firing time of slot 0 drives every beam's replay.
    _laserTime = !_lasers.empty() && _lasers[0].Target() ? _laserTime + dt : 0;

    // Each working laser wears its crystal down and loads what breaks.
    platform::SceneObject* self = &Object();
    // Scaled by frame time: a speed of 10, a multiplier of 1.5 and a frame of 0.02 s take 0.3
    // durability per laser.
    const float wear = (_miningSpeed ? _miningSpeed->Value() : 0) * dt * _powerMultiplier;
    for (Laser& laser : _lasers) {
        Crystal* target = laser.Target();
        if (!target) continue;
        if (!target->IsDestroyed()) target->ChangeDurability(-wear);
        // Marks the crystal as held by this rig's object, which is what GatherCandidates compares
        // against.
        target->SetCollector(self);
        // Every slot on a crystal that is broken now takes its cargo, so a crystal worked by
        // two lasers when it breaks is loaded twice.
        if (target->IsDestroyed()) Harvest(*target);
        DrawBeam(laser, *target);
    }
}

void CrystalMining::ShowRadiusRing() {
    // Round the rig, the size of its reach, while a laser keeps a crystal.
    if (!_indicatorRadius) return;
    _indicatorRadius->GetTransform().SetPosition(GetTransform().Position());
    float size = 2 * Radius();
    _indicatorRadius->GetTransform().SetLocalScale({size, size, size});
    _indicatorRadius->SetActive(!_kept.empty());
}

// Loads as much cargo as still fits and pays in proportion. With 4 units free, a crystal of 10
// units worth 50 loads 4 and adds 20. With no room left it adds nothing.
void CrystalMining::Harvest(Crystal& crystal) {
    float free = std::max(MaxCapacity() - _currentCapacity, 0.0f);
    float capacity = crystal.Capacity();
    float taken = std::min(free, capacity);
    // A kind without cargo units has no price per unit: it loads nothing and pays nothing.
    int amount =
        capacity > 0
            ? platform::math::RoundToInt(taken * (static_cast<float>(crystal.Value()) / capacity))
            : 0;
    if (capacity <= 0) taken = 0;
    _receivedCurrency += amount;
    _currentCapacity += taken;
    if (auto* text = crystal.GetComponentInChildren<CrystalText>(true))
        text->SetAmounts(amount, amount);
    if (_currentCapacity >= MaxCapacity() && _feedbackCapacityFull)
        _feedbackCapacityFull->Play(&GetTransform());
}

void CrystalMining::DrawBeam(Laser& laser, Crystal& target) {
    if (!laser.transform) return;
    const platform::Vec3 from = laser.transform->Position();
    const platform::Vec3 to = target.GetTransform().Position();
    // Longer beams get longer-lived particles: 30 units at the default 0.1 per unit give 3 s. A
    // zero length skips the effect, as the divisions and the fmod below need a positive lifetime.
    const float lifetime = glm::distance(from, to) * _laserDistanceMultiplier;
    laser.transform->LookAt(to);
    if (laser.effect && lifetime > 0) {
        laser.effect->SetStartLifetime(lifetime);
        platform::Gradient fade;
        // Gradient keys run from 0 to 1 over a particle's life, so the ages in seconds are divided
        // by the lifetime. For 3 s, the defaults 0.05 and 0.2 land at about 0.017 and 0.067.
        fade.SetKeys({{platform::Color::White(), 0}, {platform::Color::White(), 1}},
                     {{0, 0}, {1, _startAlpha / lifetime}, {1, _endAlpha / lifetime}, {0, 1}});
        laser.effect->SetColorOverLifetime(std::move(fade));
        // Wraps the firing time into one lifetime: 7 s of firing with a lifetime of 3 s replays
        // the effect at 1 s.
        laser.effect->Simulate(std::fmod(_laserTime, lifetime));
    }
    if (laser.beam) laser.beam->SetPoints(from, to);
    if (laser.miningEffect) {
        platform::Transform& spark = laser.miningEffect->GetTransform();
        // The sparks sit on the crystal and face back along the beam towards the emitter.
        spark.SetPositionAndRotation(to, platform::math::LookRotation(from - to));
        laser.miningEffect->SetStartColor(target.Material().color);
    }
    if (laser.miningEffectRenderer) laser.miningEffectRenderer->SetMaterial(target.Material());
}

void CrystalMining::RefreshHold() {
    const float max = MaxCapacity();
    // A hold without capacity is shown as full, in line with OnUpdate, which releases the lasers
    // in that case.
    const float ratio = max > 0 ? _currentCapacity / max : 1;
    // Covers a share of the remaining gap: at 5 per second and a 0.02 s frame, a tenth of it. The
    // clamp stops a long frame from overshooting the target.
    _indicatorFill +=
        (ratio - _indicatorFill) * platform::math::Clamp01(_indicatorLerp * GetTime().DeltaTime());
    if (ratio < _indicatorFill) _indicatorFill = ratio; // rises smoothly, drops at once
    if (_indicator) _indicator->SetFillAmount(_indicatorFill);

    // Scales the shown numbers only. A hold of 5 out of 10 with a multiplier of 100 reads
    // 500/1000, while mining goes on counting in cargo units.
    const float visual = _capacity ? _capacity->VisualValueMultiplier() : 1;
    if (_textIndicator) {
        _textIndicator->SetText(
            std::to_string(platform::math::RoundToInt(_currentCapacity * visual)) + "/" +
            std::to_string(platform::math::RoundToInt(max * visual)));
        _textIndicator->Object().SetActive(_indicatorFill < FullBar);
    }
    // Uses the same threshold as the counter above, so with both texts wired exactly one is on. It
    // follows the smoothed fill and can therefore appear a little after the hold is really full.
    if (_textFull) _textFull->SetActive(_indicatorFill >= FullBar);
    if (_textCurrency) {
        _textCurrency->SetText("$" + Currency::ConvertAmount(_receivedCurrency));
        _textCurrency->Object().SetActive(_receivedCurrency > 0);
    }
}

// --- hold --------------------------------------------------------------------------------------

void CrystalMining::Sell() {
    // Copied before the hold is cleared, so the wallet and the reports all get the same amount.
    const int amount = _receivedCurrency;
    Currency::Add(amount);
    // Only the reports depend on an analytics context; the payment above is made either way.
    if (AnalyticsContext::Current()) {
        Analytics::NewResourceEvent(ResourceFlowType::Source, "Currency",
                                    static_cast<float>(amount), "CrystalSelling", "CrystalSelling");
        Analytics::NewDesignEvent(*AnalyticsContext::Path("Currency_CrystalSelling"),
                                  static_cast<float>(amount));
        Analytics::NewAppEvent("Currency_Received_CrystalSelling",
                               *AnalyticsContext::Parameters({Parameter("Amount", amount)}));
    }
    _receivedCurrency = 0;
    _currentCapacity = 0;
    // Called after both fields are zeroed, so the bar drops now instead of on the next update.
    RefreshHold();
    if (_feedbackSell) _feedbackSell->Play(&GetTransform());
}

void CrystalMining::Reset() {
    _receivedCurrency = 0;
    _currentCapacity = 0;
    RefreshHold();
}

void CrystalMining::OnDisable() {
    // The beams' sounds must not outlive the rig (the ship's object went inactive).
    if (_feedbackMining)
        for (Laser& laser : _lasers)
            _feedbackMining->Stop(&laser);
    // The rest is for a destroyed ship only. If the rig is merely disabled, the crystals keep
    // their wear.
    PlayerController* ship = _playerController.Get();
    if (!ship || !ship->IsDestroyed()) return;
    if (_indicatorRadius) _indicatorRadius->SetActive(false);
    // Restores the intact crystals of the last search, whether or not a laser had touched them.
    for (const auto& ref : _crystals) {
        Crystal* crystal = ref.Get();
        // A crystal that broke since the search waits for its spawner; it is not brought back.
        if (crystal && !crystal->IsDestroyed()) crystal->Restore();
    }
}

// References whose crystal no longer exists are left out, so the result can be shorter than the
// stored list.
std::vector<Crystal*> CrystalMining::CrystalsInRange() const {
    std::vector<Crystal*> out;
    for (const auto& ref : _crystals)
        if (ref) out.push_back(ref.Get());
    return out;
}

} // namespace game
