#include "economy/Tickets.h"

#include "platform/core/StaticState.h"
#include "platform/store/KeyValueStore.h"

namespace game {

int Tickets::_value = 0;
platform::StaticEvent<Tickets> Tickets::Changed;
const bool Tickets::_registered = (platform::StaticState::Register(&Tickets::Reset), true);

void Tickets::SetValue(int value) {
    _value = value;
    platform::CurrentStore().SetInt("Tickets", _value);
    Changed.Raise();
}

void Tickets::Initialize() {
    _value = platform::CurrentStore().GetInt("Tickets", 0);
}

} // namespace game
