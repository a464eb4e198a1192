/*
 * Holds the ticket balance in static state, with SetValue as the one path that stores a change and
 * announces it, once Initialize has bound the store.
 */
#include "economy/Tickets.h"

#include "platform/core/StaticState.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/StoreBinding.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace game {

int Tickets::_value = 0;
platform::StoreBinding Tickets::_store{"the tickets wallet"};
platform::StaticEvent<Tickets> Tickets::Changed;
const bool Tickets::_registered = (platform::StaticState::Register(&Tickets::Reset), true);

void Tickets::SetValue(int value) {
    _value = value;
    _store.Store().SetInt("Tickets", _value);
    Changed.Raise();
}

void Tickets::Add(int amount) {
    // Widening before the addition keeps the sum exact until it is clamped.
    const int64_t sum = int64_t{_value} + amount;
    SetValue(static_cast<int>(std::clamp<int64_t>(sum, std::numeric_limits<int>::min(),
                                                  std::numeric_limits<int>::max())));
}

void Tickets::Initialize(platform::KeyValueStore& store) {
    _store.Bind(store);
    // Assigned directly, so restoring neither writes the store nor raises Changed.
    _value = store.GetInt("Tickets", 0);
}

} // namespace game
