// The shipped game's screen at phone sizes, portrait and landscape, read from its layout dump
// (--ui-dump) with the shop, the workshop, the settings, the tickets panel and a quest open in
// turn, and the settings' second page and a quest at the largest text size. It fails on a
// control not whole inside the screen, on a panel or pop-up not whole inside it, on two controls
// a finger can reach that overlap, on a label of the world drawn over the HUD, a panel or a
// pop-up, and on a top HUD band deeper than a fifth of the shorter side.
#include "e2e/GameProcess.h"

#include "platform/store/ScratchFolder.h"
#include "platform/store/SqliteStore.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    float Right() const { return x + width; }
    float Top() const { return y + height; }
};

Rect ToRect(const nlohmann::json& j) {
    return {j["x"].get<float>(), j["y"].get<float>(), j["width"].get<float>(),
            j["height"].get<float>()};
}

constexpr float Slack = 0.5f; // pixels: rounding of the layout

bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.Right() - Slack && b.x < a.Right() - Slack && a.y < b.Top() - Slack &&
           b.y < a.Top() - Slack;
}

bool Inside(const Rect& r, const Rect& bounds) {
    return r.x >= bounds.x - Slack && r.y >= bounds.y - Slack &&
           r.Right() <= bounds.Right() + Slack && r.Top() <= bounds.Top() + Slack;
}

bool Contains(const Rect& r, float x, float y) {
    return x >= r.x && x <= r.Right() && y >= r.y && y <= r.Top();
}

bool Below(const std::string& path, const std::string& ancestor) {
    return path.size() > ancestor.size() && path.compare(0, ancestor.size(), ancestor) == 0 &&
           path[ancestor.size()] == '/';
}

/// One state of the screen: what the run does before its dump.
struct State {
    const char* name;
    std::vector<std::string> args;
    const char* mustShow; ///< a path the dump must hold, so the state really was reached
    int textSize = 100;   ///< the stored text size, per cent
};

const std::vector<State>& States() {
    static const std::vector<State> states = {
        {"shop",
         {"--seconds", "5", "--move", "Ship=World1/ShopStation@240", "--press",
          "World1/ShopStation/Hud/ShopButton@270"},
         "World1/ShopStation/Hud/Panel/Window/Close"},
        {"workshop",
         {"--seconds", "5", "--move", "Ship=World1/Economy/Workshop@240", "--press",
          "World1/Economy/Workshop/Hud/ShopButton@270"},
         "World1/Economy/Workshop/Hud/Panel/Window/Close"},
        {"settings",
         {"--seconds", "5", "--press", "Hud/SafeArea/SettingsButton@270"},
         "Popups/SettingsPopup"},
        {"tickets",
         {"--seconds", "5", "--press", "Hud/SafeArea/Tickets/ShopButton@270"},
         "Overlays/TicketsPanel/Window"},
        {"quest offer",
         {"--seconds", "13", "--move", "Ship=World1/Quests/QuestPickUp@700"},
         "World1/Quests/QuestPickUp/Label/Buttons/Take"},
        {"quest taken",
         {"--seconds", "14", "--move", "Ship=World1/Quests/QuestPickUp@700", "--press",
          "World1/Quests/QuestPickUp/Label/Buttons/Take@760"},
         "Hud/SafeArea/Quests"},
        // The largest text size: labels grow only within their rects, so the same must hold.
        {"settings' second page at 150 % text",
         {"--seconds", "5", "--press", "Hud/SafeArea/SettingsButton@270", "--press",
          "Popups/SettingsPopup/Panel/Card/MoreButton@280"},
         "Popups/SettingsPopup/Panel/More/Back",
         150},
        {"quest taken at 150 % text",
         {"--seconds", "14", "--move", "Ship=World1/Quests/QuestPickUp@700", "--press",
          "World1/Quests/QuestPickUp/Label/Buttons/Take@760"},
         "Hud/SafeArea/Quests",
         150},
    };
    return states;
}

