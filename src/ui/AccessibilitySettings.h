// AccessibilitySettings: the second page of the settings pop-up. It holds the text size (a step
// button cycling through `_textSizes`, stored as "TextSize" in per cent and applied to every
// label through the UI system) and the reduced-motion switch (stored as "ReducedMotion", see
// ReducedMotion), and turns between the pop-up's first page and this one. It sits on the
// pop-up's holder, which stays active, so the stored choices apply when the scene starts. The key
// list on the same page is ControlBindings'.
#pragma once

#include "platform/content/FieldBuilder.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/ObjectRef.h"
#include "platform/math/Types.h"

#include <vector>

namespace platform {
class Button;
class Text;
} // namespace platform

namespace game {

class AccessibilitySettings : public platform::Component {
public:
    static void Bind(platform::FieldBuilder<AccessibilitySettings>& b);

    static constexpr const char* TextSizeKey = "TextSize";

    /// The stored text size in per cent when it is one of `_textSizes`, else the first of them.
    int TextSize() const;
    /// Stores the next text size of `_textSizes` (after the last, the first) and applies it.
    void StepTextSize();
    void SwitchReducedMotion();
    /// Shows the first page (false) or this one (true).
    void ShowPage(bool more);
    bool PageShown() const { return _more; }

    /// Applies the stored choices to the UI system and to this page's controls.
    void Apply();

    void OnCreate() override;
    void OnEnable() override;
    /// A closed pop-up opens again on its first page.
    void OnUpdate() override;
    void OnDestroy() override;

private:
    platform::ObjectRef<platform::SceneObject> _firstPage; // the pop-up's first card
    platform::ObjectRef<platform::SceneObject> _page;      // this page's card
    platform::ObjectRef<platform::Button> _buttonMore;     // on the first page
    platform::ObjectRef<platform::Button> _buttonBack;
    platform::ObjectRef<platform::Button> _buttonTextSize;
    platform::ObjectRef<platform::Text> _textSizeText; // "125%"
    platform::ObjectRef<platform::Button> _buttonReducedMotion;
    platform::ObjectRef<platform::Text> _reducedMotionText; // "On" / "Off"
    std::vector<int> _textSizes{100, 125, 150};             // per cent, first is the default
    platform::Color _colorOn{1, 1, 1, 1};
    platform::Color _colorOff{1, 1, 1, 1};
    std::string _textOn = "On", _textOff = "Off";

    bool _more = false;
    std::vector<platform::Subscription> _clicks;
};

} // namespace game
