#include "platform/content/ContentJson.h"

#include "platform/content/ContentError.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace platform::detail {

namespace {

/// Reads well-formed content JSON straight into a Json tree, with the general parser's rules
/// (comments, a leading byte-order mark, numbers typed and rounded alike, a repeated key keeping
/// its first place and its last value), at a fraction of its cost: strings are copied in one
/// piece and no token is buffered. It gives up on anything it does not take (an error, a \u
/// escape, nesting past MaxNesting), and the general parser then reads the text and words the
/// error.
class FastReader {
public:
    explicit FastReader(const std::string& text)
        : _at(text.data()), _end(text.data() + text.size()) {}

    bool Read(Json& out) {
        if (_end - _at >= 3 && std::memcmp(_at, "\xEF\xBB\xBF", 3) == 0) _at += 3;
        return Skip() && Value(out, 0) && Skip() && _at == _end;
    }

private:
    /// Skips whitespace and comments; false on a broken comment.
    bool Skip() {
        while (_at < _end) {
            const char c = *_at;
            if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
                ++_at;
            } else if (c == '/') {
                if (_end - _at < 2) return false;
                // A NUL ends a comment for the general parser too: the text after it is then
                // read as JSON (and refused there, with its message).
                if (_at[1] == '/') {
                    _at += 2;
                    while (_at < _end && *_at != '\n' && *_at != '\r' && *_at != '\0')
                        ++_at;
                } else if (_at[1] == '*') {
                    const char* close = nullptr;
                    for (const char* p = _at + 2; p + 1 < _end && *p != '\0'; ++p)
                        if (p[0] == '*' && p[1] == '/') {
                            close = p;
                            break;
                        }
                    if (!close) return false;
                    _at = close + 2;
                } else {
                    return false;
                }
            } else {
                return true;
            }
        }
        return true;
    }

    bool Literal(const char* word, size_t n) {
        if (static_cast<size_t>(_end - _at) < n || std::memcmp(_at, word, n) != 0) return false;
        _at += n;
        return true;
    }

    bool Value(Json& out, size_t depth) {
        if (_at == _end) return false;
        switch (*_at) {
        case '{':
            return Object(out, depth + 1);
        case '[':
            return Array(out, depth + 1);
        case '"': {
            std::string s;
            if (!String(s)) return false;
            out = std::move(s);
            return true;
        }
        case 't':
            out = true;
            return Literal("true", 4);
        case 'f':
            out = false;
            return Literal("false", 5);
        case 'n':
            out = nullptr;
            return Literal("null", 4);
        default:
            return Number(out);
        }
    }

    bool Object(Json& out, size_t depth) {
        if (depth > MaxNesting) return false;
        ++_at;
        out = Json::object();
        auto& members = out.get_ref<Json::object_t&>();
        if (!Skip()) return false;
        if (_at < _end && *_at == '}') {
            ++_at;
            return true;
        }
        std::string key;
        while (true) {
            if (_at == _end || *_at != '"' || !String(key) || !Skip()) return false;
            if (_at == _end || *_at != ':') return false;
            ++_at;
            if (!Skip()) return false;
            Json& slot = members[key];
            if (!Value(slot, depth) || !Skip() || _at == _end) return false;
            if (*_at == '}') {
                ++_at;
                return true;
            }
            if (*_at != ',') return false;
            ++_at;
            if (!Skip()) return false;
        }
    }

    bool Array(Json& out, size_t depth) {
        if (depth > MaxNesting) return false;
        ++_at;
        out = Json::array();
        auto& items = out.get_ref<Json::array_t&>();
        if (!Skip()) return false;
        if (_at < _end && *_at == ']') {
            ++_at;
            return true;
        }
        while (true) {
            items.emplace_back();
            if (!Value(items.back(), depth) || !Skip() || _at == _end) return false;
            if (*_at == ']') {
                ++_at;
                return true;
            }
            if (*_at != ',') return false;
            ++_at;
            if (!Skip()) return false;
        }
    }

    static bool Continuation(unsigned char c, unsigned char lo = 0x80, unsigned char hi = 0xBF) {
        return c >= lo && c <= hi;
    }

