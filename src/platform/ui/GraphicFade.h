// GraphicFade: fades every graphic below an object together. Capture keeps each graphic's own
// colour; Apply sets each to that colour with its alpha scaled by one factor, so a fade never
// drifts from the authored look. Graphics destroyed meanwhile are skipped.
#pragma once

#include "platform/core/ObjectRef.h"
#include "platform/math/Types.h"

#include <vector>

namespace platform {

class Graphic;
class SceneObject;

class GraphicFade {
public:
    /// Remembers the graphics of `root` and its children (inactive ones included) and their
    /// colours.
    void Capture(SceneObject& root);
    /// Sets each captured graphic to its own colour with the alpha multiplied by `alpha`.
    void Apply(float alpha) const;

private:
    std::vector<ObjectRef<Graphic>> _graphics;
    std::vector<Color> _colors;
};

} // namespace platform
