// Json: the value type of content files, declared without the JSON library itself. Headers that
// only pass or hold it by reference include this; the sources that read or build values include
// ContentJson.h, which defines it.
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace platform {

using Json = nlohmann::ordered_json;

} // namespace platform
