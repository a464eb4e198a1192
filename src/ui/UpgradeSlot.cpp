/*
 * Binds one shop row's widgets to an Upgrade and turns clicks into purchases. SetData chooses the
 * upgrade and subscribes to it; from then on events and clicks end in UpdateSlot, which rereads
 * the upgrade, the currency and the tickets and rewrites the widgets. Because UpdateSlot only
 * reads that state and changes nothing but widgets, running it several times for one purchase is
 * harmless. Paid purchases go through Buy, while adverts and tickets use the forced purchase. The
 * row holds a plain pointer to its upgrade and does not own it.
 */
#include "ui/UpgradeSlot.h"

#include "economy/CSVUtility.h"
#include "economy/Currency.h"
#include "economy/Tickets.h"
#include "economy/Upgrade.h"
#include "economy/UpgradeParameterFWeapon.h"
#include "economy/UpgradeShip.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Mathf.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/ABTest.h"
#include "services/AdsManager.h"
#include "services/Analytics.h"
#include "services/AnalyticsContext.h"
#include "ui/PanelUpgradeForAdOrTicket.h"

#include <cmath>
#include <fmt/format.h>

namespace game {

// Binds only what content supplies. The upgrade pointer and the subscriptions are runtime state,
// set by SetData and OnCreate.
void UpgradeSlot::Bind(platform::FieldBuilder<UpgradeSlot>& b) {
    b.Field("_name", &UpgradeSlot::_name)
        .Field("_description", &UpgradeSlot::_description)
        .Field("_level", &UpgradeSlot::_level)
        .Field("_price", &UpgradeSlot::_price)
        .Field("_price2", &UpgradeSlot::_price2)
        .Field("_currentValue", &UpgradeSlot::_currentValue)
        .Field("_difference", &UpgradeSlot::_difference)
        .Field("_openingCondition", &UpgradeSlot::_openingCondition)
        .Field("_totalPrice", &UpgradeSlot::_totalPrice)
        .Field("_maxLevelIndicator", &UpgradeSlot::_maxLevelIndicator)
        .Field("_icon", &UpgradeSlot::_icon)
        .Field("_buttonBuy", &UpgradeSlot::_buttonBuy)
        .Field("_available", &UpgradeSlot::_available)
        .Field("_unavailable", &UpgradeSlot::_unavailable)
        .Field("_currentValueColor", &UpgradeSlot::_currentValueColor)
        .Field("_nextValueColor", &UpgradeSlot::_nextValueColor)
        .Field("_defaultBuy", &UpgradeSlot::_defaultBuy)
        .Field("_buyForAd", &UpgradeSlot::_buyForAd)
        .Field("_buyForAdOrTicket", &UpgradeSlot::_buyForAdOrTicket)
        .Field("_buyForTicket", &UpgradeSlot::_buyForTicket)
        .Field("_priceColorDefault", &UpgradeSlot::_priceColorDefault)
        .Field("_priceColorUnavailable", &UpgradeSlot::_priceColorUnavailable)
        .Field("_buyForAdThreshold", &UpgradeSlot::_buyForAdThreshold)
        .Field("_buttonIncreaseLevel", &UpgradeSlot::_buttonIncreaseLevel)
        .Field("_buttonDecreaseLevel", &UpgradeSlot::_buttonDecreaseLevel);
}

namespace {

// The Show and SetText helpers accept missing objects, so UpdateSlot can address optional widgets
// without a check at each call.
void Show(platform::SceneObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

void Show(const platform::ObjectRef<platform::SceneObject>& object, bool shown) {
    Show(object.Get(), shown);
}

// Switches the whole object that carries the text, not just the text component.
void Show(const platform::ObjectRef<platform::Text>& label, bool shown) {
    if (platform::Text* t = label.Get()) t->Object().SetActive(shown);
}

void SetText(const platform::ObjectRef<platform::Text>& label, std::string text) {
    if (platform::Text* t = label.Get()) t->SetText(std::move(text));
}

// Clamping keeps each channel at two hexadecimal digits: 1.2 becomes 255 (FF), where unclamped it
// would give 306 (132) and break the colour tag.
int Channel(float c) {
    return platform::math::RoundToInt(platform::math::Clamp01(c) * 255.0f);
}

} // namespace

// For example, the colour {0.4, 1, 0.4, 1} gives 102, 255, 102, 255, so the opening tag is
// "<color=#66FF66FF>". The text is inserted as it is, so tags inside it stay active.
std::string UpgradeSlot::GetColorText(const std::string& text, const platform::Color& color) {
    return fmt::format("<color=#{:02X}{:02X}{:02X}{:02X}>", Channel(color.r), Channel(color.g),
                       Channel(color.b), Channel(color.a)) +
           text + "</color>";
}

// Values arrive as text, so both are parsed before subtracting, and the multiplier turns the
// result into displayed units. With values 1 and 1.5 and a multiplier of 1, d is 0.5 and the
// result is "+0.5"; with a multiplier of 10, d is 5 and the result is "+5".
std::string UpgradeSlot::DifferenceText(const Upgrade& u) {
    const float d = (CSVUtility::ParseFloat(u.NextValue()) - CSVUtility::ParseFloat(u.Value())) *
                    u.VisualValueMultiplier();
    std::string shown =
        std::fabs(d - std::trunc(d)) < 0.1f ? fmt::format("{:.0f}", d) : fmt::format("{:.1f}", d);
    // A small loss such as -0.04 is formatted as "-0"; this makes it "0". As d is still negative,
    // no plus sign is added, while an exact zero shows as "+0".
    if (shown == "-0") shown = "0";
    return d >= 0 ? "+" + shown : shown;
}

// The callbacks capture the bare this pointer, so their subscriptions are stored in members and
// released in OnDestroy.
void UpgradeSlot::OnCreate() {
    _currencyChanged = Currency::OnChanged.Subscribe([this] { UpdateSlot(); });
    _ticketsChanged = Tickets::Changed.Subscribe([this] { UpdateSlot(); });

    if (platform::Button* buy = _buttonBuy.Get())
        _clicks.push_back(buy->OnClick([this] { Buy(); }));
    // All three offer buttons lead to BuyForAd, which chooses the route from the tickets and A/B
    // version at the moment of the click, not from which button was shown.
    for (auto* offer : {&_buyForAd, &_buyForAdOrTicket, &_buyForTicket})
        if (platform::SceneObject* o = offer->Get())
            if (auto* button = o->GetComponentInChildren<platform::Button>(true))
                _clicks.push_back(button->OnClick([this] { BuyForAd(); }));
    if (platform::Button* up = _buttonIncreaseLevel.Get())
        _clicks.push_back(up->OnClick([this] { IncreaseLevel(); }));
    if (platform::Button* down = _buttonDecreaseLevel.Get())
        _clicks.push_back(down->OnClick([this] { DecreaseLevel(); }));
}

// The row may be enabled before SetData has given it an upgrade; there is nothing to draw until
// then.
void UpgradeSlot::OnEnable() {
    if (_upgrade) UpdateSlot();
}

void UpgradeSlot::OnDestroy() {
    _upgradeBought.Reset();
    _shipBought.Reset();
    _currencyChanged.Reset();
    _ticketsChanged.Reset();
    _clicks.clear();
}

// The old subscriptions go first, so a reused row no longer reacts to its previous upgrade.
// Passing null detaches the row but leaves its last texts on screen.
void UpgradeSlot::SetData(Upgrade* upgrade) {
    _upgradeBought.Reset();
    _shipBought.Reset();
    _upgrade = upgrade;
    if (!upgrade) return;
    _upgradeBought = upgrade->OnBought.Subscribe([this] { UpgradeBought(); });
    UpdateSlot();
    // A weapon's availability follows its ship's level.
    if (auto* weapon = dynamic_cast<UpgradeParameterFWeapon*>(upgrade))
        if (UpgradeShip* ship = weapon->Ship())
            _shipBought = ship->OnBought.Subscribe([this] { UpdateSlot(); });
}

// Releases only the purchase subscription; those for the ship, currency, tickets and clicks last
// until OnDestroy.
void UpgradeSlot::Destroy() {
    _upgradeBought.Reset();
}

void UpgradeSlot::UpdateSlot() {
    Upgrade* u = _upgrade;
    if (!u) return;
    // Three separate conditions steer the row: a next level exists, the upgrade is unlocked, and
    // the player can pay for it.
    const bool belowMax = u->Level() < u->MaxLevel();
    const bool available = u->Available();
    const bool enough = u->EnoughCurrency();
    const bool isShip = dynamic_cast<UpgradeShip*>(u) != nullptr;

    SetText(_name, u->GameName());
    SetText(_level, "LVL " + std::to_string(u->Level()));
    Show(_maxLevelIndicator, !belowMax);

    const std::string price = Currency::ConvertAmount(u->Price());
    SetText(_price, price);
    SetText(_price2, "$" + price);
    if (platform::Image* icon = _icon.Get()) icon->SetSprite(u->Icon());

    // The button disappears at the top level or while locked, but merely stops responding when
    // currency is short, so the price stays visible as a goal.
    if (platform::Button* buy = _buttonBuy.Get()) {
        buy->Object().SetActive(belowMax && available);
        buy->SetInteractable(enough);
    }
    if (platform::Text* t = _price.Get())
        t->SetColor(enough ? _priceColorDefault : _priceColorUnavailable);

    // Rows without both objects skip the offer logic and keep the ordinary buy button. With a
    // price of 100 and a threshold of 0.5, the offer needs at least 50 in currency and
    // EnoughCurrency to be false: 60 can bring it, 40 cannot.
    if (_defaultBuy && _buyForAd) {
        const bool offer = belowMax && available &&
                           _buyForAdThreshold * static_cast<float>(u->Price()) <=
                               static_cast<float>(Currency::Value()) &&
                           !enough;
        const bool tickets = Tickets::Value() >= 1;
        const ABTestVersion version = ABTest::Version();
        // The offer replaces the default buy object. Without tickets only the advert variant
        // shows; with at least one, the A/B version selects between the choice and the ticket-only
        // variant.
        Show(_defaultBuy, !offer);
        if (platform::Text* t = _price2.Get()) Show(t->Object().Parent(), offer);
        Show(_buyForAd, offer && !tickets);
        Show(_buyForAdOrTicket, offer && tickets && version == ABTestVersion::Control);
        Show(_buyForTicket, offer && tickets && version == ABTestVersion::OnlyTickets);
    }

    // Ship upgrades show no value or gain. The labels are still filled below, only hidden.
    Show(_currentValue, !isShip);
    Show(_difference, belowMax && !isShip && available);
    SetText(_currentValue, u->VisualValue());
    SetText(_difference, DifferenceText(*u));

    if (isShip)
        SetText(_description, u->Description());
    else
        SetText(_description, u->Description() + "\nfrom " +
                                  GetColorText(u->VisualValue(), _currentValueColor) + " to " +
                                  GetColorText(u->VisualNextValue(), _nextValueColor));

    // A weapon with its own unmet condition explains that one; another locked upgrade gets the
    // general message. When neither applies, the label keeps its previous text.
    auto* weapon = dynamic_cast<UpgradeParameterFWeapon*>(u);
    if (weapon && !weapon->CustomAvailable())
        SetText(_openingCondition, weapon->OpeningCondition());
    else if (!available)
        SetText(_openingCondition, "Available in the next galaxy");

    // The two groups are opposites, so a change of availability swaps them in one pass.
    for (const auto& o : _available)
        Show(o, available);
    for (const auto& o : _unavailable)
        Show(o, !available);

    SetText(_totalPrice, std::to_string(u->GetTotalPrice(u->Level())));
}

// Refreshes whether or not the purchase went through.
void UpgradeSlot::Buy() {
    if (!_upgrade) return;
    _upgrade->Buy(false);
    UpdateSlot();
}

void UpgradeSlot::ForceBuy() {
    if (!_upgrade) return;
    _upgrade->Buy(true);
    UpdateSlot();
}

void UpgradeSlot::BuyForTicket() {
    // An upgrade at its top level would take the ticket and give nothing: refuse before paying.
    if (!_upgrade || Tickets::Value() <= 0 || _upgrade->IsMaxLevelReached()) return;
    // The ticket is taken before the level is given. ForceBuy ends with a refresh, so the row
    // finally shows both changes.
    Tickets::SetValue(Tickets::Value() - 1);
    ForceBuy();
    const auto path = AnalyticsContext::Path("UpgradeForTicket", _upgrade->Id());
    const auto parameters = AnalyticsContext::Parameters({Parameter("Upgrade", _upgrade->Id())});
    // By now the level has been given, so missing analytics data costs the player nothing; if
    // either part is absent, neither event is sent.
    if (!path || !parameters) return;
    Analytics::NewDesignEvent(*path);
    Analytics::NewAppEvent("UpgradeForTicket", *parameters);
}

void UpgradeSlot::BuyForAd() {
    if (!_upgrade) return;
    // The advert may end after the row is gone (the panel was closed and rebuilt): the level is
    // given to the upgrade itself, and the row refreshes if it is still there.
    auto advert = [upgrade = _upgrade, self = platform::ObjectRef<UpgradeSlot>(this)] {
        // The callback holds the upgrade as a plain pointer, so the upgrade must outlive the
        // advert.
        AdsManager::ShowReward([upgrade, self] {
            upgrade->Buy(true);
            if (UpgradeSlot* slot = self.Get()) slot->UpdateSlot();
        });
    };
    // With no ticket there is nothing to choose, so the advert starts at once. The ticket-only
    // version pays directly, and otherwise the panel lets the player decide.
    if (Tickets::Value() <= 0) {
        advert();
        return;
    }
    if (ABTest::Version() == ABTestVersion::OnlyTickets) {
        BuyForTicket();
        return;
    }
    PanelUpgradeForAdOrTicket* panel = PanelUpgradeForAdOrTicket::Instance();
    // Without a panel the click has no effect: no ticket is taken and no advert starts.
    if (!panel) return;
    panel->Show(
        advert,
        [self = platform::ObjectRef<UpgradeSlot>(this)] {
            // Unlike the advert route, this one goes through the row: if the row is gone, no
            // ticket is spent and no level is given.
            if (UpgradeSlot* slot = self.Get()) slot->BuyForTicket();
        },
        false);
}

// Changes the level directly on the upgrade, with no payment step here, then redraws the row.
void UpgradeSlot::IncreaseLevel() {
    if (!_upgrade) return;
    _upgrade->IncreaseLevel();
    UpdateSlot();
}

void UpgradeSlot::DecreaseLevel() {
    if (!_upgrade) return;
    _upgrade->DecreaseLevel();
    UpdateSlot();
}

} // namespace game
