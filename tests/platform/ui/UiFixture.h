// A small UI world for the toolkit tests: an engine with the input module and the UI system,
// a screen of a chosen size, and helpers that build canvases and elements in a few lines.
#pragma once

#include "platform/core/Engine.h"
#include "platform/input/InputModule.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"

#include <gtest/gtest.h>

namespace uitest {

using namespace platform;

/// Placement of an element inside its parent, canvas units.
struct Place {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 position{0, 0};
    Vec2 size{100, 100};
};

class UiFixture : public ::testing::Test {
public: // case tables reach into the fixture
    static constexpr float Frame = 1.0f / 60.0f;

    Engine engine;
    InputModule& input = engine.AddModule<InputModule>();
    UISystem& ui = engine.AddModule<UISystem>(engine, &input);

    void SetScreen(int width, int height) { engine.GetScreen().SetSize(width, height); }

    SceneObject& MakeCanvas(const char* name = "Canvas") {
        SceneObject& o = engine.CreateObject(name);
        o.AddComponent<Canvas>();
        o.AddComponent<RectTransform>();
        return o;
    }
    RectTransform& Element(const char* name, SceneObject& parent, const Place& p = {}) {
        SceneObject& o = engine.CreateObject(name, &parent);
        auto& rt = o.AddComponent<RectTransform>();
        rt.SetAnchors(p.anchorMin, p.anchorMax);
        rt.SetPivot(p.pivot);
        rt.SetAnchoredPosition(p.position);
        rt.SetSizeDelta(p.size);
        return rt;
    }
    Image& MakeImage(const char* name, SceneObject& parent, const Place& p = {}) {
        return Element(name, parent, p).Object().AddComponent<Image>();
    }
    /// An image with a button on it; `clicks` counts its clicks.
    Button& MakeButton(const char* name, SceneObject& parent, const Place& p, int& clicks) {
        Image& img = MakeImage(name, parent, p);
        Button& b = img.Object().AddComponent<Button>();
        _subs.push_back(b.OnClick([&clicks] { ++clicks; }));
        return b;
    }

    // Pointer input through the input module, one frame each.
    void Down(Vec2 px, int id = 0) {
        input.SimulatePointerDown(px.x, px.y, id);
        engine.Frame(Frame);
    }
    void Move(Vec2 px, int id = 0) {
        input.SimulatePointerMove(px.x, px.y, id);
        engine.Frame(Frame);
    }
    void Up(Vec2 px, int id = 0) {
        input.SimulatePointerUp(px.x, px.y, id);
        engine.Frame(Frame);
    }
    void Tap(Vec2 px) {
        Down(px);
        Up(px);
    }

private:
    std::vector<Subscription> _subs;
};

inline void ExpectRectNear(const ScreenRect& got, const ScreenRect& want, float tol = 1e-3f) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
    EXPECT_NEAR(got.width, want.width, tol);
    EXPECT_NEAR(got.height, want.height, tol);
}

} // namespace uitest
