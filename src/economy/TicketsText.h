// TicketsText: shows the ticket balance as prefix + plain number + suffix on the text label of
// its object, and refreshes it on every change of the balance.
#pragma once

#include "platform/content/FieldBuilder.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

#include <string>

namespace platform {
class Text;
}

namespace game {

class TicketsText : public platform::Component {
public:
    static void Bind(platform::FieldBuilder<TicketsText>& b) {
        b.Field("_prefix", &TicketsText::_prefix).Field("_suffix", &TicketsText::_suffix);
    }

    /// The text last shown (also kept when the object has no label).
    const std::string& Shown() const { return _shown; }

    void OnCreate() override;
    void OnDestroy() override;

private:
    void Show();

    std::string _prefix;
    std::string _suffix;
    platform::Text* _text = nullptr;
    std::string _shown;
    platform::Subscription _changed;
};

} // namespace game
