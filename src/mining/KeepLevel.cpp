#include "mining/KeepLevel.h"

#include "platform/core/Transform.h"

namespace game {

void KeepLevel::OnCreate() {
    _offset = GetTransform().LocalPosition();
}

void KeepLevel::OnLateUpdate() {
    platform::Transform& t = GetTransform();
    const platform::Transform* parent = t.Parent();
    if (!parent) return;
    // The wanted world pose is the parent's position plus the scaled offset, unturned. In the
    // parent's space that is the parent's turn and scale undone, computed from the parent's
    // cached world rotation and scale instead of inverting its matrix every frame.
    const platform::Quat unturn = glm::conjugate(parent->Rotation());
    const platform::Vec3 scale = parent->LossyScale();
    const platform::Vec3 local = unturn * (_offset * parent->LocalScale());
    const auto undo = [](float v, float s) { return s != 0 ? v / s : 0.0f; };
    t.SetLocalPosition({undo(local.x, scale.x), undo(local.y, scale.y), undo(local.z, scale.z)});
    t.SetLocalRotation(unturn);
}

} // namespace game
