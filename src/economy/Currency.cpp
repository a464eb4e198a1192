/*
 * Every balance change funnels into Assign, which scales a rise, counts what was earned, clamps,
 * writes the store and raises OnChanged. The public setters differ only in the 64-bit target they
 * pass and in two switches: the multiplier argument and the static counting flag. Initialize has
 * to bind the store first, because Assign reads and writes through that binding. ConvertAmount
 * works on its argument alone and touches no wallet state.
 */
#include "economy/Currency.h"

#include "platform/core/StaticState.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/StoreBinding.h"
#include "services/Analytics.h"
#include "services/AnalyticsContext.h"
#include "services/Publisher.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace game {

int Currency::_value = 0;
int Currency::_totalValue = 0;
bool Currency::_countTotalValue = true;
float Currency::_incomeMultiplier = 1;
platform::StoreBinding Currency::_store{"the currency wallet"};
platform::StaticEvent<Currency> Currency::OnChanged;
// The comma expression runs Register during static initialisation and then yields true, so the
// constant exists only for that side effect.
const bool Currency::_registered = (platform::StaticState::Register(&Currency::Reset), true);

void Currency::Reset() {
    _value = 0;
    _totalValue = 0;
    _countTotalValue = true;
    _incomeMultiplier = 1;
}

namespace {

constexpr int PublisherCurrencyCounter = 14;

int64_t SaturateToInt(int64_t v) {
    return std::clamp<int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}

} // namespace

void Currency::SetValue(int value) {
    Assign(value);
}

void Currency::Add(int amount) {
    Assign(int64_t{_value} + amount);
}

// Assign takes no argument for counting; it reads the static flag, which therefore has to be true
// again before the next counted change.
void Currency::SetOnlyCurrencyValue(int value) {
    _countTotalValue = false;
    Assign(value);
    _countTotalValue = true;
}

void Currency::AddOnlyCurrency(int amount) {
    _countTotalValue = false;
    Assign(int64_t{_value} + amount);
    _countTotalValue = true;
}

void Currency::AddMultiplied(int amount) {
    Assign(int64_t{_value} + amount, false);
}

void Currency::Assign(int64_t value, bool applyMultiplier) {
    const int64_t old = _value;
    int64_t target = value;
    if (target > old) {
        // The increase is scaled in single precision and truncated toward zero. An exact factor
        // of 1 keeps the amount as it is, so large sums do not pick up float rounding. The sum
        // is kept in 64 bits so a big increase saturates instead of wrapping to a negative.
        const int64_t increase = target - old;
        // With a factor of 1.5, a balance of 100 and a requested 151, the rise of 51 becomes 76.5,
        // is cut to 76, and the target is 176.
        if (applyMultiplier && _incomeMultiplier != 1.0f) {
            const float scaled = _incomeMultiplier * static_cast<float>(increase);
            // The upper bound of four times MaxValue keeps the cast to int64_t defined for huge
            // products and still lies far above the cap. A negative product becomes 0, so the
            // balance stays put.
            const double bounded = std::clamp(static_cast<double>(std::trunc(scaled)), 0.0,
                                              static_cast<double>(MaxValue) * 4);
            target = old + static_cast<int64_t>(bounded);
        }
        if (_countTotalValue) {
            // Only what enters the wallet is earned: the part cut off by the cap is not.
            const int64_t earned = std::max<int64_t>(0, std::min<int64_t>(target, MaxValue) - old);
            _totalValue = static_cast<int>(SaturateToInt(int64_t{_totalValue} + earned));
            platform::KeyValueStore& store = _store.Store();
            // Earnings too small to report wait in the store: 700 pending plus 2,350 earned gives
            // 3,050, which reports 3 and leaves 50.
            int64_t pending = int64_t{store.GetInt("CurrencyEvent", 0)} + earned;
            if (pending >= 1000) {
                const int64_t thousands = pending / 1000;
                ReportThousands(static_cast<int>(SaturateToInt(thousands)));
                pending -= 1000 * thousands;
            }
            store.SetInt("CurrencyEvent", static_cast<int>(SaturateToInt(pending)));
        }
    }
    // A decrease larger than the balance ends at 0 here.
    _value = static_cast<int>(std::clamp<int64_t>(target, 0, MaxValue));
    platform::KeyValueStore& store = _store.Store();
    store.SetInt("Currency", _value);
    if (_countTotalValue) store.SetInt("TotalCurrency", _totalValue);
    // Raised last, so handlers find the new balance both in memory and in the store.
    OnChanged.Raise();
}

void Currency::ReportThousands(int thousands) {
    Publisher::AddCustomEvent(PublisherCurrencyCounter, thousands);
    // The events carry world and level; a scene without those controllers skips them.
    const auto path = AnalyticsContext::Path("Currency");
    const auto parameters = AnalyticsContext::Parameters({Parameter("Amount", thousands)});
    // The publisher counter above has already been sent by now; only the analytics events depend
    // on path and parameters.
    if (!path || !parameters) return;
    Analytics::NewDesignEvent(*path, static_cast<float>(thousands));
    Analytics::NewAppEvent("Currency_Received", *parameters);
}

void Currency::Initialize(platform::KeyValueStore& store) {
    _store.Bind(store);
    _value = store.GetInt("Currency", 0);
    _totalValue = store.GetInt("TotalCurrency", 0);
}

std::string Currency::ConvertAmount(int amount) {
    std::string text = std::to_string(amount);
    std::string suffix;
    // Keeps the leading digits and puts a decimal comma among them: 1234567 becomes "123", then
    // "1,23", and gets the suffix M.
    auto cut = [&](size_t keep, size_t commaAfter, const char* s) {
        text = text.substr(0, keep);
        text.insert(commaAfter, ",");
        suffix = s;
    };
    switch (text.size()) {
    case 4:
    case 5:
        // The dot groups thousands, unlike the decimal comma of the shortened forms: 12345 gives
        // "12.345".
        text.insert(text.size() - 3, ".");
        break;
    case 6:
        cut(5, 3, "K");
        break;
    case 7:
        cut(3, 1, "M");
        break;
    case 8:
        cut(4, 2, "M");
        break;
    case 9:
        cut(5, 3, "M");
        break;
    case 10:
        cut(3, 1, "B");
        break;
    default:
        break;
    }
    // Only shortened texts contain a comma, so 1000 keeps its zeros as "1.000". For 2000000000 the
    // text "2,00" loses its zeros, then the bare comma, and ends as "2B".
    if (text.find(',') != std::string::npos) {
        while (!text.empty() && text.back() == '0')
            text.pop_back();
        while (!text.empty() && text.back() == ',')
            text.pop_back();
    }
    return text + suffix;
}

std::string Currency::ConvertAmount(const std::string& prefix, int amount) {
    return prefix + ConvertAmount(amount);
}

std::string Currency::ConvertAmount(const std::string& prefix, int amount,
                                    const std::string& suffix) {
    return prefix + ConvertAmount(amount) + suffix;
}

} // namespace game
