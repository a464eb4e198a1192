#include "combat/RandomCoins.h"

#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"

#include <string>

namespace game {

void RandomCoins::OnCreate() {
    const int coins = GetRandom().Range(_minCoins, _maxCoins);
    if (platform::Text* text = GetComponent<platform::Text>()) {
        // Appended, not summed from a literal: GCC's -O3 otherwise warns of a copy past any
        // object size here (-Wstringop-overflow), which is not so.
        std::string label = "+";
        label += std::to_string(coins);
        text->SetText(label);
    }
}

} // namespace game
