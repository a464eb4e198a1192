// One typed analytics parameter: a name and a 64-bit integer, double or string value.
#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace platform {

struct AnalyticsValue {
    std::string name;
    std::variant<int64_t, double, std::string> value;
    bool operator==(const AnalyticsValue&) const = default;
};

} // namespace platform
