// TextLabel: what the balance labels need of a text widget on their object: set and read its
// string. A text component (or a thin adapter next to it) implements this; the labels find it
// with GetComponent<TextLabel>() when created and skip showing when there is none.
#pragma once

#include <string>

namespace game {

class TextLabel {
public:
    virtual ~TextLabel() = default;
    virtual void SetText(const std::string& text) = 0;
    virtual const std::string& GetText() const = 0;
};

} // namespace game
