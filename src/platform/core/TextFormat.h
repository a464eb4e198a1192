// TextFormat: content texts with placeholders ("Mine {0}/{1} crystals"), checked when the content
// is loaded and formatted during play without ever throwing. A component names the arguments a
// text field gets on its registration (FieldBuilder::Field with TextFormat::Rule), so a text
// whose placeholders do not fit them stops the load with the field's path, and Format, which
// play uses, falls back to the text as written should an unchecked text reach it.
#pragma once

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>

namespace platform {

class TextFormat {
public:
    /// Why `pattern` cannot be formatted with arguments of the types of `sample`; empty when
    /// it can.
    template <class... A> static std::string Problem(std::string_view pattern, const A&... sample) {
        try {
            (void)fmt::format(fmt::runtime(pattern), sample...);
            return {};
        } catch (const fmt::format_error& e) {
            return e.what();
        }
    }

    /// `pattern` with its placeholders filled; the pattern itself when it does not fit them.
    template <class... A> static std::string Format(std::string_view pattern, const A&... args) {
        try {
            return fmt::format(fmt::runtime(pattern), args...);
        } catch (const fmt::format_error&) {
            return std::string(pattern);
        }
    }

    /// A field rule for a text formatted with arguments of types A...: `placeholders` tells the
    /// designer what they are ("{0} crystals broken, {1} wanted").
    template <class... A>
    static std::function<std::string(const std::string&)> Rule(std::string placeholders) {
        return [placeholders = std::move(placeholders)](const std::string& text) -> std::string {
            std::string problem = Problem(text, A{}...);
            if (problem.empty()) return {};
            return "the text '" + text + "' does not fit its placeholders (" + placeholders +
                   "): " + problem;
        };
    }
};

} // namespace platform
