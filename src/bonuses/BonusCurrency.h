// BonusCurrency: the bonus without a timer. Each activation pays `_amount` into the wallet at
// once, outside the income multiplier (a running income bonus does not double it), reports the
// payment and shows "+amount" over the ship for a few seconds. The currency pick-ups fix their
// sum from GetCurrencyAmount when placed and hand it over with SetCurrencyAmount before paying.
#pragma once

#include "bonuses/BonusBase.h"

#include <vector>

namespace platform {
class Template;
}

namespace game {

class UpgradeParameterF;

class BonusCurrency : public BonusBase {
public:
    static constexpr float TextLifetime = 5; // seconds the "+amount" text stays

    static void Bind(platform::FieldBuilder<BonusCurrency>& b);
    static BonusCurrency* Instance() { return InstanceAs<BonusCurrency>(BonusType::Currency); }

    BonusCurrency() : BonusBase(BonusType::Currency) {}

    bool NeedTimer() const override { return false; }
    /// `_multiplier` times the mean next-level price of `_upgradeParameters`, rounded (ties to
    /// even); 0 without upgrades.
    int GetCurrencyAmount() const;
    void SetCurrencyAmount(int amount) { _amount = amount; }
    int Amount() const { return _amount; }

protected:
    void ActivateBonus() override;

private:
    void Report() const;
    void ShowText();

    std::vector<UpgradeParameterF*> _upgradeParameters;
    float _multiplier = 5;
    platform::Template* _textCurrency = nullptr; // floating "+amount"
    int _amount = 0;                             // the sum the next activation pays
};

} // namespace game
