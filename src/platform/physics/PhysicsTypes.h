// PhysicsTypes: registers the physics components (Rigidbody, SphereCollider, BoxCollider, and
// the effects kit's HomingMissile, which flies by its body) for content under their class names.
#pragma once

namespace platform {

class TypeRegistry;

void RegisterPhysicsTypes(TypeRegistry& registry);

} // namespace platform
