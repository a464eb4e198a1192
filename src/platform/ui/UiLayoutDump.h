// UiLayoutDump: the screen's layout in one frame as JSON (`lodestar --ui-dump FILE`): the screen
// and safe-area rectangles, then every visible UI element in draw order with its pixel rect
// (origin bottom left), the rect that takes taps, its canvas and screen layer, and whether it
// takes taps or belongs to a control. Layout tests and accessibility tools read it.
#pragma once

#include "platform/ui/UiElement.h"

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace platform {

class Engine;

class UiLayoutDump {
public:
    /// The dump of the engine's UI now; an empty element list without a UI system.
    static nlohmann::json Build(Engine& engine);
    static nlohmann::json ToJson(const std::vector<UiElement>& elements);
    /// Writes Build(engine) to `path` (through a file beside it, renamed over it); false and an
    /// error line in the log when it cannot be written.
    static bool Write(Engine& engine, const std::string& path);
};

} // namespace platform
