/*
 * Forwards each text request to the overlay held by the engine's UISystem module, moving the
 * string along.
 */
#include "platform/ui/DebugOverlay.h"

#include "platform/core/Engine.h"
#include "platform/ui/UISystem.h"

namespace platform {

void DebugOverlay::Text(Engine& engine, float x, float y, std::string text, Color color) {
    if (auto* ui = engine.GetModule<UISystem>()) ui->Overlay().Add({x, y}, std::move(text), color);
}

} // namespace platform
