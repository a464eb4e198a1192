/*
 * Runs the settings pop-up's second page, with the key-value store as the source of truth for both
 * choices. A button handler writes the new choice to the store and then calls Apply, which reads
 * it back and updates the UI scale and the controls. Which page is showing is kept only in memory.
 * Controls missing from the fields are skipped one by one, so a partly filled page still works.
 */
#include "ui/AccessibilitySettings.h"

#include "feedback/ReducedMotion.h"
#include "platform/core/SceneObject.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"
#include "ui/Settings.h"

#include <algorithm>

namespace game {

void AccessibilitySettings::Bind(platform::FieldBuilder<AccessibilitySettings>& b) {
    b.Field("_firstPage", &AccessibilitySettings::_firstPage)
        .Field("_page", &AccessibilitySettings::_page)
        .Field("_buttonMore", &AccessibilitySettings::_buttonMore)
        .Field("_buttonBack", &AccessibilitySettings::_buttonBack)
        .Field("_buttonTextSize", &AccessibilitySettings::_buttonTextSize)
        .Field("_textSizeText", &AccessibilitySettings::_textSizeText)
        .Field("_buttonReducedMotion", &AccessibilitySettings::_buttonReducedMotion)
        .Field("_reducedMotionText", &AccessibilitySettings::_reducedMotionText)
        .Field("_textSizes", &AccessibilitySettings::_textSizes)
        .Field("_colorOn", &AccessibilitySettings::_colorOn)
        .Field("_colorOff", &AccessibilitySettings::_colorOff)
        .Field("_textOn", &AccessibilitySettings::_textOn)
        .Field("_textOff", &AccessibilitySettings::_textOff);
}

int AccessibilitySettings::TextSize() const {
    // With no sizes configured the text stays at its normal scale and StepTextSize does nothing.
    if (_textSizes.empty()) return 100;
    int stored = platform::StoreOf(GetEngine()).GetInt(TextSizeKey, _textSizes.front());
    // A stored size that is no longer in the list falls back to the first: 110 with sizes 100,
    // 125, 150 reads as 100.
    bool known = std::find(_textSizes.begin(), _textSizes.end(), stored) != _textSizes.end();
    return known ? stored : _textSizes.front();
}

void AccessibilitySettings::StepTextSize() {
    if (_textSizes.empty()) return;
    // TextSize returns a member of the non-empty list, so the search succeeds and the increment is
    // valid. The sizes should be distinct: the search stops at the first match, so with 100, 125,
    // 100, 150 the steps never reach 150.
    auto it = std::find(_textSizes.begin(), _textSizes.end(), TextSize());
    ++it;
    platform::StoreOf(GetEngine())
        .SetInt(TextSizeKey, it == _textSizes.end() ? _textSizes.front() : *it);
    Apply();
}

void AccessibilitySettings::SwitchReducedMotion() {
    platform::KeyValueStore& store = platform::StoreOf(GetEngine());
    ReducedMotion::Set(store, !ReducedMotion::On(store));
    Apply();
}

void AccessibilitySettings::ShowPage(bool more) {
    _more = more;
    if (auto* first = _firstPage.Get()) first->SetActive(!more);
    if (auto* page = _page.Get()) page->SetActive(more);
}

void AccessibilitySettings::Apply() {
    const int size = TextSize();
    // The cast comes before the division to keep the fraction: 125 gives 1.25, where integer
    // division would give 1.
    if (auto* ui = platform::UISystem::Of(*this)) ui->SetTextScale(static_cast<float>(size) / 100);
    if (auto* text = _textSizeText.Get()) text->SetText(std::to_string(size) + "%");
    const bool reduced = ReducedMotion::On(platform::StoreOf(GetEngine()));
    if (auto* button = _buttonReducedMotion.Get())
        if (auto* image = button->GetComponent<platform::Image>())
            image->SetColor(reduced ? _colorOn : _colorOff);
    if (auto* text = _reducedMotionText.Get()) text->SetText(reduced ? _textOn : _textOff);
}

void AccessibilitySettings::OnCreate() {
    // The subscription is kept in _clicks, since the handlers capture this and must not outlive
    // the component.
    auto wire = [this](platform::ObjectRef<platform::Button>& ref, std::function<void()> fn) {
        if (auto* b = ref.Get()) _clicks.push_back(b->OnClick(std::move(fn)));
    };
    wire(_buttonMore, [this] { ShowPage(true); });
    wire(_buttonBack, [this] { ShowPage(false); });
    wire(_buttonTextSize, [this] { StepTextSize(); });
    wire(_buttonReducedMotion, [this] { SwitchReducedMotion(); });
    // Sets both cards to match _more, whatever state the scene left them in.
    ShowPage(false);
}

void AccessibilitySettings::OnEnable() {
    Apply();
}

void AccessibilitySettings::OnUpdate() {
    // The pop-up's state is polled here, so closing it by any route turns the page back; testing
    // _more first skips the query while the first page shows.
    if (_more && !Settings::IsOpen()) ShowPage(false);
}

void AccessibilitySettings::OnDestroy() {
    _clicks.clear();
}

} // namespace game
