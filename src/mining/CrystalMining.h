// CrystalMining: the ship's mining rig, on a child of the player's ship. Every 0.1 s it lists
// the intact crystals within its radius (horizontal distance, nearest first); each frame it
// points up to `_numberOfLasers` of its 20 beam slots at the nearest free ones
// (`_numberOfLasersConcurrent` per crystal), wears them down, and loads each broken crystal's
// cargo (units and currency value) into the hold until it is full. The sell station turns the
// hold into currency (Sell); the ship empties it at respawn (Reset). Beams are replayed from
// the rig's own firing time each frame, so they do not depend on the clock.
#pragma once

#include "mining/Laser.h"
#include "platform/content/FieldBuilder.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/ObjectRef.h"

#include <vector>

namespace platform {
class Image;
class ParticleSystem;
class Text;
} // namespace platform

namespace game {

class Crystal;
class FeedbackContinuingSO;
class FeedbackSingleSO;
class PlayerController;
class ShipSwitch;
class UpgradeParameterF;
class UpgradeParameterI;

class CrystalMining : public platform::Component {
public:
    static constexpr int LaserSlots = 20;
    static constexpr float CrystalDetectionInterval = 0.1f; // seconds between distance searches
    static constexpr float FullBar = 0.99f;                 // bar fill shown as a full hold

    static void Bind(platform::FieldBuilder<CrystalMining>& b);

    /// Pays the cargo value into the wallet, reports the sale and empties the hold.
    void Sell();
    /// Empties the hold without paying (the ship was destroyed).
    void Reset();

    float PowerMultiplier() const { return _powerMultiplier; }
    /// Durability one laser wears off a crystal per second, the mining power bonus included.
    float WearRate() const;
    void SetPowerMultiplier(float m) { _powerMultiplier = m; }
    float CapacityMultiplier() const { return _capacityMultiplier; }
    void SetCapacityMultiplier(float m) { _capacityMultiplier = m; }
    /// Hold capacity in cargo units: the capacity upgrade times CapacityMultiplier.
    float MaxCapacity() const;
    float CurrentCapacity() const { return _currentCapacity; }
    int ReceivedCurrency() const { return _receivedCurrency; }
    bool Active() const { return _active; }
    void SetActive(bool active) { _active = active; }

    const std::vector<Laser>& Lasers() const { return _lasers; }
    /// The intact crystals in range found by the last search, nearest first.
    std::vector<Crystal*> CrystalsInRange() const;
    /// Fill of the hold bar (0..1) as last shown.
    float IndicatorFill() const { return _indicatorFill; }

    void OnCreate() override;
    void OnUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    float Radius() const;
    int NumberOfLasers() const;
    void ReadDevelopmentKey();
    void SearchCrystals(float dt);
    void DetectCrystals();
    void GatherCandidates(int lasers);
    void ReleaseLasers();
    void AimLasers(int lasers);
    void ShowWorkingSlots();
    void Mine(float dt);
    void ShowRadiusRing();
    void PlaceEmitters();
    void Harvest(Crystal& crystal);
    void DrawBeam(Laser& laser, Crystal& target);
    void RefreshHold();

    // editor-authored
    UpgradeParameterF* _miningSpeed = nullptr; // durability per second per laser
    UpgradeParameterF* _radius = nullptr;      // world units
    UpgradeParameterI* _numberOfLasers = nullptr;
    UpgradeParameterI* _numberOfLasersConcurrent = nullptr;
    UpgradeParameterF* _capacity = nullptr; // cargo units; its visual multiplier scales the text
    platform::ObjectRef<platform::Transform> _laser; // emitter of slot 0; copied for the others
    platform::ObjectRef<platform::ParticleSystem> _laserEffect;
    platform::ObjectRef<platform::ParticleSystem> _miningEffect;
    // A child per ship model with its points.
    platform::ObjectRef<platform::Transform> _laserPointsParent;
    platform::ObjectRef<ShipSwitch> _shipSwitch;
    platform::ObjectRef<platform::Image> _indicator;
    platform::ObjectRef<platform::SceneObject> _textFull;
    platform::ObjectRef<platform::Text> _textIndicator;
    platform::ObjectRef<platform::Text> _textCurrency;
    float _laserDistanceMultiplier = 0.1f; // beam particle lifetime (s) per unit of beam length
    float _startAlpha = 0.05f;             // particle age (s) when it has faded in
    float _endAlpha = 0.2f;                // particle age (s) when it starts to fade out
    float _indicatorLerp = 5;              // per second, rise of the hold bar
    platform::ObjectRef<platform::SceneObject> _indicatorRadius;
    FeedbackContinuingSO* _feedbackMining = nullptr;
    FeedbackSingleSO* _feedbackMiningStart = nullptr;
    FeedbackSingleSO* _feedbackSell = nullptr;
    FeedbackSingleSO* _feedbackCapacityFull = nullptr;
    bool _developmentSwitch = true; // key W flips mining on and off

    // run-time
    std::vector<Laser> _lasers;
    bool _active = true;
    int _receivedCurrency = 0;
    float _currentCapacity = 0;
    float _laserTime = 0; // seconds slot 0 has fired without a break
    float _indicatorFill = 0;
    platform::ObjectRef<PlayerController> _playerController;
    std::vector<platform::ObjectRef<Crystal>> _crystals;
    float _crystalDetectionTime = 0;
    float _powerMultiplier = 1;
    float _capacityMultiplier = 1;
    std::vector<Crystal*> _candidates; // reused each frame
    std::vector<Crystal*> _kept;
    platform::Subscription _shipUpdated;
};

} // namespace game
