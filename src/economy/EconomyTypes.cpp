/*
 * Ties each type name used in content to its C++ class in the registry passed in, components first
 * and data assets after them. The function keeps no state of its own.
 */
#include "economy/EconomyTypes.h"

#include "economy/AddCurrency.h"
#include "economy/CrystalCSVConverter.h"
#include "economy/CrystalData.h"
#include "economy/CurrencyText.h"
#include "economy/EnemyCSVConverter.h"
#include "economy/EnemyData.h"
#include "economy/Initialization.h"
#include "economy/TicketsText.h"
#include "economy/UpgradeParameterF.h"
#include "economy/UpgradeParameterFWeapon.h"
#include "economy/UpgradeParameterI.h"
#include "economy/UpgradeShip.h"
#include "economy/UpgradesCSVConverter.h"
#include "platform/content/TypeRegistry.h"

namespace game {

// The strings are the names content refers to, so renaming a class here without keeping its string
// would break the content that uses it.
void RegisterEconomyTypes(platform::TypeRegistry& r) {
    r.Component<Initialization>("Initialization");
    r.Component<AddCurrency>("AddCurrency");
    r.Component<CurrencyText>("CurrencyText");
    r.Component<TicketsText>("TicketsText");
    r.Asset<UpgradesCSVConverter>("UpgradesCSVConverter");
    // The table converters hold lists of pointers to the data assets, CrystalData here and
    // EnemyData for the enemy one, so both sides have an entry.
    r.Asset<CrystalCSVConverter>("CrystalCSVConverter");
    r.Asset<EnemyCSVConverter>("EnemyCSVConverter");
    r.Asset<CrystalData>("CrystalData");
    r.Asset<EnemyData>("EnemyData");
    r.Asset<UpgradeParameterF>("UpgradeParameterF");
    r.Asset<UpgradeParameterFWeapon>("UpgradeParameterFWeapon");
    r.Asset<UpgradeParameterI>("UpgradeParameterI");
    r.Asset<UpgradeShip>("UpgradeShip");
}

} // namespace game
