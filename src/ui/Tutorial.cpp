/*
 * Runs the lesson from two kinds of input: handlers subscribed in OnCreate, which move the arrow's
 * target and set flags, and the live state of crystal, shop, gate and enemy, which OnUpdate reads
 * each frame. No member holds the current step; CurrentStep and TextIndex work it out from those
 * flags and objects when asked. OnCreate has to come first, since it either sets _skipped, which
 * makes OnStart and OnUpdate return at once, or clears the store and subscribes. Complete sets
 * _completed, after which OnUpdate hands each frame to FlyOff, whose timers release the scene load
 * begun in OnStart.
 */
#include "ui/Tutorial.h"

#include "combat/EnemyAttack.h"
#include "combat/EnemyController.h"
#include "economy/Currency.h"
#include "economy/Upgrade.h"
#include "feedback/FeedbackSingleSO.h"
#include "mining/Crystal.h"
#include "platform/content/SceneLoad.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/math/Mathf.h"
#include "platform/render/Camera.h"
#include "platform/services/PublisherServices.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/RectTransform.h"
#include "player/PlayerController.h"
#include "services/Analytics.h"
#include "services/Publisher.h"
#include "ui/MiniMapSwitchButton.h"
#include "ui/Settings.h"
#include "ui/Upgrades.h"
#include "ui/UpgradesList.h"
#include "world/Gate.h"
#include "world/TeleportTimer.h"
#include "world/TeleportTutorialOut.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace game {

namespace math = platform::math;
using platform::Vec3;

