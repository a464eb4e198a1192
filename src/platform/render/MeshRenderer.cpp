/*
 * Copies shape parameters between one struct and separate fields, and binds those fields by name.
 */
#include "platform/render/MeshRenderer.h"

namespace platform {

void MeshRenderer::SetParams(const MeshParams& p) {
    _segments = p.segments;
    _rings = p.rings;
    _subdivisions = p.subdivisions;
    _thickness = p.thickness;
    _flat = p.flat;
}

void MeshRenderer::Bind(FieldBuilder<MeshRenderer>& b) {
    // Each string is the name its field is bound under, so renaming one affects whatever refers to
    // it.
    b.Field("mesh", &MeshRenderer::_mesh);
    b.Field("segments", &MeshRenderer::_segments);
    b.Field("rings", &MeshRenderer::_rings);
    b.Field("subdivisions", &MeshRenderer::_subdivisions);
    b.Field("thickness", &MeshRenderer::_thickness);
    b.Field("flat", &MeshRenderer::_flat);
    b.Field("material", &MeshRenderer::_material);
}

} // namespace platform
