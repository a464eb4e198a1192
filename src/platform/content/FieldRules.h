// FieldRules: ready-made rules for FieldBuilder::Field, checked on every value read from content
// (a broken rule stops the load with the field's path). Texts with placeholders have theirs in
// TextFormat::Rule.
#pragma once

#include <fmt/core.h>

#include <functional>
#include <string>

namespace platform {

class FieldRules {
public:
    /// The number may not be below `least`.
    template <class T> static std::function<std::string(const T&)> AtLeast(T least) {
        return [least](const T& value) -> std::string {
            if (!(value < least)) return {};
            return fmt::format("expected a number >= {}, got {}", least, value);
        };
    }
};

} // namespace platform
