/*
 * Writes the current screen size into the Text component of the same object at each update, and
 * does nothing without one.
 */
#include "ui/ResolutionText.h"

#include "platform/core/Engine.h"
#include "platform/ui/Text.h"

#include <string>

namespace game {

void ResolutionText::OnUpdate() {
    if (auto* text = GetComponent<platform::Text>()) {
        const platform::Screen& screen = GetEngine().GetScreen();
        text->SetText(std::to_string(screen.Width()) + "x" + std::to_string(screen.Height()));
    }
}

} // namespace game
