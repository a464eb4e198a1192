// ContentJson: the JSON flavour of content files (comments allowed, object keys kept in file
// order) and small helpers shared by the loaders for reading it and wording errors.
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace platform {

using Json = nlohmann::ordered_json;

namespace detail {

/// Parses a content file's text; a syntax error fails with the file name and the position.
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
