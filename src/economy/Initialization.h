// Initialization: the start-up component of every game scene. When created it starts the
// game-analytics service, binds the analytics and publisher gateways to its engine's services,
// restores both wallets from its engine's store (binding them to it), loads the upgrade, enemy and
// crystal tables in that order (the upgrades restore their levels from the same store) and empties
// the list of live crystals. It starts in the Setup phase, so a scene load creates it before every
// component that reads the wallets, the tables, the crystal list or sends analytics.
//
// A missing or malformed table stops the start-up: the message (file, row, column, cause) is
// logged as one error line and Failed is raised; the app treats that as fatal (exit code 2).
#pragma once

#include "economy/CrystalCSVConverter.h"
#include "economy/EnemyCSVConverter.h"
#include "economy/TableError.h"
#include "economy/UpgradesCSVConverter.h"
#include "platform/content/FieldBuilder.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Hook.h"

#include <optional>

namespace game {

class Initialization : public platform::Component {
public:
    static void Bind(platform::FieldBuilder<Initialization>& b) {
        b.StartsIn(platform::StartPhase::Setup).Calls(ResetCrystalList);
        b.Field("_upgrades", &Initialization::_upgrades)
            .Field("_enemyCSVConverter", &Initialization::_enemyCSVConverter)
            .Field("_crystalCSVConverter", &Initialization::_crystalCSVConverter);
    }

    /// Raised with the error when a table stops the start-up.
    static platform::StaticEvent<Initialization, const TableError&> Failed;
    /// Empties the static list of live crystals; bound by the crystal code. Unbound, the step
    /// is skipped.
    static platform::Hook<void()> ResetCrystalList;

    /// The error that stopped this component's start-up, if any.
    const std::optional<TableError>& Error() const { return _error; }

    void OnCreate() override;

private:
    UpgradesCSVConverter* _upgrades = nullptr;
    EnemyCSVConverter* _enemyCSVConverter = nullptr;
    CrystalCSVConverter* _crystalCSVConverter = nullptr;
    std::optional<TableError> _error;
};

} // namespace game
