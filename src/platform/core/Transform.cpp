/*
 * Converts between a transform's local pose and its world pose, and edits the parent and child
 * links. Reads go up the tree: a getter whose bit in _cached is clear asks the parent for its
 * world value, combines it with the local one and stores the result. Changes go down it: a setter
 * converts the world value into parent space, writes the local field and then calls MarkStale,
 * which clears the bits of the descendants too. The const getters write the caches and _stale, so
 * threads that merely read the same transform still need synchronisation.
 */
#include "platform/core/Transform.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

namespace platform {

const std::shared_ptr<bool>& AliveFlagOf(const Transform& transform) {
    return transform.Object().AliveFlag();
}

// The bits are cleared before the early return, because a transform that is already stale may
// still hold a position or scale kept by an earlier turn. Children are marked with keep 0: a
// parent's turn does move them. A change made while _stale is set neither bumps _poseVersion nor
// calls the observer, so an observer is told again only after some world value has been read.
void Transform::MarkStale(uint8_t keep) {
    _cached &= keep;
    if (_stale) return;
    _stale = true;
    ++_poseVersion;
    NotifyObserver();
    for (Transform* child : _children)
        child->MarkStale();
}

void Transform::Watch(PoseObserver& observer) {
    LS_ASSERT(!_observer || _observer == &observer);
    _observer = &observer;
    ++_watchCount;
}

void Transform::Unwatch(PoseObserver& observer) {
    // A call from an observer that is not the registered one is ignored, so it cannot use up the
    // other's count.
    if (_observer != &observer || _watchCount == 0) return;
    if (--_watchCount == 0) _observer = nullptr;
}

Vec3 Transform::Position() const {
    // Reading clears _stale even on a cache hit or without a parent, so that the next change
    // passes MarkStale's early return and reaches the observer and the children.
    _stale = false;
    if (!_parent) return _localPosition;
    if (!(_cached & CachedPosition)) {
        _worldPosition = Vec3(_parent->LocalToWorld() * Vec4(_localPosition, 1));
        _cached |= CachedPosition;
    }
    return _worldPosition;
}

void Transform::SetPosition(const Vec3& p) {
    // Under an unrotated parent at (10, 0, 0) with scale 2, a world p of (14, 0, 0) is stored as
    // (2, 0, 0).
    _localPosition = _parent ? Vec3(_parent->WorldToLocal() * Vec4(p, 1)) : p;
    MarkStale();
}

Quat Transform::Rotation() const {
    _stale = false;
    if (!_parent) return _localRotation;
    if (!(_cached & CachedRotation)) {
        _worldRotation = glm::normalize(_parent->Rotation() * _localRotation);
        _cached |= CachedRotation;
    }
    return _worldRotation;
}

void Transform::SetRotation(const Quat& q) {
    // Solves parent * local = q for the local rotation, the reverse of the product in Rotation().
    _localRotation = glm::normalize(_parent ? glm::inverse(_parent->Rotation()) * q : q);
    MarkStale(KeptOnTurn);
}

Vec3 Transform::LossyScale() const {
    _stale = false;
    if (!_parent) return _localScale;
    if (!(_cached & CachedScale)) {
        // A product per component that ignores rotation: under a non-uniformly scaled parent, a
        // turned child's matrix can hold a shear that this vector does not show.
        _worldScale = _parent->LossyScale() * _localScale;
        _cached |= CachedScale;
    }
    return _worldScale;
}

Mat4 Transform::LocalMatrix() const {
    Mat4 m = glm::translate(Mat4(1), _localPosition) * glm::mat4_cast(_localRotation);
    return glm::scale(m, _localScale);
}

Mat4 Transform::LocalToWorld() const {
    _stale = false;
    if (!(_cached & CachedMatrix)) {
        _worldMatrix = _parent ? _parent->LocalToWorld() * LocalMatrix() : LocalMatrix();
        _cached |= CachedMatrix;
    }
    return _worldMatrix;
}

Mat4 Transform::WorldToLocal() const {
    if (!(_cached & CachedInverse)) {
        _worldInverse = glm::inverse(LocalToWorld());
        _cached |= CachedInverse;
    }
    _stale = false;
    return _worldInverse;
}

Vec3 Transform::TransformPoint(const Vec3& p) const {
    return Vec3(LocalToWorld() * Vec4(p, 1));
}

Vec3 Transform::InverseTransformPoint(const Vec3& p) const {
    return Vec3(WorldToLocal() * Vec4(p, 1));
}

Vec3 Transform::InverseTransformDirection(const Vec3& d) const {
    // Uses the rotation alone, so position and scale leave the direction's length unchanged.
    return glm::inverse(Rotation()) * d;
}

void Transform::Rotate(const Vec3& e, bool worldSpace) {
    Quat q = math::Euler(e);
    if (worldSpace) {
        SetRotation(q * Rotation());
    } else {
        // Multiplying on the right turns about the transform's own axes, on the left (above) about
        // the world's. Normalising keeps rounding errors from building up over many small turns.
        _localRotation = glm::normalize(_localRotation * q);
        MarkStale(KeptOnTurn);
    }
}

void Transform::RotateAround(const Vec3& axis, float degrees, bool worldSpace) {
    Quat q = math::AngleAxis(degrees, axis);
    if (worldSpace) {
        SetRotation(q * Rotation());
    } else {
        _localRotation = glm::normalize(_localRotation * q);
        MarkStale(KeptOnTurn);
    }
}

void Transform::Translate(const Vec3& delta, bool worldSpace) {
    // A local delta follows the transform's own axes but is not scaled, so its length is in world
    // units either way.
    SetPosition(Position() + (worldSpace ? delta : Rotation() * delta));
}

void Transform::LookAt(const Vec3& target, const Vec3& up) {
    Vec3 d = target - Position();
    // A target closer than this gives no usable direction, so the rotation is left as it is.
    if (glm::length(d) > 1e-6f) SetRotation(math::LookRotation(d, up));
}

void Transform::DetachFromParent() {
    if (!_parent) return;
    // Searched from the back: a destroyed object's children leave last first.
    auto& siblings = _parent->_children;
    if (auto it = std::find(siblings.rbegin(), siblings.rend(), this); it != siblings.rend())
        siblings.erase(std::next(it).base());
    _parent = nullptr;
    _owner->GetEngine().NoteStructureChange();
    MarkStale();
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent) return;
    // IsChildOf follows parent links until null, so a cycle would make it, and Root, loop forever.
    LS_ASSERT(parent != this && !(parent && parent->IsChildOf(*this)));
    // The world pose must be read while the old parent is still linked.
    Vec3 p = Position();
    Quat r = Rotation();
    Vec3 s = LossyScale();
    DetachFromParent();
    _parent = parent;
    if (parent) parent->_children.push_back(this);
    _owner->GetEngine().NoteStructureChange();
    // Needed above all when there was no old parent, as DetachFromParent then returns before
    // marking anything.
    MarkStale();
    if (worldPositionStays) {
        SetPosition(p);
        SetRotation(r);
        Vec3 ps = parent ? parent->LossyScale() : Vec3(1);
        // Divides out the new parent's scale: a world x of 6 under a parent x of 2 gives a local
        // 3. On an axis where the parent's scale is 0 the old world value becomes the local one,
        // which avoids a division by zero.
        _localScale = Vec3(ps.x != 0 ? s.x / ps.x : s.x, ps.y != 0 ? s.y / ps.y : s.y,
                           ps.z != 0 ? s.z / ps.z : s.z);
        MarkStale();
    }
    _owner->OnParentChanged();
}

int Transform::SiblingIndex() const {
    if (!_parent) return 0;
    auto& s = _parent->_children;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!_parent) return;
    auto& s = _parent->_children;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    // Clamped after the removal, so the index is the place in the final list: moving A to 2 in [A,
    // B, C] gives [B, C, A], and 99 gives the same.
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

// Descends one name at a time and takes the first child that matches, without going back to try a
// later sibling of the same name. An empty path returns this transform, and a trailing slash is
// ignored: "a/" finds the same as "a".
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (auto* c : cur->_children)
            if (c->_owner->Name() == name) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

// The walk starts at this transform, so it counts as a child of itself; SetParent's check relies
// on the same walk.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->_parent)
        if (t == &ancestor) return true;
    return false;
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->_parent)
        t = t->_parent;
    return *t;
}

} // namespace platform
