/*
 * Hands the type registry one entry for each component class of the player's ship, pairing the
 * class as a template argument with a name string. The calls are independent statements that keep
 * no state here, and none uses the result of another.
 */
#include "player/PlayerTypes.h"

#include "platform/content/TypeRegistry.h"
#include "player/AttackController.h"
#include "player/AttackControllerLaser.h"
#include "player/Booster.h"
#include "player/CameraFollow.h"
#include "player/CameraMultiplier.h"
#include "player/IndicatorLowHealth.h"
#include "player/PlayerController.h"
#include "player/PlayerHealingRadius.h"
#include "player/PlayerHealthVignette.h"
#include "player/ProjectileController.h"
#include "player/RotateObject.h"
#include "player/ShipRadius.h"
#include "player/ShipRotation.h"
#include "player/ShipSwitch.h"
#include "player/SkinKey.h"
#include "player/SpawnPoint.h"
#include "player/WeaponList.h"
#include "player/WeaponsController.h"
#include "player/WeaponsKey.h"

namespace game {

// The name is a plain literal that the compiler does not check against the class, so renaming a
// class leaves its registered name as it was. A new component needs its own line here as well as
// its include above.
void RegisterPlayerTypes(platform::TypeRegistry& r) {
    r.Component<PlayerController>("PlayerController");
    r.Component<AttackController>("AttackController");
    r.Component<AttackControllerLaser>("AttackControllerLaser");
    r.Component<ProjectileController>("ProjectileController");
    r.Component<WeaponsController>("WeaponsController");
    r.Component<WeaponsKey>("WeaponsKey");
    r.Component<ShipSwitch>("ShipSwitch");
    r.Component<ShipRadius>("ShipRadius");
    r.Component<PlayerHealingRadius>("PlayerHealingRadius");
    r.Component<PlayerHealthVignette>("PlayerHealthVignette");
    r.Component<IndicatorLowHealth>("IndicatorLowHealth");
    r.Component<SpawnPoint>("SpawnPoint");
    r.Component<CameraFollow>("CameraFollow");
    r.Component<CameraMultiplier>("CameraMultiplier");
    r.Component<ShipRotation>("ShipRotation");
    r.Component<Booster>("Booster");
    r.Component<RotateObject>("RotateObject");
    r.Component<SkinKey>("SkinKey");
}

} // namespace game
