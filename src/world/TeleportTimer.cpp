#include "world/TeleportTimer.h"

#include "platform/content/SceneManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/store/KeyValueStore.h"
#include "world/LevelConfig.h"

#include <string>

namespace game {

platform::InstanceSlot<TeleportTimer> TeleportTimer::_instance;
platform::StaticEvent<TeleportTimer> TeleportTimer::EnergyChanged;

void TeleportTimer::Bind(platform::FieldBuilder<TeleportTimer>& b) {
    b.Field("_requiredEnergy", &TeleportTimer::_requiredEnergy)
        .Field("_maxEnergy", &TeleportTimer::_maxEnergy)
        .Field("_timer", &TeleportTimer::_timer)
        .Field("_levelConfig", &TeleportTimer::_levelConfig);
}

void TeleportTimer::OnCreate() {
    if (_instance.Get() && _instance.Get() != this) {
        // The keeper of an earlier scene goes on; this copy came with a reloaded main scene.
        GetEngine().Destroy(Object());
        return;
    }
    _instance.Set(this);
    Object().SetParent(nullptr);
    Object().SetKeepAcrossLoads(true);
    platform::KeyValueStore& store = platform::StoreOf(GetEngine());
    _currentTime = store.GetFloat(TimerKey, _timer);
    _currentEnergy = store.GetInt(EnergyKey, _maxEnergy);
    // A countdown at or below 0 would never run again (regeneration stops for good), one above
    // the full time would stretch the wait: both start a fresh countdown. Energy below 0 reads 0.
    if (!(_currentTime > 0 && _currentTime <= _timer)) _currentTime = _timer;
    if (_currentEnergy < 0) _currentEnergy = 0;
    StartRoutine(PeriodicSave());
}

void TeleportTimer::OnDestroy() {
    _instance.ClearIf(this);
}

platform::Routine TeleportTimer::PeriodicSave() {
    for (;;) {
        co_await platform::WaitSeconds{SaveInterval};
        platform::StoreOf(GetEngine()).SetFloat(TimerKey, _currentTime);
    }
}

void TeleportTimer::OnUpdate() {
    if (_currentTime <= 0 || _currentEnergy >= _maxEnergy) return;
    _currentTime -= GetEngine().GetTime().DeltaTime();
    if (_currentTime > 0) return;
    SetEnergy(_currentEnergy + 1);
    _currentTime = _timer;
    platform::StoreOf(GetEngine()).SetFloat(TimerKey, _timer);
}

void TeleportTimer::SetEnergy(int energy) {
    _currentEnergy = energy;
    platform::StoreOf(GetEngine()).SetInt(EnergyKey, _currentEnergy);
    EnergyChanged.Raise();
}

bool TeleportTimer::TryActivate() {
    if (_currentEnergy < _requiredEnergy) return false;
    SetEnergy(_currentEnergy - _requiredEnergy);
    Activate();
    return true;
}

void TeleportTimer::Activate() {
    if (!_levelConfig) {
        platform::Log::Warn("teleport", "{}: no level config set", Name());
        return;
    }
    const std::string scene = _levelConfig->GetSceneName(platform::StoreOf(GetEngine()));
    if (scene.empty()) return; // no level left; GetSceneName has warned
    if (auto* scenes = GetEngine().GetModule<platform::SceneManager>()) scenes->LoadScene(scene);
}

} // namespace game
