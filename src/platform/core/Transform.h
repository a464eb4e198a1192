// Transform: position, rotation and scale of a scene object, local to its parent, and the
// object hierarchy (parent and ordered children). Every SceneObject owns exactly one.
// World values (matrix, position, rotation, scale and the inverse matrix) are cached: each is
// computed from the parent's the first time it is read after a change, and every change of a
// local pose or of the parent marks the transform and all its descendants stale, so reading a
// pose walks no chain while nothing moves. A turn keeps the transform's own world position and
// scale, which do not depend on it.
#pragma once

#include "platform/math/Mathf.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace platform {

class SceneObject;
class Transform;

/// Told when a watched transform's world pose may have changed (or its object's layer); the
/// physics world watches the transforms of static colliders this way, so it need not re-read
/// them every step.
class PoseObserver {
public:
    virtual void OnPoseChanged(Transform& transform) = 0;

protected:
    ~PoseObserver() = default;
};

class Transform {
public:
    explicit Transform(SceneObject& owner) : _owner(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& Object() const { return *_owner; }

    // local pose
    const Vec3& LocalPosition() const { return _localPosition; }
    void SetLocalPosition(const Vec3& p) {
        _localPosition = p;
        MarkStale();
    }
    const Quat& LocalRotation() const { return _localRotation; }
    void SetLocalRotation(const Quat& q) {
        _localRotation = glm::normalize(q);
        MarkStale(KeptOnTurn);
    }
    const Vec3& LocalScale() const { return _localScale; }
    void SetLocalScale(const Vec3& s) {
        _localScale = s;
        MarkStale();
    }
    Vec3 LocalEulerAngles() const { return math::EulerAngles(_localRotation); }
    void SetLocalEulerAngles(const Vec3& e) {
        _localRotation = math::Euler(e);
        MarkStale(KeptOnTurn);
    }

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

    /// Bumped each time the world pose goes from cached to stale; equal versions mean an
    /// unchanged world pose.
    uint32_t PoseVersion() const { return _poseVersion; }
    /// Adds or removes one watch by `observer` (one observer per transform; watches are
    /// counted, so several colliders of one object can share it).
    void Watch(PoseObserver& observer);
    void Unwatch(PoseObserver& observer);
    /// Tells the observer, if any, that something it derives from this transform changed.
    void NotifyObserver() {
        if (_observer) _observer->OnPoseChanged(*this);
    }

private:
    friend class Engine;
    friend class SceneObject;
    void DetachFromParent();
    /// Marks this transform's cached world values, except those in `keep`, and all those of its
    /// descendants stale.
    void MarkStale(uint8_t keep = 0);

    enum Cached : uint8_t {
        CachedMatrix = 1,
        CachedInverse = 2,
        CachedPosition = 4,
        CachedRotation = 8,
        CachedScale = 16,
    };
    // A transform's own turn moves neither its world position nor its world scale (those come
    // from the parent and the local position and scale), so turning keeps them cached.
    static constexpr uint8_t KeptOnTurn = CachedPosition | CachedScale;

    SceneObject* _owner;
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    Vec3 _localPosition{0, 0, 0};
    Quat _localRotation{1, 0, 0, 0};
    Vec3 _localScale{1, 1, 1};
    // World values, valid where their bit is set in _cached.
    mutable Mat4 _worldMatrix{1};
    mutable Mat4 _worldInverse{1};
    mutable Quat _worldRotation{1, 0, 0, 0};
    mutable Vec3 _worldPosition{0, 0, 0};
    mutable Vec3 _worldScale{1, 1, 1};
    mutable uint8_t _cached = 0;
    // True from a change until the next read of any world value. While it holds, every
    // descendant holds it too, so marking stops at a transform that already has it.
    mutable bool _stale = true;
    uint32_t _poseVersion = 0;
    uint32_t _watchCount = 0;
    PoseObserver* _observer = nullptr;
};

} // namespace platform
