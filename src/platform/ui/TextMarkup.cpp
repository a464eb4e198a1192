/*
 * Splits marked-up text into runs of one colour in a single pass. ParseColorMarkup keeps a stack
 * of open colours and, at each tag it accepts, gives Append the text so far in the colour that
 * held before the tag. StripColorMarkup runs the same parser and joins the texts, so both agree on
 * what counts as a tag.
 */
#include "platform/ui/TextMarkup.h"

namespace platform {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Drops empty runs and extends the last span when the colour is equal, so a tag pair around
// nothing leaves no trace in the result.
void Append(std::vector<TextSpan>& out, std::string_view text, const std::optional<Color>& color) {
    if (text.empty()) return;
    if (!out.empty() && out.back().color == color) {
        out.back().text.append(text);
        return;
    }
    out.push_back({std::string(text), color});
}

} // namespace

std::optional<Color> ParseHexColor(std::string_view hex) {
    if (hex.empty() || hex[0] != '#' || (hex.size() != 7 && hex.size() != 9)) return std::nullopt;
    float ch[4] = {1, 1, 1, 1};
    // Seven characters give three pairs and leave alpha at 1; nine give four. In "#FF8000" the
    // pair "80" is 8 × 16 + 0 = 128, so green is about 0.502.
    for (size_t i = 0; i < (hex.size() - 1) / 2; ++i) {
        int hi = HexDigit(hex[1 + i * 2]), lo = HexDigit(hex[2 + i * 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        ch[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return Color{ch[0], ch[1], ch[2], ch[3]};
}

std::vector<TextSpan> ParseColorMarkup(std::string_view text) {
    static constexpr std::string_view Open = "<color=";
    static constexpr std::string_view Close = "</color>";
    std::vector<TextSpan> out;
    std::vector<Color> stack;
    auto current = [&]() -> std::optional<Color> {
        if (stack.empty()) return std::nullopt;
        return stack.back();
    };
    size_t runStart = 0, i = 0;
    while (i < text.size()) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        std::string_view rest = text.substr(i);
        // With no colour open, the closing tag is not consumed and falls through to plain text.
        if (rest.substr(0, Close.size()) == Close && !stack.empty()) {
            // Must come before the pop, because the run still belongs to the colour being closed.
            Append(out, text.substr(runStart, i - runStart), current());
            stack.pop_back();
            i += Close.size();
            runStart = i;
            continue;
        }
        if (rest.substr(0, Open.size()) == Open) {
            size_t end = rest.find('>');
            if (end != std::string_view::npos) {
                if (auto c = ParseHexColor(rest.substr(Open.size(), end - Open.size()))) {
                    Append(out, text.substr(runStart, i - runStart), current());
                    stack.push_back(*c);
                    // `end` counts from the '<', so this lands just after the '>'.
                    i += end + 1;
                    runStart = i;
                    continue;
                }
            }
        }
        ++i; // not a tag we understand: part of the text
    }
    // Adds whatever follows the last accepted tag, in the colour still open, if there is one.
    Append(out, text.substr(runStart), current());
    return out;
}

std::string StripColorMarkup(std::string_view text) {
    std::string s;
    for (const TextSpan& span : ParseColorMarkup(text)) s += span.text;
    return s;
}

} // namespace platform
