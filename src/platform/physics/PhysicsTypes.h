// PhysicsTypes: registers the physics components (Rigidbody, SphereCollider, BoxCollider) for
// content under their class names.
#pragma once

namespace platform {

class TypeRegistry;

void RegisterPhysicsTypes(TypeRegistry& registry);

} // namespace platform
