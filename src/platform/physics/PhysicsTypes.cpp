/*
 * Ties each physics component class to the string name the type registry stores it under, so class
 * and name must stay paired.
 */
#include "platform/physics/PhysicsTypes.h"

#include "platform/content/TypeRegistry.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace platform {

void RegisterPhysicsTypes(TypeRegistry& r) {
    r.Component<Rigidbody>("Rigidbody");
    r.Component<SphereCollider>("SphereCollider");
    r.Component<BoxCollider>("BoxCollider");
}

} // namespace platform
