// Level: one world level of the level controller: the lifetime earned total at which it is
// reached and the gates that open then.
#pragma once

#include "platform/content/FieldBuilder.h"
#include "platform/content/FieldRules.h"
#include "platform/core/ObjectRef.h"
#include "world/Gate.h"

#include <vector>

namespace game {

class Level {
public:
    static void Bind(platform::FieldBuilder<Level>& b) {
        // Below 0 a level would be reached before the first coin.
        b.Field("_requiredCoins", &Level::_requiredCoins, platform::FieldRules::AtLeast(0))
            .Field("_gates", &Level::_gates);
    }

    Level() = default;
    /// A record whose gate list holds the one given gate.
    explicit Level(Gate& gate) { _gates.emplace_back(&gate); }
    Level(int requiredCoins, std::vector<Gate*> gates) : _requiredCoins(requiredCoins) {
        for (Gate* g : gates)
            _gates.emplace_back(g);
    }

    int RequiredCoins() const { return _requiredCoins; }
    /// The gates; entries read as empty once their gate is destroyed.
    const std::vector<platform::ObjectRef<Gate>>& Gates() const { return _gates; }

private:
    int _requiredCoins = 0; // lifetime earned total at which the level is reached
    std::vector<platform::ObjectRef<Gate>> _gates;
};

} // namespace game
