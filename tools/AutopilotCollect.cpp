// The autopilot's production buildings: one on the way that holds a good part of its capacity
// is collected before the money is spent, by flying into its ring, which pays it out.
#include "Autopilot.h"

#include "AutopilotShared.h"
#include "mining/CurrencyProductionBuilding.h"
#include "platform/core/Engine.h"

#include <algorithm>

namespace tools {

using namespace pilot;

namespace {

// A building within this distance is "on the way" and worth the detour once it holds this share
// of its capacity (or this much, whichever is less).
constexpr float CollectDistance = 30;
constexpr float CollectShare = 0.3f;
constexpr float CollectAmount = 60;

} // namespace

Autopilot::Plan Autopilot::ChooseCollect(platform::Engine& engine, const Survey& s) const {
    for (game::CurrencyProductionBuilding* b :
         Within(engine.FindObjectsOfType<game::CurrencyProductionBuilding>(), s))
        if (Flat(PositionOf(b->Object()), s.at) <= CollectDistance &&
            b->CurrentCurrency() >= std::min(CollectAmount, CollectShare * b->Capacity()) &&
            b->CurrentCurrency() >= 1)
            return {Goal::Collect, &b->Object()};
    return {};
}

bool Autopilot::PursueCollect(const platform::Vec3& shipPosition) {
    auto* building = _target->GetComponent<game::CurrencyProductionBuilding>();
    if (!building || !building->IsRunning() || building->CurrentCurrency() < 1)
        return false; // collected
    _waypoint = PositionOf(*_target);
    _flying = Flat(_waypoint, shipPosition) > ArriveDistance;
    return true;
}

} // namespace tools
