/*
 * Keeps a copy of each text set here and passes it to the Text widget, whose own text is preferred
 * when reading.
 */
#include "ui/TextLabelAdapter.h"

#include "platform/ui/Text.h"

namespace game {

void TextLabelAdapter::SetText(const std::string& text) {
    _text = text;
    if (auto* widget = GetComponent<platform::Text>()) widget->SetText(text);
}

const std::string& TextLabelAdapter::GetText() const {
    if (auto* widget = GetComponent<platform::Text>()) return widget->GetText();
    return _text;
}

} // namespace game
