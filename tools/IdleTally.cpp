/*
 * Sums income from drones and production buildings as their events arrive, and notes in Observe
 * when the first drone was found and first paid. Observe sets the flag that gates the event
 * handlers, so it has to run before they count. ToJson combines the sums with the caller's total
 * to give the shares.
 */
#include "IdleTally.h"

#include "mining/CrystalCollector.h"
#include "mining/CurrencyProductionBuilding.h"
#include "platform/core/Engine.h"

namespace tools {

namespace {

double Share(long long part, long long whole) {
    // With nothing earned the share is 0, which avoids a division by zero; 50 of 200 gives 0.25.
    return whole > 0 ? static_cast<double>(part) / static_cast<double>(whole) : 0.0;
}

} // namespace

IdleTally::IdleTally() {
    _dronePaid = game::CrystalCollector::OnCrystalCollected.Subscribe(
        [this](game::CrystalCollector&, int amount) {
            if (!_counting) return;
            _droneIncome += amount;
            ++_droneCrystals;
        });
    _collected = game::CurrencyProductionBuilding::OnCollected.Subscribe(
        [this](game::CurrencyProductionBuilding&, int amount) {
            if (!_counting) return;
            _buildingIncome += amount;
            ++_collections;
        });
}

void IdleTally::Observe(platform::Engine& engine, double now, bool counting) {
    _counting = counting;
    if (counting && !_firstDrone && engine.FindObjectOfType<game::CrystalCollector>())
        _firstDrone = now;
    // The payment event carries no time, so this is the time of the first Observe after it.
    if (counting && !_firstDronePaid && _droneIncome > 0) _firstDronePaid = now;
}

nlohmann::json IdleTally::ToJson(platform::Engine& engine, long long earned) const {
    return {
        {"drones", engine.FindObjectsOfType<game::CrystalCollector>().size()},
        {"firstDrone", _firstDrone ? nlohmann::json(*_firstDrone) : nlohmann::json(nullptr)},
        {"firstDronePaid",
         _firstDronePaid ? nlohmann::json(*_firstDronePaid) : nlohmann::json(nullptr)},
        {"droneIncome", _droneIncome},
        {"droneCrystals", _droneCrystals},
        {"droneShare", Share(_droneIncome, earned)},
        {"buildingIncome", _buildingIncome},
        {"buildingCollections", _collections},
        {"buildingShare", Share(_buildingIncome, earned)},
    };
}

} // namespace tools
