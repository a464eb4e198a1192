// PhysicsTypes: registers the physics components (Rigidbody, SphereCollider, BoxCollider) for
// content under their class names.
#pragma once

namespace platform {

void RegisterPhysicsTypes();

} // namespace platform
