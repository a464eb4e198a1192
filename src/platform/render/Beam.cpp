/*
 * Works out where a beam starts and ends and whether it has anything to draw. Each end is resolved
 * anew on every call, so a beam tied to transforms follows them, and each end picks its source on
 * its own: a start transform can go with a fixed end point.
 */
#include "platform/render/Beam.h"

#include "platform/core/Transform.h"

namespace platform {

Vec3 Beam::StartPoint() const {
    if (_startTransform) return _startTransform->Position();
    if (_usePoints) return _startPoint;
    return GetTransform().Position();
}

Vec3 Beam::EndPoint() const {
    if (_endTransform) return _endTransform->Position();
    if (_usePoints) return _endPoint;
    return GetTransform().Position() + GetTransform().Forward() * _length;
}

void Beam::SetPoints(const Vec3& start, const Vec3& end) {
    _startPoint = start;
    _endPoint = end;
    _usePoints = true;
}

// Null for an end returns it to the points or the object's own pose.
void Beam::SetTransforms(Transform* start, Transform* end) {
    _startTransform = start;
    _endTransform = end;
}

bool Beam::IsVisible() const {
    if (!_on || !IsRunning() || _width <= 0) return false;
    Vec3 d = EndPoint() - StartPoint();
    // Compares the squared length, so the shortest visible beam is about 1e-6 units.
    return glm::dot(d, d) > 1e-12f;
}

void Beam::Bind(FieldBuilder<Beam>& b) {
    b.Field("startTransform", &Beam::_startTransform);
    b.Field("endTransform", &Beam::_endTransform);
    b.Field("startPoint", &Beam::_startPoint);
    b.Field("endPoint", &Beam::_endPoint);
    b.Field("usePoints", &Beam::_usePoints);
    b.Field("length", &Beam::_length);
    b.Field("width", &Beam::_width);
    b.Field("color", &Beam::_color);
    b.Field("intensity", &Beam::_intensity);
    b.Field("on", &Beam::_on);
}

} // namespace platform