    /// A string without \u escapes, its UTF-8 checked as the general parser checks it.
    bool String(std::string& out) {
        ++_at;
        out.clear();
        const char* run = _at;
        while (true) {
            if (_at == _end) return false;
            const auto c = static_cast<unsigned char>(*_at);
            if (c == '"') {
                out.append(run, _at);
                ++_at;
                return true;
            }
            if (c < 0x20) return false;
            if (c == '\\') {
                out.append(run, _at);
                if (_end - _at < 2) return false;
                switch (_at[1]) {
                case '"':
                    out += '"';
                    break;
                case '\\':
                    out += '\\';
                    break;
                case '/':
                    out += '/';
                    break;
                case 'b':
                    out += '\b';
                    break;
                case 'f':
                    out += '\f';
                    break;
                case 'n':
                    out += '\n';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 't':
                    out += '\t';
                    break;
                default:
                    return false; // \u and broken escapes
                }
                _at += 2;
                run = _at;
                continue;
            }
            if (c < 0x80) {
                ++_at;
                continue;
            }
            const size_t left = static_cast<size_t>(_end - _at);
            const auto at = [&](size_t i) { return static_cast<unsigned char>(_at[i]); };
            size_t n = 0;
            if (c >= 0xC2 && c <= 0xDF)
                n = left >= 2 && Continuation(at(1)) ? 2 : 0;
            else if (c == 0xE0)
                n = left >= 3 && Continuation(at(1), 0xA0) && Continuation(at(2)) ? 3 : 0;
            else if ((c >= 0xE1 && c <= 0xEC) || c == 0xEE || c == 0xEF)
                n = left >= 3 && Continuation(at(1)) && Continuation(at(2)) ? 3 : 0;
            else if (c == 0xED)
                n = left >= 3 && Continuation(at(1), 0x80, 0x9F) && Continuation(at(2)) ? 3 : 0;
            else if (c == 0xF0)
                n = left >= 4 && Continuation(at(1), 0x90) && Continuation(at(2)) &&
                            Continuation(at(3))
                        ? 4
                        : 0;
            else if (c >= 0xF1 && c <= 0xF3)
                n = left >= 4 && Continuation(at(1)) && Continuation(at(2)) && Continuation(at(3))
                        ? 4
                        : 0;
            else if (c == 0xF4)
                n = left >= 4 && Continuation(at(1), 0x80, 0x8F) && Continuation(at(2)) &&
                            Continuation(at(3))
                        ? 4
                        : 0;
            if (n == 0) return false;
            _at += n;
        }
    }

    static bool Digit(char c) { return c >= '0' && c <= '9'; }

    /// -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?: a whole number is unsigned, or signed when
    /// negative, and a double when it has a fraction or exponent or does not fit, as the general
    /// parser types it.
    bool Number(Json& out) {
        const char* start = _at;
        const char* p = _at;
        if (p < _end && *p == '-') ++p;
        if (p == _end || !Digit(*p)) return false;
        if (*p == '0')
            ++p;
        else
            while (p < _end && Digit(*p))
                ++p;
        bool whole = true;
        if (p < _end && *p == '.') {
            whole = false;
            ++p;
            if (p == _end || !Digit(*p)) return false;
            while (p < _end && Digit(*p))
                ++p;
        }
        if (p < _end && (*p == 'e' || *p == 'E')) {
            whole = false;
            ++p;
            if (p < _end && (*p == '+' || *p == '-')) ++p;
            if (p == _end || !Digit(*p)) return false;
            while (p < _end && Digit(*p))
                ++p;
        }
        _at = p;
        if (whole) {
            if (*start == '-') {
                int64_t i = 0;
                if (auto r = std::from_chars(start, p, i); r.ec == std::errc() && r.ptr == p) {
                    out = i;
                    return true;
                }
            } else {
                uint64_t u = 0;
                if (auto r = std::from_chars(start, p, u); r.ec == std::errc() && r.ptr == p) {
                    out = u;
                    return true;
                }
            }
        }
        // The text holds a terminating null, so the conversion stops at the number's end.
        char* stop = nullptr;
        const double d = std::strtod(start, &stop);
        if (stop != p || !std::isfinite(d)) return false;
        out = d;
        return true;
    }

    const char* _at;
    const char* _end;
};

} // namespace

bool ReadWellFormed(const std::string& text, Json& out) {
    return FastReader(text).Read(out);
}

Json ParseContent(const std::string& text, const std::string& file) {
    if (Json doc; ReadWellFormed(text, doc)) return doc;
    try {
        // The parser itself keeps its own stack, so any depth parses; the limit guards the
        // recursive readers after it.
        Json doc = Json::parse(text, nullptr, true, true);
        if (NestingDepth(doc) > MaxNesting)
            Fail(file, "",
                 "arrays and objects nest deeper than " + std::to_string(MaxNesting) + " levels");
        return doc;
    } catch (const Json::exception& e) {
        // A syntax error, or a number too large for a double (out_of_range). nlohmann's message
        // starts with "[json.exception.parse_error.101] parse error at ...".
        std::string what = e.what();
        auto pos = what.find("] ");
        Fail(file, "", "invalid JSON: " + (pos == std::string::npos ? what : what.substr(pos + 2)));
    }
}

std::string Describe(const Json& value) {
    switch (value.type()) {
    case Json::value_t::string:
        return "a string";
    case Json::value_t::boolean:
        return "a boolean";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float:
        return "a number";
    case Json::value_t::array:
        return "an array";
    case Json::value_t::object:
        return "an object";
    case Json::value_t::null:
        return "null";
    default:
        return "an unsupported value";
    }
}

std::string JoinPath(const std::string& prefix, std::string_view name) {
    if (prefix.empty()) return std::string(name);
    return prefix + "." + std::string(name);
}

void CheckKeys(const Json& object, std::initializer_list<std::string_view> allowed,
               const std::string& file, const std::string& path) {
    // Stops at the first unknown key, in file order, and reports the path of the object holding
    // it. The value must be an object, since key() throws on array elements.
    for (auto it = object.begin(); it != object.end(); ++it)
        if (std::find(allowed.begin(), allowed.end(), it.key()) == allowed.end())
            Fail(file, path, "unknown key '" + it.key() + "'");
}

} // namespace platform::detail
