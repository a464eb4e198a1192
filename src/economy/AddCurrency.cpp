/*
 * Forwards each amount unchanged to the matching wallet, Currency or Tickets.
 */
#include "economy/AddCurrency.h"

#include "economy/Currency.h"
#include "economy/Tickets.h"

namespace game {

void AddCurrency::Add(int amount) {
    Currency::Add(amount);
}

void AddCurrency::AddTicket(int amount) {
    Tickets::Add(amount);
}

} // namespace game
