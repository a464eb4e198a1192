// AddCurrency: add-operations for binding to user-interface controls (development and test
// buttons). Adding goes through the wallets' overflow-safe Add, so multiplier, total and report
// apply.
#pragma once

#include "platform/content/FieldBuilder.h"
#include "platform/core/Component.h"

namespace game {

class AddCurrency : public platform::Component {
public:
    static void Bind(platform::FieldBuilder<AddCurrency>&) {}

    void Add(int amount);
    void AddTicket(int amount);
};

} // namespace game
