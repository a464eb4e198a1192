// MeshRenderer: draws one procedural primitive mesh with a Material at its object's transform.
// Composite models are built from several child objects each carrying a MeshRenderer.
// Works headless: the fields are kept and the renderer (when present) picks it up each frame.
#pragma once

#include "platform/core/Component.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBuilder.h"

namespace platform {

class MeshRenderer : public Component {
public:
    MeshKind Kind() const { return _mesh; }
    void SetKind(MeshKind kind) { _mesh = kind; }
    /// Shape parameters, as authored (the mesh library clamps them when it builds the mesh).
    MeshParams Params() const { return {_segments, _rings, _subdivisions, _thickness, _flat}; }
    void SetParams(const MeshParams& p);
    Material& GetMaterial() { return _material; }
    const Material& GetMaterial() const { return _material; }
    void SetMaterial(const Material& m) { _material = m; }

    static void Bind(FieldBuilder<MeshRenderer>& b);

private:
    MeshKind _mesh = MeshKind::Box;
    int _segments = 24;
    int _rings = 12;
    int _subdivisions = 2;
    float _thickness = 0.15f;
    bool _flat = false;
    Material _material;
};

} // namespace platform
