/*
 * Ties the bonus component classes to the text names under which the type registry knows them, in
 * one function that does nothing else.
 */
#include "bonuses/BonusTypes.h"

#include "bonuses/BonusCapacity.h"
#include "bonuses/BonusCapacityIndicator.h"
#include "bonuses/BonusCurrency.h"
#include "bonuses/BonusGameObject.h"
#include "bonuses/BonusGameObjectCurrency.h"
#include "bonuses/BonusIncome.h"
#include "bonuses/BonusMiningPower.h"
#include "bonuses/BonusSpawner.h"
#include "bonuses/BonusSpawnerPoint.h"
#include "bonuses/BonusSpeed.h"
#include "platform/content/TypeRegistry.h"

namespace game {

void RegisterBonusesTypes(platform::TypeRegistry& r) {
    // The name is a separate string, so renaming a class in code leaves its registered name as it
    // was. A new bonus component needs a line of its own here.
    r.Component<BonusSpeed>("BonusSpeed");
    r.Component<BonusMiningPower>("BonusMiningPower");
    r.Component<BonusIncome>("BonusIncome");
    r.Component<BonusCapacity>("BonusCapacity");
    r.Component<BonusCurrency>("BonusCurrency");
    r.Component<BonusCapacityIndicator>("BonusCapacityIndicator");
    r.Component<BonusGameObject>("BonusGameObject");
    r.Component<BonusGameObjectCurrency>("BonusGameObjectCurrency");
    r.Component<BonusSpawner>("BonusSpawner");
    r.Component<BonusSpawnerPoint>("BonusSpawnerPoint");
}

} // namespace game
