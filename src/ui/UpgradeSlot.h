// UpgradeSlot: one row of the upgrade shop's list. Shows an Upgrade: name, level, current value,
// the gain of the next level, price, icon, the buy button, and the condition that keeps a locked
// upgrade closed. A player who holds at least `_buyForAdThreshold` of the price but not all of it
// is offered the level for a rewarded advert, for a ticket, or the choice of both (by the A/B
// version and the tickets held). The row refreshes itself when its upgrade is bought (and, for a
// weapon, when its ship upgrade is), and when the currency or tickets change.
#pragma once

#include "platform/content/FieldBuilder.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/ObjectRef.h"
#include "platform/math/Types.h"

#include <string>
#include <vector>

namespace platform {
class Button;
class Image;
class Text;
} // namespace platform

namespace game {

class Upgrade;

class UpgradeSlot : public platform::Component {
public:
    static void Bind(platform::FieldBuilder<UpgradeSlot>& b);

    /// "<color=#RRGGBBAA>" + text + "</color>", the colour in upper-case hexadecimal.
    static std::string GetColorText(const std::string& text, const platform::Color& color);
    /// The gain of the next level as shown: "+0.5", "+2", "-0.5" (no decimals when the fraction
    /// is below 0.1).
    static std::string DifferenceText(const Upgrade& upgrade);

    /// Shows `upgrade` from now on and listens to its purchases.
    void SetData(Upgrade* upgrade);
    /// Refreshes every text, colour and shown object from the upgrade and the wallets.
    void UpdateSlot();
    void Buy();
    /// Offers the level for an advert or a ticket (bound to the offer's buttons).
    void BuyForAd();
    /// Pays one ticket for the next level; nothing without a ticket or at the top level.
    void BuyForTicket();
    /// Gives the next level for free (after an advert or for a ticket).
    void ForceBuy();
    void UpgradeBought() { UpdateSlot(); }
    /// Stops listening to the upgrade's purchases (the list does this before removing the row).
    void Destroy();
    /// Development buttons: one level up or down without checks.
    void IncreaseLevel();
    void DecreaseLevel();

    Upgrade* GetUpgrade() const { return _upgrade; }
    platform::Button* ButtonBuy() const { return _buttonBuy.Get(); }

    void OnCreate() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    platform::ObjectRef<platform::Text> _name;
    platform::ObjectRef<platform::Text> _description; // may be empty
    platform::ObjectRef<platform::Text> _level;
    platform::ObjectRef<platform::Text> _price;
    platform::ObjectRef<platform::Text> _price2; // may be empty; its parent shows with the offer
    platform::ObjectRef<platform::Text> _currentValue;
    platform::ObjectRef<platform::Text> _difference;
    platform::ObjectRef<platform::Text> _openingCondition;
    platform::ObjectRef<platform::Text> _totalPrice;               // may be empty
    platform::ObjectRef<platform::SceneObject> _maxLevelIndicator; // may be empty
    platform::ObjectRef<platform::Image> _icon;
    platform::ObjectRef<platform::Button> _buttonBuy;
    std::vector<platform::ObjectRef<platform::SceneObject>> _available;
    std::vector<platform::ObjectRef<platform::SceneObject>> _unavailable;
    platform::Color _currentValueColor{1, 1, 1, 1};
    platform::Color _nextValueColor{0.4f, 1, 0.4f, 1};
    platform::ObjectRef<platform::SceneObject> _defaultBuy; // may be empty
    platform::ObjectRef<platform::SceneObject> _buyForAd;
    platform::ObjectRef<platform::SceneObject> _buyForAdOrTicket;
    platform::ObjectRef<platform::SceneObject> _buyForTicket;
    platform::Color _priceColorDefault{1, 1, 1, 1};
    platform::Color _priceColorUnavailable{1, 0.35f, 0.35f, 1};
    float _buyForAdThreshold = 0.5f; // share of the price that brings the offer
    // development aids, usually absent
    platform::ObjectRef<platform::Button> _buttonIncreaseLevel;
    platform::ObjectRef<platform::Button> _buttonDecreaseLevel;

    Upgrade* _upgrade = nullptr;
    platform::Subscription _upgradeBought;
    platform::Subscription _shipBought;
    platform::Subscription _currencyChanged;
    platform::Subscription _ticketsChanged;
    std::vector<platform::Subscription> _clicks;
};

} // namespace game
