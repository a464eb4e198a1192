// Tutorial: the first-play lesson of a fresh install, in the start scene. It leads the player
// through moving the ship, mining its one crystal, selling the cargo, buying an upgrade, flying
// through the gate, destroying the enemy behind it and flying into the teleport: a screen arrow
// points at the current target, one instruction text shows at a time and two hands point at the
// shop's open button and inside its panel. While it plays, the main scene is built in the
// background; at the teleport the ship stops, flies off along +x and shrinks, and the main scene
// is let in. The step reached is never stored: an interrupted lesson starts again from the
// beginning with the game's progress cleared (the player's settings and the once-per-install A/B
// draw, KeptKeys, stay). Once finished ("Tutorial" = 1) later starts go straight on to the
// main scene, and so do profiles that played the main game before the tutorial existed.
//
// The component starts in the Reset phase, before the scene's start-up component: it clears the
// store when created, and start-up then restores the wallets and upgrade levels from the cleared
// store.
#pragma once

#include "platform/content/FieldBuilder.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/ObjectRef.h"
#include "platform/math/Curve.h"
#include "platform/math/Types.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {
class Camera;
class KeyValueStore;
class RectTransform;
class SceneLoad;
} // namespace platform

namespace game {

class Crystal;
class EnemyController;
class FeedbackSingleSO;
class Gate;
class PlayerController;
class Upgrades;

class Tutorial : public platform::Component {
public:
    static void Bind(platform::FieldBuilder<Tutorial>& b);

    static constexpr const char* StoreKey = "Tutorial";

    /// Stored keys an unfinished lesson's fresh start leaves alone: the settings pop-up's
    /// choices, the map switch and the once-per-install A/B draw. A new setting adds its key.
    static const std::vector<std::string>& KeptKeys();
    /// Deletes every stored key except KeptKeys.
    static void ClearProgressKeepingSettings(platform::KeyValueStore& store);
    /// Build index of the main scene.
    static constexpr int MainSceneIndex = 1;
    /// Below this speed (world units per second) the ship counts as not yet steered.
    static constexpr float SteeringThreshold = 0.2f;

    /// The lesson's steps in the order a player meets them.
    enum class Step { Move, Mine, Sell, Shop, Enemy, Teleport, Completed };
    static const char* StepName(Step step);
    /// The step the player is on now.
    Step CurrentStep() const;

    /// What the instruction shown depends on.
    struct Situation {
        bool crystalDestroyed = false;
        bool crystalMined = false; // a laser holds the crystal
        float shipSpeed = 0;       // world units per second
        bool upgradeBought = false;
        bool enemyDead = false;
        bool gateOpen = false;
        bool enemyAttacking = false;
        bool shopOpen = false; // the shop's panel is open
    };
    /// Index of the instruction text for a situation; -1 for none.
    static int InstructionFor(const Situation& s);
    /// Index of the instruction text that shows now; -1 for none.
    int TextIndex() const;
    /// What the arrow points at; null for nothing.
    platform::SceneObject* Target() const { return _target.Get(); }
    bool Completed() const { return _completed; }
    /// Finished in an earlier run: the main scene was asked for at once and nothing else runs.
    bool Skipped() const { return _skipped; }
    bool UpgradeBought() const { return _upgradeBought; }
    /// The background load of the main scene (null before the first run or after a skip).
    const platform::SceneLoad* MainSceneLoad() const { return _scene.get(); }

    /// Size factor of the arrow at a horizontal distance to the target.
    float ArrowScale(float distance) const;

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    bool CrystalDestroyed() const;
    bool EnemyDead() const;
    bool EnemyAttacking() const;
    void ShowText(int index);
    void PlaceArrow(PlayerController& ship);
    void UpdatePointers(bool crystalDestroyed);
    void Complete(PlayerController& ship);
    void FlyOff(PlayerController& ship, float dt);
    void Report(const char* event) const;
    void SetTarget(platform::SceneObject* target) { _target.Set(target); }

    platform::ObjectRef<platform::RectTransform> _arrow;
    float _minDistance = 3;         // world units: the arrow has no size at this distance
    float _maxDistance = 12;        // world units: full size from here on
    float _minDistanceTeleport = 2; // world units from the teleport that end the lesson
    platform::ObjectRef<Gate> _gate;
    platform::ObjectRef<Crystal> _crystal;
    platform::ObjectRef<platform::SceneObject> _targetBeacon; // the sell station
    platform::ObjectRef<EnemyController> _targetEnemy;
    platform::ObjectRef<platform::SceneObject> _targetTeleport;
    platform::ObjectRef<Upgrades> _upgrades;
    platform::ObjectRef<platform::SceneObject> _pointer;  // hand at the shop's open button
    platform::ObjectRef<platform::SceneObject> _pointer1; // hand inside the open panel
    std::vector<platform::ObjectRef<platform::SceneObject>> _texts; // instructions 0..4
    float _loadSceneDelay = 2; // seconds from completion until the main scene is let in
    platform::ObjectRef<platform::SceneObject> _warpEffect;
    std::vector<platform::ObjectRef<platform::SceneObject>> _teleportElements;
    float _shipMovementDelay = 0.5f; // seconds from completion until the ship flies off
    float _shipSpeed = 10;           // world units per second
    float _durationFadeOut = 1;      // seconds of the ship's shrinking
    platform::Curve _fadeOutCurve = platform::Curve::Linear(0, 0, 1, 1); // shrink profile
    FeedbackSingleSO* _feedbackTeleport = nullptr;

    std::shared_ptr<platform::SceneLoad> _scene;
    platform::ObjectRef<platform::Camera> _camera;
    platform::ObjectRef<platform::SceneObject> _target;
    bool _skipped = false; // finished before: the main scene was asked for at once
    bool _upgradeBought = false;
    bool _completed = false;
    bool _steered = false; // the ship has been steered once
    float _startDurationFadeOut = 1;
    platform::Vec3 _startShipScale{1, 1, 1};
    std::vector<platform::Subscription> _subscriptions;
};

} // namespace game
