// BonusType: the five bonus kinds. A kind's name is also the stored key of its remaining time
// and part of its analytics texts.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>

namespace game {

enum class BonusType : int32_t {
    Speed = 0,
    MiningPower = 1,
    Income = 2,
    Capacity = 3,
    Currency = 4
};

inline constexpr int BonusTypeCount = 5;

inline auto EnumNames(BonusType) {
    return std::array<std::pair<const char*, BonusType>, BonusTypeCount>{
        {{"Speed", BonusType::Speed},
         {"MiningPower", BonusType::MiningPower},
         {"Income", BonusType::Income},
         {"Capacity", BonusType::Capacity},
         {"Currency", BonusType::Currency}}};
}

/// "Speed", "MiningPower", "Income", "Capacity" or "Currency".
inline std::string BonusTypeName(BonusType type) {
    for (auto& [name, value] : EnumNames(type))
        if (value == type) return name;
    return std::to_string(static_cast<int32_t>(type));
}

} // namespace game
