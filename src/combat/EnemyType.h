// EnemyType: the four enemy kinds; quests count destroyed enemies by it.
#pragma once

#include <array>
#include <cstdint>
#include <utility>

namespace game {

enum class EnemyType : int32_t { Enemy_1 = 0, Enemy_2 = 1, Enemy_3 = 2, Enemy_4 = 3 };

constexpr auto EnumNames(EnemyType) {
    return std::array{
        std::pair{"Enemy_1", EnemyType::Enemy_1}, std::pair{"Enemy_2", EnemyType::Enemy_2},
        std::pair{"Enemy_3", EnemyType::Enemy_3}, std::pair{"Enemy_4", EnemyType::Enemy_4}};
}

} // namespace game
