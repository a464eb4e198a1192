// Parameter: one typed parameter of an app-analytics event (a name with a 64-bit integer, double
// or string value). Callers build integer parameters from 32-bit numbers (world, level, amount),
// doubles from float seconds or amounts, and strings from names, ids and save keys.
#pragma once

#include "platform/services/AnalyticsValue.h"

#include <cstdint>
#include <string>
#include <utility>
#include <variant>

namespace game {

struct Parameter {
    std::string name;
    std::variant<int64_t, double, std::string> value;

    Parameter(std::string n, int32_t v) : name(std::move(n)), value(int64_t{v}) {}
    Parameter(std::string n, int64_t v) : name(std::move(n)), value(v) {}
    Parameter(std::string n, float v) : name(std::move(n)), value(double{v}) {}
    Parameter(std::string n, double v) : name(std::move(n)), value(v) {}
    Parameter(std::string n, std::string v) : name(std::move(n)), value(std::move(v)) {}
    Parameter(std::string n, const char* v) : name(std::move(n)), value(std::string(v)) {}

    platform::AnalyticsValue ToValue() const { return {name, value}; }
};

} // namespace game
