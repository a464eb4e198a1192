// Tickets: the hard-currency wallet (static, process-wide). Buys what otherwise costs a rewarded
// advert. No bounds and no multiplier; persisted under "Tickets". Increases go through Add, which
// saturates at the int range instead of wrapping.
#pragma once

#include "platform/core/Event.h"

namespace platform {
class KeyValueStore;
class StoreBinding;
} // namespace platform

namespace game {

class Tickets {
public:
    static int Value() { return _value; }
    /// Stores the value as given, writes "Tickets" and raises Changed.
    static void SetValue(int value);
    /// SetValue(Value() + amount) with the sum saturated at the int range.
    static void Add(int amount);
    /// Restores the balance as stored in `store`; later writes go to that store until it goes
    /// or the wallets are reset.
    static void Initialize(platform::KeyValueStore& store);

    /// Raised after every assignment of the balance.
    static platform::StaticEvent<Tickets> Changed;

private:
    static void Reset() { _value = 0; }

    static int _value;
    static const bool _registered;
    static platform::StoreBinding _store;
};

} // namespace game