namespace {

// Leaves height out, so a ship flying above or below its target still counts as near: (0, 5, 0)
// and (3, 0, 4) are 5 apart.
float FlatDistance(const Vec3& a, const Vec3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// Accepts null, so unset references need no check at the call sites, and calls SetActive only on a
// real change because OnUpdate comes through here every frame.
void SetShown(platform::SceneObject* o, bool shown) {
    if (o && o->ActiveSelf() != shown) o->SetActive(shown);
}

} // namespace

void Tutorial::Bind(platform::FieldBuilder<Tutorial>& b) {
    b.StartsIn(platform::StartPhase::Reset); // clears the store before start-up restores from it
    // _loadSceneDelay, _shipMovementDelay and _durationFadeOut are bound as settings but also
    // serve as countdowns: FlyOff lowers them in place, so after completion they no longer hold
    // the content's values.
    b.Field("_arrow", &Tutorial::_arrow)
        .Field("_minDistance", &Tutorial::_minDistance)
        .Field("_maxDistance", &Tutorial::_maxDistance)
        .Field("_minDistanceTeleport", &Tutorial::_minDistanceTeleport)
        .Field("_gate", &Tutorial::_gate)
        .Field("_crystal", &Tutorial::_crystal)
        .Field("_targetBeacon", &Tutorial::_targetBeacon)
        .Field("_targetEnemy", &Tutorial::_targetEnemy)
        .Field("_targetTeleport", &Tutorial::_targetTeleport)
        .Field("_upgrades", &Tutorial::_upgrades)
        .Field("_pointer", &Tutorial::_pointer)
        .Field("_pointer1", &Tutorial::_pointer1)
        .Field("_texts", &Tutorial::_texts)
        .Field("_loadSceneDelay", &Tutorial::_loadSceneDelay)
        .Field("_warpEffect", &Tutorial::_warpEffect)
        .Field("_teleportElements", &Tutorial::_teleportElements)
        .Field("_shipMovementDelay", &Tutorial::_shipMovementDelay)
        .Field("_shipSpeed", &Tutorial::_shipSpeed)
        .Field("_durationFadeOut", &Tutorial::_durationFadeOut)
        .Field("_fadeOutCurve", &Tutorial::_fadeOutCurve)
        .Field("_feedbackTeleport", &Tutorial::_feedbackTeleport);
}

const char* Tutorial::StepName(Step step) {
    switch (step) {
    case Step::Move:
        return "move";
    case Step::Mine:
        return "mine";
    case Step::Sell:
        return "sell";
    case Step::Shop:
        return "shop";
    case Step::Enemy:
        return "enemy";
    case Step::Teleport:
        return "teleport";
    case Step::Completed:
        return "completed";
    }
    // Reached only by a value outside the enumerators. The switch has no default, so a compiler
    // can warn when a new step lacks its name.
    return "?";
}

// Built once on first use and returned by reference. StoreKey is not in the list, so the clearing
// removes it as well.
const std::vector<std::string>& Tutorial::KeptKeys() {
    static const std::vector<std::string> keys = {
        Settings::AudioKey,
        Settings::VibrationKey,
        Settings::MusicVolumeKey,
        Settings::SoundVolumeKey,
        MiniMapSwitchButton::StoreKey,
        platform::PublisherServices::OnlyTicketsSampleKey,
    };
    return keys;
}

void Tutorial::ClearProgressKeepingSettings(platform::KeyValueStore& store) {
    // The store has no listing of its keys, so the kept ones are read out, everything is
    // deleted, and they are written back with their own type (a read with two different
    // defaults that answers the same holds that type).
    struct Kept {
        std::string key;
        std::optional<int> i;
        std::optional<float> f;
        std::string s;
    };
    std::vector<Kept> kept;
    for (const std::string& key : KeptKeys()) {
        // An absent key must stay absent: read below, it would fail both number tests and be
        // written back as an empty string.
        if (!store.HasKey(key)) continue;
        Kept k{key, std::nullopt, std::nullopt, {}};
        // The default gives the type away: a stored int 7 answers 7 to both reads, while differing
        // answers of 0 and 1 mean no int is held and the float test comes next.
        if (store.GetInt(key, 0) == store.GetInt(key, 1))
            k.i = store.GetInt(key, 0);
        else if (store.GetFloat(key, 0) == store.GetFloat(key, 1))
            k.f = store.GetFloat(key, 0);
        else
            k.s = store.GetString(key, "");
        kept.push_back(std::move(k));
    }
    store.DeleteAll();
    for (const Kept& k : kept) {
        // Tests whether the optional is filled, not its value, so a setting stored as 0 is still
        // written back as an int.
        if (k.i)
            store.SetInt(k.key, *k.i);
        else if (k.f)
            store.SetFloat(k.key, *k.f);
        else
            store.SetString(k.key, k.s);
    }
}

void Tutorial::OnCreate() {
    platform::KeyValueStore& store = platform::StoreOf(GetEngine());
    // A profile that has played the main game before the tutorial existed has its portal
    // countdown saved but no tutorial key: clearing it would wipe that player's progress.
    if (store.GetInt(StoreKey, 0) != 1 && store.HasKey(TeleportTimer::TimerKey)) {
        platform::Log::Info("tutorial", "progress from before the tutorial: it is skipped");
        // Writing the key here makes the next check take the skip path in this same start.
        store.SetInt(StoreKey, 1);
    }
    // Has to be decided before ClearProgressKeepingSettings runs below, as that would delete a
    // finished player's progress. Returning here also leaves the event handlers unsubscribed.
    if (store.GetInt(StoreKey, 0) == 1) {
        _skipped = true;
        if (auto* scenes = GetEngine().GetModule<platform::SceneManager>())
            scenes->LoadScene(MainSceneIndex);
        else
            platform::Log::Warn("tutorial", "{}: no scene manager to load the main scene", Name());
        return;
    }
    _camera.Set(platform::Camera::Main(GetEngine()));
    // FlyOff counts _durationFadeOut down, so the full length is kept apart to work out the
    // remaining fraction.
    _startDurationFadeOut = _durationFadeOut;
    ClearProgressKeepingSettings(store);

    _subscriptions.push_back(Crystal::OnDestroyed.Subscribe([this](Crystal&) {
        SetTarget(_targetBeacon.Get());
        Report("Tutorial_CrystalDestroyed");
    }));
    _subscriptions.push_back(Currency::OnChanged.Subscribe([this] {
        // Currency can still change after the enemy is dead; without this return the arrow would
        // be pulled away from the teleport.
        if (EnemyDead()) return;
        // The arrow goes on to the shop, which may well be off screen, until its panel opens.
        Upgrades* shop = _upgrades.Get();
        SetTarget(shop && !_upgradeBought ? &shop->Object() : nullptr);
        // Shop access was shut at the end of OnCreate. CurrentStep reads this permission as the
        // sign that the cargo has been sold.
        if (shop) shop->SetCanOpen(true);
        Report("Tutorial_CrystalSold");
    }));
    // Only this handler aims the arrow at the teleport, and OnUpdate ends the lesson only while
    // the arrow is aimed there.
    _subscriptions.push_back(EnemyController::OnDestroyedStatic.Subscribe([this](EnemyController&) {
        SetTarget(_targetTeleport.Get());
        for (auto& o : _teleportElements)
            SetShown(o.Get(), true);
        Report("Tutorial_EnemyDestroyed");
    }));
    if (auto* shop = _upgrades.Get())
        if (auto* list = shop->GetUpgradesList())
            for (Upgrade* upgrade : list->Upgrades())
                if (upgrade)
                    _subscriptions.push_back(upgrade->OnBought.Subscribe([this] {
                        // Set by the first purchase of any listed upgrade and never taken back. It
                        // lets OnUpdate open the gate once the panel is closed.
                        _upgradeBought = true;
                        Report("Tutorial_UpgradeBought");
                    }));

    if (auto* crystal = _crystal.Get()) SetTarget(&crystal->Object());
    SetShown(_pointer.Get(), false);
    if (auto* shop = _upgrades.Get()) shop->SetCanOpen(false);
}

void Tutorial::OnStart() {
    if (_skipped) return;
    // Loaded with activation held back, so the scene can be built during play without replacing
    // the lesson; FlyOff lets it in.
    if (auto* scenes = GetEngine().GetModule<platform::SceneManager>())
        _scene = scenes->LoadSceneAsync(scenes->NameAt(MainSceneIndex), false);
    Publisher::OnGameStarted(0);
}

void Tutorial::OnDestroy() {
    // The handlers capture this and listen to static events that outlive the component, so they
    // must go with it.
    _subscriptions.clear();
}

void Tutorial::Report(const char* event) const {
    Analytics::NewDesignEvent(event);
    Analytics::NewAppEvent(event);
}

// A missing crystal counts as destroyed. A false answer therefore also promises that _crystal is
// not null, which TextIndex and CurrentStep rely on when they call Collector.
bool Tutorial::CrystalDestroyed() const {
    const Crystal* crystal = _crystal.Get();
    return !crystal || crystal->IsDestroyed();
}

bool Tutorial::EnemyDead() const {
    const EnemyController* enemy = _targetEnemy.Get();
    return !enemy || enemy->Health() <= 0;
}

bool Tutorial::EnemyAttacking() const {
    const EnemyController* enemy = _targetEnemy.Get();
    const EnemyAttack* attack = enemy ? enemy->Attack() : nullptr;
    return attack && attack->Active();
}

// The checks run from the earliest stage to the latest, so their order matters. A usual lesson
// gives 0 while still, 1 once steering, -1 while mining, 2 until the shop opens, -1 in the panel,
// 5 after buying, 3 with the gate open and 4 when the enemy is dead.
int Tutorial::InstructionFor(const Situation& s) {
    if (!s.crystalDestroyed) {
        if (s.crystalMined) return -1;
        return s.shipSpeed < SteeringThreshold ? 0 : 1;
    }
    // While the panel is open the hands point inside it, and the sell-and-shop text would lie
    // over the panel; once something is bought, the player is told to close it.
    if (!s.upgradeBought) return s.shopOpen ? -1 : 2;
    if (s.shopOpen) return 5;
    if (s.enemyDead) return 4;
    if (s.gateOpen && !s.enemyAttacking) return 3;
    return -1;
}

int Tutorial::TextIndex() const {
    Situation s;
    s.crystalDestroyed = CrystalDestroyed();
    s.crystalMined = !s.crystalDestroyed && _crystal->Collector() != nullptr;
    // With no ship the speed keeps its default of 0, which reads as not yet steered.
    if (const PlayerController* ship = PlayerController::Instance())
        s.shipSpeed = math::Magnitude(ship->Direction());
    s.upgradeBought = _upgradeBought;
    s.enemyDead = EnemyDead();
    const Gate* gate = _gate.Get();
    s.gateOpen = gate && gate->Active();
    s.enemyAttacking = EnemyAttacking();
    const Upgrades* shop = _upgrades.Get();
    s.shopOpen = shop && shop->Active();
    return InstructionFor(s);
}

// Tests the latest stage first. Until an upgrade is bought, a dead enemy does not advance the
// step.
Tutorial::Step Tutorial::CurrentStep() const {
    if (_completed) return Step::Completed;
    if (_upgradeBought) return EnemyDead() ? Step::Teleport : Step::Enemy;
    if (CrystalDestroyed()) {
        const Upgrades* shop = _upgrades.Get();
        return shop && shop->CanOpen() ? Step::Shop : Step::Sell;
    }
    // _steered stays set once the ship has moved, so stopping again does not bring the step back
    // to Move, although the instruction text does return to 0.
    return _steered || _crystal->Collector() ? Step::Mine : Step::Move;
}

// Grows linearly between the two distances: with 3 and 12, a distance of 7.5 gives 4.5 / 9 = 0.5.
// Equal or reversed limits would divide by zero or flip the ramp, so they become a plain on/off
// switch at _maxDistance.
float Tutorial::ArrowScale(float distance) const {
    const float span = _maxDistance - _minDistance;
    if (span <= 0) return distance >= _maxDistance ? 1.0f : 0.0f;
    return math::Clamp01((distance - _minDistance) / span);
}

// Shows at most one text; an index that matches no entry, such as -1, hides them all.
void Tutorial::ShowText(int index) {
    for (size_t i = 0; i < _texts.size(); ++i)
        SetShown(_texts[i].Get(), static_cast<int>(i) == index);
}

void Tutorial::PlaceArrow(PlayerController& ship) {
    platform::RectTransform* arrow = _arrow.Get();
    if (!arrow) return;
    platform::SceneObject* target = _target.Get();
    SetShown(&arrow->Object(), target != nullptr);
    if (!target) return;
    // Looks the main camera up again when OnCreate found none or the reference has since gone
    // empty.
    if (!_camera) _camera.Set(platform::Camera::Main(GetEngine()));
    const platform::Camera* camera = _camera.Get();
    if (!camera) return;
    const Vec3 at = target->GetTransform().Position();
    const Vec3 v = camera->WorldToViewportPoint(at);
    // Clamping holds the arrow at the screen edge for a target out of view, while the angle below
    // uses the unclamped point. For v = (1.4, 0.5) the anchor is (1, 0.5), dx is 1.8, dy is 0 and
    // the angle is -90, which turns up to the right.
    const platform::Vec2 anchor{math::Clamp01(v.x), math::Clamp01(v.y)};
    arrow->SetAnchors(anchor, anchor);
    // Turns the arrow's up direction toward the target as seen from the screen centre.
    const float dx = 2 * v.x - 1, dy = 2 * v.y - 1;
    const float angle = (dx == 0 && dy == 0) ? 0.0f : math::Rad2Deg * std::atan2(-dx, dy);
    auto& t = arrow->GetTransform();
    t.SetLocalRotation(math::AngleAxis(angle, {0, 0, 1}));
    const float scale = ArrowScale(FlatDistance(ship.GetTransform().Position(), at));
    t.SetLocalScale({scale, scale, scale});
}

void Tutorial::UpdatePointers(bool crystalDestroyed) {
    const Upgrades* shop = _upgrades.Get();
    const bool open = shop && shop->Active();
    // This hand needs the panel closed and the other needs it open, so they never show together.
    // Both stop for good at the first purchase.
    SetShown(_pointer.Get(), shop && !open && shop->InArea() && crystalDestroyed &&
                                 !_upgradeBought && shop->CanOpen());
    SetShown(_pointer1.Get(), open && !_upgradeBought);
}

void Tutorial::OnUpdate() {
    if (_skipped) return;
    PlayerController* ship = PlayerController::Instance();
    // Returning here keeps the target, text and gate logic from running again after the end, and
    // Complete from being called twice.
    if (_completed) {
        if (ship) FlyOff(*ship, GetEngine().GetTime().DeltaTime());
        if (auto* arrow = _arrow.Get()) SetShown(&arrow->Object(), false);
        return;
    }
    if (ship && math::Magnitude(ship->Direction()) >= SteeringThreshold) _steered = true;

    const bool crystalDestroyed = CrystalDestroyed();
    ShowText(TextIndex());
    if (ship) PlaceArrow(*ship);
    // The arrow gives way once the enemy attacks; the enemy's destruction later aims it at the
    // teleport.
    if (_targetEnemy && _target.Get() == &_targetEnemy->Object() && EnemyAttacking())
        SetTarget(nullptr);
    UpdatePointers(crystalDestroyed);

    Upgrades* shop = _upgrades.Get();
    if (shop && _target.Get() == &shop->Object() && shop->Active()) SetTarget(nullptr);
    Gate* gate = _gate.Get();
    // Waits for the panel to close. Once the gate reports active this block stops running, so it
    // cannot aim the arrow back at an enemy whose attack has just cleared it.
    if (_upgradeBought && !(shop && shop->Active()) && gate && !gate->Active()) {
        if (_targetEnemy) SetTarget(&_targetEnemy->Object());
        gate->Open(false);
    }

    platform::SceneObject* teleport = _targetTeleport.Get();
    // Being near the teleport is not enough: the arrow must already point there, so crossing the
    // spot earlier does not end the lesson.
    if (ship && teleport && _target.Get() == teleport &&
        FlatDistance(ship->GetTransform().Position(), teleport->GetTransform().Position()) <
            _minDistanceTeleport)
        Complete(*ship);
}

void Tutorial::Complete(PlayerController& ship) {
    SetTarget(nullptr);
    _completed = true;
    TeleportTutorialOut::SetShowTutorialTeleport(true);
    // Stored before the fly-off rather than after it, so a start following a quit during the
    // animation already finds the lesson finished.
    platform::StoreOf(GetEngine()).SetInt(StoreKey, 1);
    Publisher::OnGameFinished(true, 0);
    Report("Tutorial_Completed");
    ship.Stop(true);
    ship.SetStop(true);
    // Taken before FlyOff begins to overwrite the scale, as the shrinking is always computed from
    // this starting size.
    _startShipScale = ship.GetTransform().LocalScale();
    SetShown(_warpEffect.Get(), true);
    if (_feedbackTeleport) _feedbackTeleport->Play(&ship.GetTransform());
    ShowText(-1);
    if (auto* arrow = _arrow.Get()) SetShown(&arrow->Object(), false);
    SetShown(_pointer.Get(), false);
    SetShown(_pointer1.Get(), false);
}

void Tutorial::FlyOff(PlayerController& ship, float dt) {
    if (_shipMovementDelay <= 0) {
        _durationFadeOut -= dt;
        ship.Move({1, 0, 0}, _shipSpeed * dt);
        // Runs from 1 down to 0, so the curve is read backwards: 0.25 s into a 1 s fade t is 0.75,
        // and the default linear curve gives k = 0.75. A duration of 0 gives t = 0 without
        // dividing.
        const float t = _startDurationFadeOut > 0 ? _durationFadeOut / _startDurationFadeOut : 0;
        const float k = math::Clamp01(_fadeOutCurve.Evaluate(t));
        ship.GetTransform().SetLocalScale(
            math::Lerp(Vec3{0.01f, 0.01f, 0.01f}, _startShipScale, k));
    }
    _shipMovementDelay -= dt;
    _loadSceneDelay -= dt;
    if (_loadSceneDelay <= 0 && _scene) _scene->AllowActivation(true);
}

} // namespace game
