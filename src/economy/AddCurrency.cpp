#include "economy/AddCurrency.h"

#include "economy/Currency.h"
#include "economy/Tickets.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace game {

namespace {

// Sums saturate so a large amount from a control cannot wrap the balance around.
int SaturatedSum(int a, int b) {
    return static_cast<int>(std::clamp<int64_t>(int64_t{a} + b, std::numeric_limits<int>::min(),
                                                std::numeric_limits<int>::max()));
}

} // namespace

void AddCurrency::Add(int amount) {
    Currency::SetValue(SaturatedSum(Currency::Value(), amount));
}

void AddCurrency::AddTicket(int amount) {
    Tickets::SetValue(SaturatedSum(Tickets::Value(), amount));
}

} // namespace game
