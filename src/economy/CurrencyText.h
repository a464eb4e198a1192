// CurrencyText: shows the currency balance, in the short K/M/B form, on the text label of its
// object, and refreshes it on every change of the balance.
#pragma once

#include "platform/content/FieldBuilder.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

#include <string>

namespace platform {
class Text;
}

namespace game {

class CurrencyText : public platform::Component {
public:
    static void Bind(platform::FieldBuilder<CurrencyText>&) {}

    /// The text last shown (also kept when the object has no label).
    const std::string& Shown() const { return _shown; }

    void OnCreate() override;
    void OnDestroy() override;

private:
    void Show();

    platform::Text* _text = nullptr;
    std::string _shown;
    platform::Subscription _changed;
};

} // namespace game
