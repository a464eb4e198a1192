/*
 * Keeps one factor shared by all callers: creating a ship component overwrites it, and a callback
 * registered with StaticState puts it back to 1.
 */
#include "player/ShipRadius.h"

#include "platform/core/StaticState.h"

namespace game {

namespace {

struct RadiusState {
    float multiplier = 1;
    RadiusState() {
        platform::StaticState::Register([this] { multiplier = 1; });
    }
};

RadiusState& State() {
    static RadiusState state;
    return state;
}

} // namespace

float ShipRadius::Multiplier() {
    return State().multiplier;
}

void ShipRadius::OnCreate() {
    State().multiplier = _multiplier;
}

} // namespace game
