// DebugOverlay: immediate-mode text for development aids, drawn on top of every canvas in the
// frame it was requested and then forgotten. DebugOverlay::Text goes to the UI system of the
// engine given and does nothing when it has none (headless runs without UI).
#pragma once

#include "platform/math/Types.h"

#include <string>
#include <vector>

namespace platform {

class Engine;

class DebugOverlay {
public:
    struct Entry {
        Vec2 position; ///< pixels, bottom left of the first line
        std::string text;
        Color color;
    };

    /// Queues a line at pixel position (x, y) for this frame on the UI of `engine`.
    static void Text(Engine& engine, float x, float y, std::string text,
                     Color color = Color::White());

    void Add(Vec2 position, std::string text, Color color) {
        _entries.push_back({position, std::move(text), color});
    }
    const std::vector<Entry>& Entries() const { return _entries; }
    void Clear() { _entries.clear(); }

private:
    std::vector<Entry> _entries;
};

} // namespace platform
