// DrawList2D: the screen-space drawing of one frame's UI (canvases, debug overlay, advert card),
// built by the UI layer and drawn by the renderer after the 3-D view. Positions are pixels with
// the origin at the bottom left; a command draws a run of indexed triangles with one texture
// (none: plain colour) inside an optional scissor rectangle.
#pragma once

#include "platform/math/Types.h"

#include <cstdint>
#include <vector>

namespace platform {

/// An RGBA8 image in CPU memory (font atlases, generated sprites). The renderer uploads it and
/// uploads again whenever `version` changes.
struct Image2D {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba; ///< width * height * 4 bytes, rows bottom to top
    uint64_t version = 0;
};

struct Vertex2D {
    Vec2 position; ///< pixels
    Vec2 uv;
    Color color;
};

struct ClipRect {
    float x = 0, y = 0, width = 0, height = 0;
    bool enabled = false;
};

struct DrawCommand2D {
    const Image2D* texture = nullptr; ///< null: untextured
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    ClipRect clip;
};

class DrawList2D {
public:
    void Clear() {
        vertices.clear();
        indices.clear();
        commands.clear();
    }
    /// Axis-aligned quad from (x0, y0) to (x1, y1) with uv from uv0 to uv1.
    void AddQuad(Vec2 p0, Vec2 p1, Vec2 uv0, Vec2 uv1, Color color, const Image2D* texture,
                 const ClipRect& clip = {}) {
        AddQuad4({p0, {p1.x, p0.y}, p1, {p0.x, p1.y}}, {uv0, {uv1.x, uv0.y}, uv1, {uv0.x, uv1.y}},
                 color, texture, clip);
    }
    /// Any quad, corners counter-clockwise from bottom left.
    void AddQuad4(const Vec2 (&p)[4], const Vec2 (&uv)[4], Color color, const Image2D* texture,
                  const ClipRect& clip = {}) {
        uint32_t base = static_cast<uint32_t>(vertices.size());
        for (int i = 0; i < 4; ++i)
            vertices.push_back({p[i], uv[i], color});
        for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
            indices.push_back(base + i);
        if (commands.empty() || commands.back().texture != texture ||
            commands.back().clip.enabled != clip.enabled ||
            (clip.enabled &&
             (commands.back().clip.x != clip.x || commands.back().clip.y != clip.y ||
              commands.back().clip.width != clip.width ||
              commands.back().clip.height != clip.height))) {
            commands.push_back({texture, static_cast<uint32_t>(indices.size() - 6), 0, clip});
        }
        commands.back().indexCount += 6;
    }

    std::vector<Vertex2D> vertices;
    std::vector<uint32_t> indices;
    std::vector<DrawCommand2D> commands;
};

} // namespace platform
