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
    const platform::Vec3 s = parent->LocalScale();
    t.SetPositionAndRotation(parent->Position() +
                                 platform::Vec3{_offset.x * s.x, _offset.y * s.y, _offset.z * s.z},
                             platform::Quat{1, 0, 0, 0});
}

} // namespace game
