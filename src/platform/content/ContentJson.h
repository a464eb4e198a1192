// ContentJson: the JSON flavour of content files (comments allowed, object keys kept in file
// order) and small helpers shared by the loaders for reading it and wording errors.
#pragma once

#include "platform/content/JsonFwd.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {
namespace detail {

/// How deep arrays and objects may nest in a content file. The loaders walk content by
/// recursion, so an endlessly nested file would overflow the stack; the deepest shipped file
/// nests 18 levels.
constexpr size_t MaxNesting = 64;

/// Nesting depth of a parsed value (a scalar is 0, [] and {} are 1), counted without recursion
/// and given up past `limit` (the result is then limit + 1).
template <class J> size_t NestingDepth(const J& root, size_t limit = MaxNesting) {
    std::vector<std::pair<const J*, size_t>> stack{{&root, 0}};
    size_t deepest = 0;
    while (!stack.empty()) {
        auto [value, depth] = stack.back();
        stack.pop_back();
        if (!value->is_structured()) continue;
        if (++depth > limit) return limit + 1;
        deepest = std::max(deepest, depth);
        for (const J& child : *value)
            stack.emplace_back(&child, depth);
    }
    return deepest;
}

/// The parsed text when it is well-formed JSON as ParseContent reads it and nests at most
/// MaxNesting deep, by a quicker path; false leaves the text to the general parser (some
/// well-formed texts are left too, such as those with \u escapes).
bool ReadWellFormed(const std::string& text, Json& out);
/// Parses a content file's text; a syntax error or nesting deeper than MaxNesting fails with
/// the file name (and the position of a syntax error).
Json ParseContent(const std::string& text, const std::string& file);
/// "a string", "a number", "an array", "an object", "a boolean", "null".
std::string Describe(const Json& value);
/// "a.b": joins field path parts, leaving out the dot after an empty prefix.
std::string JoinPath(const std::string& prefix, std::string_view name);
/// Fails when `object` holds a key outside `allowed`.
void CheckKeys(const Json& object, std::initializer_list<std::string_view> allowed,
               const std::string& file, const std::string& path);

} // namespace detail
} // namespace platform
