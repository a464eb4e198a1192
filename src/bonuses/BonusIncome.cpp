/*
 * Sets the wallet's global income multiplier on activation and returns it to 1 on stop.
 */
#include "bonuses/BonusIncome.h"

#include "economy/Currency.h"

namespace game {

void BonusIncome::ActivateBonus() {
    Currency::SetIncomeMultiplier(_incomeMultiplier);
}

void BonusIncome::Stop() {
    Currency::SetIncomeMultiplier(1);
}

} // namespace game
