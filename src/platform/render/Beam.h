// Beam: a glowing ribbon from a start to an end point, always turned to face the camera; the
// mining lasers and the laser weapon use it. The ends come from, in this order: a transform
// when one is set, else world points given with SetPoints, else the object itself (start) and
// the point `length` ahead along its forward axis (end). Switch it on and off with SetOn;
// it draws only while on and running.
#pragma once

#include "platform/content/FieldBuilder.h"
#include "platform/core/Component.h"
#include "platform/math/Types.h"

namespace platform {

class Beam : public Component {
public:
    Vec3 StartPoint() const;
    Vec3 EndPoint() const;
    /// World end points; switches the beam to point mode (transforms still take precedence).
    void SetPoints(const Vec3& start, const Vec3& end);
    void SetTransforms(Transform* start, Transform* end);
    float Width() const { return _width; }
    void SetWidth(float w) { _width = w; }
    Color GetColor() const { return _color; }
    void SetColor(const Color& c) { _color = c; }
    float Intensity() const { return _intensity; }
    void SetIntensity(float i) { _intensity = i; }
    float Length() const { return _length; }
    void SetLength(float l) { _length = l; }
    bool IsOn() const { return _on; }
    void SetOn(bool on) { _on = on; }
    /// Drawn this frame: on, running and with a non-zero length and width.
    bool IsVisible() const;

    static void Bind(FieldBuilder<Beam>& b);

private:
    ObjectRef<Transform> _startTransform;
    ObjectRef<Transform> _endTransform;
    Vec3 _startPoint{0, 0, 0};
    Vec3 _endPoint{0, 0, 0};
    bool _usePoints = false;
    float _length = 10;  // world units, forward mode
    float _width = 0.3f; // world units
    Color _color{0.3f, 0.9f, 1.0f, 1};
    float _intensity = 2; // glow multiplier
    bool _on = true;
};

} // namespace platform
