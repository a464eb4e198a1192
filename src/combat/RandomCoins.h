// RandomCoins: a "+N" label with a random whole number from `_minCoins` up to `_maxCoins`
// (excluded; equal bounds give that number), drawn once when created. Purely for show.
#pragma once

#include "platform/content/FieldBuilder.h"
#include "platform/core/Component.h"

namespace game {

class RandomCoins : public platform::Component {
public:
    static void Bind(platform::FieldBuilder<RandomCoins>& b) {
        b.Field("_minCoins", &RandomCoins::_minCoins).Field("_maxCoins", &RandomCoins::_maxCoins);
    }

    void OnCreate() override;

private:
    int _minCoins = 1;
    int _maxCoins = 10;
};

} // namespace game
