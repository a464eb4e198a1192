// TextLabelAdapter: gives a HUD text widget the TextLabel face the balance labels look for
// (currency, tickets). Forwards to the Text component on the same object; without one, the text
// is only kept here.
#pragma once

#include "economy/TextLabel.h"
#include "platform/content/FieldBuilder.h"
#include "platform/core/Component.h"

#include <string>

namespace game {

class TextLabelAdapter : public platform::Component, public TextLabel {
public:
    static void Bind(platform::FieldBuilder<TextLabelAdapter>&) {}

    void SetText(const std::string& text) override;
    const std::string& GetText() const override;

private:
    std::string _text;
};

} // namespace game
