// Transform: position, rotation and scale of a scene object, local to its parent, and the
// object hierarchy (parent and ordered children). Every SceneObject owns exactly one.
// World values are computed through the parent chain on demand.
#pragma once

#include "platform/math/Mathf.h"

#include <string_view>
#include <vector>

namespace platform {

class SceneObject;

class Transform {
public:
    explicit Transform(SceneObject& owner) : _owner(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& Object() const { return *_owner; }

    // local pose
    const Vec3& LocalPosition() const { return _localPosition; }
    void SetLocalPosition(const Vec3& p) { _localPosition = p; }
    const Quat& LocalRotation() const { return _localRotation; }
    void SetLocalRotation(const Quat& q) { _localRotation = glm::normalize(q); }
    const Vec3& LocalScale() const { return _localScale; }
    void SetLocalScale(const Vec3& s) { _localScale = s; }
    Vec3 LocalEulerAngles() const { return math::EulerAngles(_localRotation); }
    void SetLocalEulerAngles(const Vec3& e) { _localRotation = math::Euler(e); }

    // world pose
    Vec3 Position() const;
    void SetPosition(const Vec3& p);
    Quat Rotation() const;
    void SetRotation(const Quat& q);
    Vec3 EulerAngles() const { return math::EulerAngles(Rotation()); }
    void SetEulerAngles(const Vec3& e) { SetRotation(math::Euler(e)); }
    Vec3 LossyScale() const;
    void SetPositionAndRotation(const Vec3& p, const Quat& q) {
        SetPosition(p);
        SetRotation(q);
    }

    Vec3 Forward() const { return Rotation() * math::Forward; }
    Vec3 Right() const { return Rotation() * math::Right; }
    Vec3 Up() const { return Rotation() * math::Up; }

    Mat4 LocalMatrix() const;
    Mat4 LocalToWorld() const;
    Mat4 WorldToLocal() const;
    Vec3 TransformPoint(const Vec3& p) const;
    Vec3 InverseTransformPoint(const Vec3& p) const;
    Vec3 TransformDirection(const Vec3& d) const { return Rotation() * d; }
    Vec3 InverseTransformDirection(const Vec3& d) const;

    /// Turns by Euler degrees, in local space (self) or world space.
    void Rotate(const Vec3& eulerDegrees, bool worldSpace = false);
    void RotateAround(const Vec3& axis, float degrees, bool worldSpace = false);
    void Translate(const Vec3& delta, bool worldSpace = false);
    void LookAt(const Vec3& worldTarget, const Vec3& up = math::Up);

    // hierarchy
    Transform* Parent() const { return _parent; }
    size_t ChildCount() const { return _children.size(); }
    Transform& Child(size_t i) const { return *_children[i]; }
    const std::vector<Transform*>& Children() const { return _children; }
    /// Re-parents; worldPositionStays keeps the world pose, otherwise the local pose is kept.
    /// Does not change active states by itself; the owner object updates its hierarchy state.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    /// Finds a descendant by a '/'-separated path of names.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;
    Transform& Root();

private:
    friend class Engine;
    friend class SceneObject;
    void DetachFromParent();

    SceneObject* _owner;
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    Vec3 _localPosition{0, 0, 0};
    Quat _localRotation{1, 0, 0, 0};
    Vec3 _localScale{1, 1, 1};
};

} // namespace platform