/// What is wrong with one dump; empty when nothing is.
std::vector<std::string> Faults(const nlohmann::json& dump) {
    std::vector<std::string> faults;
    const Rect screen = ToRect(dump["screen"]);
    const auto& elements = dump["elements"];
    const auto covers = [&](const Rect& r) {
        return r.x <= 0 && r.y <= 0 && r.Right() >= screen.width && r.Top() >= screen.height;
    };
    // The element a press at (x, y) stops at: the last one in draw order that takes taps there.
    const auto topmost = [&](float x, float y) -> const nlohmann::json* {
        const nlohmann::json* top = nullptr;
        for (const auto& e : elements)
            if (e["takesTaps"].get<bool>() && Contains(ToRect(e["hitRect"]), x, y)) top = &e;
        return top;
    };

    for (const auto& e : elements) {
        const std::string layer = e["layer"];
        if (layer == "World" || layer == "Hud") continue;
        const Rect r = ToRect(e["rect"]);
        if (!covers(r) && !Inside(r, screen))
            faults.push_back(layer +
                             " element not whole on screen: " + e["path"].get<std::string>());
    }

    // The HUD's band along the top: every HUD element that starts in the upper fifth of the
    // shorter side must end there too. The map hangs down the side on purpose (it can be hidden)
    // and is left out.
    const float band = std::min(screen.width, screen.height) / 5;
    for (const auto& e : elements) {
        const std::string path = e["path"];
        if (e["layer"] != "Hud" || !path.starts_with("Hud/SafeArea/") ||
            path.starts_with("Hud/SafeArea/MiniMap/") || path == "Hud/SafeArea/MiniMap")
            continue;
        const Rect r = ToRect(e["rect"]);
        if (r.Top() > screen.height - band && r.y < screen.height - band - Slack)
            faults.push_back("HUD element reaches below the top band: " + path);
    }

    std::vector<const nlohmann::json*> reachable;
    for (const auto& e : elements) {
        if (!e["control"].get<bool>()) continue;
        const Rect r = ToRect(e["hitRect"]);
        const std::string path = e["path"];
        if (!Inside(r, screen)) faults.push_back("control not whole on screen: " + path);
        const nlohmann::json* top = topmost(r.x + r.width / 2, r.y + r.height / 2);
        if (top && (top == &e || Below((*top)["path"], path))) reachable.push_back(&e);
    }
    for (size_t i = 0; i < reachable.size(); ++i)
        for (size_t j = i + 1; j < reachable.size(); ++j) {
            const std::string a = (*reachable[i])["path"], b = (*reachable[j])["path"];
            if (Below(a, b) || Below(b, a)) continue; // a button inside a row
            if (Overlap(ToRect((*reachable[i])["hitRect"]), ToRect((*reachable[j])["hitRect"])))
                faults.push_back("controls overlap: " + a + " and " + b);
        }

    for (const auto& label : elements) {
        if (!label["worldLabel"].get<bool>()) continue;
        const Rect l = ToRect(label["rect"]);
        for (const auto& e : elements) {
            if (e["worldLabel"].get<bool>()) continue;
            const Rect r = ToRect(e["rect"]);
            if (covers(r)) continue; // a dimmed backdrop lies over the whole world
            if (Overlap(l, r))
                faults.push_back("world label " + label["path"].get<std::string>() + " over " +
                                 e["layer"].get<std::string>() + " " +
                                 e["path"].get<std::string>());
        }
    }
    return faults;
}

struct Size {
    int width, height;
};

class ScreenLayout : public ::testing::TestWithParam<Size> {};

TEST_P(ScreenLayout, ControlsAreWholeApartAndWorldLabelsStayUnderNothing) {
    const Size size = GetParam();
    for (const State& state : States()) {
        SCOPED_TRACE(state.name);
        testing_support::ScratchFolder profile;
        e2e::GameProcess game(profile.Path());
        {
            // A player past the tutorial who has seen the tickets lesson: the tickets show.
            platform::SqliteStore store(game.File("store.sqlite3"));
            store.SetInt("Tutorial", 1);
            store.SetInt("TutorialTicket", 1);
            store.SetInt("TextSize", state.textSize);
            store.Commit();
        }
        std::vector<std::string> args = {
            "--scene",   "main",
            "--seed",    "1",
            "--window",  std::to_string(size.width) + "x" + std::to_string(size.height),
            "--ui-dump", game.File("ui.json")};
        args.insert(args.end(), state.args.begin(), state.args.end());
        ASSERT_EQ(game.Run(args), 0) << game.Read("stderr.txt");
        const nlohmann::json dump = game.Report("ui.json");
        ASSERT_TRUE(dump.is_object()) << "no layout dump";

        bool reached = false;
        for (const auto& e : dump["elements"])
            reached = reached || e["path"].get<std::string>().starts_with(state.mustShow);
        EXPECT_TRUE(reached) << "the state was not reached: nothing at " << state.mustShow;
        for (const std::string& fault : Faults(dump))
            ADD_FAILURE() << fault;
    }
}

INSTANTIATE_TEST_SUITE_P(PhoneSizes, ScreenLayout,
                         ::testing::Values(Size{360, 640}, Size{640, 360}, Size{390, 844},
                                           Size{844, 390}, Size{540, 960}, Size{960, 540},
                                           Size{1280, 720}, Size{720, 1280}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

} // namespace
