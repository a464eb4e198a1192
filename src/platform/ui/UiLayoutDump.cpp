/*
 * Turns a snapshot of the UI into JSON and puts it on disk. Write serializes what Build gathers
 * from the engine's screen, clock and UI system, and Build passes the element list to ToJson,
 * which needs no engine and so can run on a hand-made list. Nothing is kept between calls.
 */
#include "platform/ui/UiLayoutDump.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/UISystem.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

namespace platform {

namespace {
nlohmann::json Rect(const UiRect& r) {
    return {{"x", r.x}, {"y", r.y}, {"width", r.width}, {"height", r.height}};
}
} // namespace

nlohmann::json UiLayoutDump::ToJson(const std::vector<UiElement>& elements) {
    nlohmann::json list = nlohmann::json::array();
    for (const UiElement& e : elements) {
        nlohmann::json j = {{"path", e.path},
                            {"kind", e.kind},
                            {"rect", Rect(e.rect)},
                            {"drawOrder", e.drawOrder},
                            {"canvas", e.canvas},
                            {"layer", LayerName(e.layer)},
                            {"sortingOrder", e.sortingOrder},
                            {"takesTaps", e.takesTaps},
                            {"control", e.control},
                            {"worldLabel", e.layer == CanvasLayer::World}};
        // The key is left out for graphics that let taps through, so a reader must test takesTaps
        // before looking up hitRect. The same holds for text, which is present on labels even when
        // the string is empty.
        if (e.takesTaps) j["hitRect"] = Rect(e.hitRect);
        if (e.kind == "Text") j["text"] = e.text;
        list.push_back(std::move(j));
    }
    return list;
}

nlohmann::json UiLayoutDump::Build(Engine& engine) {
    const Screen& screen = engine.GetScreen();
    const ScreenRect safe = screen.SafeArea();
    nlohmann::json out;
    out["frame"] = engine.GetTime().FrameCount();
    out["screen"] = Rect({0, 0, static_cast<float>(screen.Width()),
                          static_cast<float>(screen.Height())});
    out["safeArea"] = Rect({safe.x, safe.y, safe.width, safe.height});
    UISystem* ui = engine.GetModule<UISystem>();
    out["elements"] = ToJson(ui ? ui->Elements() : std::vector<UiElement>{});
    return out;
}

bool UiLayoutDump::Write(Engine& engine, const std::string& path) {
    const std::string temp = path + ".part";
    {
        // The inner scope closes the stream before the rename, so buffered text is flushed first
        // and platforms that refuse to rename an open file accept it. A failed open leaves the
        // stream in a failed state, so the single test after writing catches that too.
        std::ofstream file(temp, std::ios::trunc);
        file << Build(engine).dump(1) << '\n';
        if (!file) {
            Log::Error("ui", "could not write the layout dump '{}'", path);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        Log::Error("ui", "could not write the layout dump '{}': {}", path, ec.message());
        return false;
    }
    return true;
}

} // namespace platform
