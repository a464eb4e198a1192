// Currency: the soft-currency wallet (static, process-wide). Every increase of the balance is
// multiplied by IncomeMultiplier, counted into the lifetime total (which drives world levels) and
// into the analytics report of earned thousands; decreases are plain purchases. The balance stays
// within 0 ... MaxValue, and only what enters the wallet counts as earned. Increases go through
// Add (or AddOnlyCurrency), which sums without int overflow. Persisted in the key-value store under
// "Currency", "TotalCurrency" and "CurrencyEvent" (earned currency not yet reported). ConvertAmount
// is the one K/M/B formatter.
#pragma once

#include "platform/core/Event.h"

#include <cstdint>
#include <string>

namespace platform {
class KeyValueStore;
class StoreBinding;
} // namespace platform

namespace game {

class Currency {
public:
    static constexpr int MaxValue = 2'000'000'000;

    /// The balance.
    static int Value() { return _value; }
    /// Assigns the balance: an increase gets the multiplier, the total and the report; the
    /// result is clamped, stored, and OnChanged is raised (always, also without change).
    static void SetValue(int value);
    /// Same as Value(); setting it works like SetValue but counts nothing into the lifetime
    /// total or the report (quest rewards). The multiplier still applies.
    static int OnlyCurrencyValue() { return _value; }
    static void SetOnlyCurrencyValue(int value);
    /// Adds `amount` as SetValue(Value() + amount) would, but the sum cannot overflow: an amount
    /// past the cap fills the wallet to the cap and counts only what fitted.
    static void Add(int amount);
    /// Add with nothing counted, as SetOnlyCurrencyValue (quest rewards).
    static void AddOnlyCurrency(int amount);
    /// Add without the income multiplier, for an amount that already grew by it while it was
    /// earned (a production building's stock); counted into the total and the report as Add.
    static void AddMultiplied(int amount);
    /// Lifetime earned total.
    static int TotalValue() { return _totalValue; }
    /// Factor applied to every increase; default 1.
    static float IncomeMultiplier() { return _incomeMultiplier; }
    static void SetIncomeMultiplier(float multiplier) { _incomeMultiplier = multiplier; }

    /// Restores balance and total as stored in `store` (no clamping, no event); later writes go
    /// to that store until it goes or the wallets are reset.
    static void Initialize(platform::KeyValueStore& store);

    /// Short text of an amount: 999, 1.234, 123,45K, 1,5M, 2B (digits cut, never rounded).
    static std::string ConvertAmount(int amount);
    static std::string ConvertAmount(const std::string& prefix, int amount);
    static std::string ConvertAmount(const std::string& prefix, int amount,
                                     const std::string& suffix);

    /// Raised after every assignment of the balance.
    static platform::StaticEvent<Currency> OnChanged;

private:
    /// The setter's rules on a 64-bit value, so callers' sums never wrap.
    static void Assign(int64_t value, bool applyMultiplier = true);
    static void ReportThousands(int thousands);
    static void Reset();

    static const bool _registered;

    static int _value;
    static int _totalValue;
    static bool _countTotalValue;
    static float _incomeMultiplier;
    static platform::StoreBinding _store;
};

} // namespace game
