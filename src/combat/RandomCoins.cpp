/*
 * Draws the number first and then looks for a Text on the same object; without one nothing is
 * shown.
 */
#include "combat/RandomCoins.h"

#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"

#include <string>

namespace game {

void RandomCoins::OnCreate() {
    const int coins = GetRandom().Range(_minCoins, _maxCoins);
    if (platform::Text* text = GetComponent<platform::Text>())
        text->SetText("+" + std::to_string(coins));
}

} // namespace game
