// UpgradeParameter: one level of an upgrade as the upgrade table gives it: the value as cleaned
// cell text (read as a decimal or whole number by the upgrade's kind) and the price.
#pragma once

#include <string>

namespace game {

class UpgradeParameter {
public:
    UpgradeParameter() = default;
    UpgradeParameter(std::string value, int price) : _value(std::move(value)), _price(price) {}

    const std::string& Value() const { return _value; }
    int Price() const { return _price; }

private:
    std::string _value;
    int _price = 0;
};

} // namespace game
