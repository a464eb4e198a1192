#include "platform/content/ContentJson.h"

#include "platform/content/ContentError.h"

#include <algorithm>

namespace platform::detail {

Json ParseContent(const std::string& text, const std::string& file) {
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
    for (auto it = object.begin(); it != object.end(); ++it)
        if (std::find(allowed.begin(), allowed.end(), it.key()) == allowed.end())
            Fail(file, path, "unknown key '" + it.key() + "'");
}

} // namespace platform::detail
