/*
 * Keeps graphics and colours in two lists where entry i of one belongs to entry i of the other, so
 * both are cleared and refilled together; applying before a capture does nothing.
 */
#include "platform/ui/GraphicFade.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/Graphic.h"

namespace platform {

void GraphicFade::Capture(SceneObject& root) {
    std::vector<Graphic*> graphics;
    root.GetComponentsInChildren(graphics, true);
    _graphics.clear();
    _colors.clear();
    for (Graphic* g : graphics) {
        _graphics.emplace_back(g);
        _colors.push_back(g->GetColor());
    }
}

void GraphicFade::Apply(float alpha) const {
    for (size_t i = 0; i < _graphics.size(); ++i)
        if (Graphic* g = _graphics[i].Get()) {
            Color c = _colors[i];
            c.a *= alpha;
            g->SetColor(c);
        }
}

} // namespace platform
