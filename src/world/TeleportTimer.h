// TeleportTimer: the energy keeper of the level portal, one per run of the app. The first one
// created becomes Instance, leaves its parent and is kept across scene loads; any later copy (a
// main scene loaded again) removes itself. Energy starts at the maximum on a first run and is
// stored under "TeleportEnergy"; while it is below the maximum a countdown of `_timer` seconds
// adds one unit each time it runs out. The countdown is stored under "TeleportTimer" every five
// seconds and whenever a unit arrives, so a restart resumes it (up to five seconds repeated;
// time spent closed is not caught up). TryActivate spends `_requiredEnergy` and loads the next
// portal level's scene; Activate loads it without spending (the advert entry).
#pragma once

#include "platform/content/FieldBuilder.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/ObjectRef.h"

namespace game {

class LevelConfig;

class TeleportTimer : public platform::Component {
public:
    static void Bind(platform::FieldBuilder<TeleportTimer>& b);

    static constexpr const char* EnergyKey = "TeleportEnergy";
    static constexpr const char* TimerKey = "TeleportTimer";
    static constexpr float SaveInterval = 5; // game seconds between saves of the countdown

    /// The energy keeper of the run; null before one is created.
    static TeleportTimer* Instance() { return _instance.Get(); }

    /// Raised whenever the current energy changes.
    static platform::StaticEvent<TeleportTimer> EnergyChanged;

    int CurrentEnergy() const { return _currentEnergy; }
    int MaxEnergy() const { return _maxEnergy; }
    int RequiredEnergy() const { return _requiredEnergy; }
    /// Seconds left until the next energy unit.
    float CurrentTime() const { return _currentTime; }
    /// Regeneration time of one unit, seconds.
    float Timer() const { return _timer; }

    /// Spends the required energy and loads the next portal level; false (nothing changed)
    /// when there is not enough energy.
    bool TryActivate();
    /// Loads the scene of the next portal level.
    void Activate();

    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    platform::Routine PeriodicSave();
    void SetEnergy(int energy);

    static platform::InstanceSlot<TeleportTimer> _instance;

    int _requiredEnergy = 1;             // units spent per entry
    int _maxEnergy = 3;                  // cap, and the energy of a first run
    float _timer = 600;                  // seconds to regenerate one unit
    LevelConfig* _levelConfig = nullptr; // names the scene to load
    float _currentTime = 0;              // seconds left until the next unit
    int _currentEnergy = 0;
};

} // namespace game
