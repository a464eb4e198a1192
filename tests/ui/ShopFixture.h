// Test fixture for the upgrade shop: the player fixture's engine and ship, upgrades built from
// level tables in code, and a shop row built the way the row template wires it (every label,
// the buy button, the three advert-or-ticket variants, the available/unavailable groups).
#pragma once

#include "economy/Currency.h"
#include "economy/Tickets.h"
#include "economy/UpgradeParameterF.h"
#include "economy/UpgradeParameterFWeapon.h"
#include "economy/UpgradeShip.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/PlayerFixture.h"
#include "ui/UpgradeSlot.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace game::testing {

/// One shop row and the parts a test reads.
struct Row {
    // All pointers refer to objects owned by the engine, so a Row is cheap to copy but must not be
    // used after Restart has replaced that engine.
    UpgradeSlot* slot = nullptr;
    platform::Text *name = nullptr, *description = nullptr, *level = nullptr, *price = nullptr,
                   *price2 = nullptr, *currentValue = nullptr, *difference = nullptr,
                   *openingCondition = nullptr, *totalPrice = nullptr;
    // offerPrice is not handed to the slot as a field; it only serves as the parent of price2.
    platform::SceneObject *maxLevel = nullptr, *defaultBuy = nullptr, *offerPrice = nullptr,
                          *buyForAd = nullptr, *buyForAdOrTicket = nullptr, *buyForTicket = nullptr,
                          *available = nullptr, *unavailable = nullptr;
    platform::Image* icon = nullptr;
    platform::Button* buy = nullptr;

    // Looks at the button's own flag alone. The button is a child of defaultBuy, so this can be
    // true while the whole group is hidden; Offer tells which group is on.
    bool BuyShown() const { return buy->Object().ActiveSelf(); }
    /// Which purchase group shows: "default", "ad", "ad-or-ticket" or "ticket".
    std::string Offer() const {
        // Names of several active groups are joined with a plus sign, as in "default+ad", and no
        // active group gives an empty string. Comparing with a single name therefore also checks
        // that the other three are hidden.
        std::string shown;
        auto add = [&](platform::SceneObject* o, const char* n) {
            if (o->ActiveSelf()) shown += shown.empty() ? n : std::string("+") + n;
        };
        add(defaultBuy, "default");
        add(buyForAd, "ad");
        add(buyForAdOrTicket, "ad-or-ticket");
        add(buyForTicket, "ticket");
        return shown;
    }
};

// Current and next differ, and so do the two price colours, but CurrentColor equals PriceOk: a
// test cannot tell those two apart by colour.
inline const platform::Color CurrentColor{1, 1, 1, 1};
inline const platform::Color NextColor{0.4f, 1, 0.4f, 1};
inline const platform::Color PriceOk{1, 1, 1, 1};
inline const platform::Color PriceShort{1, 0.3f, 0.3f, 1};

class ShopTest : public PlayerTest {
protected:
    /// The A/B branch is drawn at random unless forced: rows are tested in Control by default.
    void SetUp() override {
        PlayerTest::SetUp();
        Restart(false);
    }

    /// A fresh engine whose publisher puts the player in the given A/B branch.
    void Restart(bool onlyTickets) {
        platform::PublisherServices::Options options;
        options.onlyTicketsOverride = onlyTickets;
        Start(options);
        // Start has just replaced the engine, so both modules are added again and the pointers
        // renewed. Rows built earlier belong to the old engine and have to be made anew.
        physics = &engine->AddModule<platform::PhysicsWorld>();
        input = &engine->AddModule<platform::InputModule>();
    }

    // Writing the store alone is not enough: Currency and Tickets are read through static calls,
    // and Initialize makes them take up the new numbers. Tickets go back to 0 unless given.
    void Wallet(int balance, int tickets = 0) {
        store->SetInt("Currency", balance);
        store->SetInt("Tickets", tickets);
        Currency::Initialize(*store);
        Tickets::Initialize(*store);
    }

    /// A float upgrade with the given (value, price) levels, at `level`.
    template <class U = UpgradeParameterF>
    U& Make(const std::string& id, std::vector<std::pair<std::string, int>> levels, int level = 1,
            float visual = 1) {
        // The fields set below belong to the Upgrade base, while U may be a derived type, so each
        // SetField names the base explicitly.
        auto u = std::make_unique<U>();
        SetField<Upgrade>(*u, "_id", id);
        SetField<Upgrade>(*u, "_gameName", id + " name");
        SetField<Upgrade>(*u, "_description", id + " description");
        SetField<Upgrade>(*u, "_icon", std::string("glyph:*"));
        SetField<Upgrade>(*u, "_visualValueMultiplier", visual);
        // Set far above the short level tables used here, so that the galaxy limit does not get in
        // the way of the level under test.
        SetField<Upgrade>(*u, "_maxLevelInCurrentGalaxy", 100);
        // Has to be stored before Initialize, which is given the store to read from. For the id
        // "Speed" the key is "UpgradeLevelSpeed", so two upgrades with one id would share a level.
        store->SetInt("UpgradeLevel" + id, level);
        std::vector<UpgradeParameter> params;
        // Order matters: the first pair describes level 1, the second level 2. The value is passed
        // as text and the price as a whole number.
        for (auto& [v, p] : levels)
            params.emplace_back(v, p);
        u->Initialize(*store, params);
        // Taken before the move, which leaves u null. The upgrade itself stays where it is on the
        // heap, so the reference holds as long as assets keeps its owner.
        U& ref = *u;
        assets.push_back(std::move(u));
        return ref;
    }

    /// A two-level upgrade whose next level costs `price`.
    UpgradeParameterF& Priced(int price, const std::string& id = "Speed") {
        // At the default level 1 the next entry is the second one, so Priced(50) offers value 2
        // for 50. After one purchase the table is used up.
        return Make(id, {{"1", 0}, {"2", price}});
    }

    // Builds the whole hierarchy unfinished, wires the slot, finishes the root and only then
    // passes the upgrade in. The slot is thus complete before it has to show any data, and the
    // returned row already reflects the upgrade.
    Row MakeRow(Upgrade* upgrade, float threshold = 0.5f) {
        using platform::ObjectRef;
        Row r;
        auto& root = engine->CreateObject("Row", nullptr, false);
        // Without a parent the label goes under the row's root, not to the top of the scene.
        auto text = [&](const char* name, platform::SceneObject* parent = nullptr) {
            return &engine->CreateObject(name, parent ? parent : &root, false)
                        .AddComponent<platform::Text>();
        };
        auto object = [&](const char* name) { return &engine->CreateObject(name, &root, false); };
        r.name = text("Name");
        r.description = text("Description");
        r.level = text("Level");
        r.currentValue = text("CurrentValue");
        r.difference = text("Difference");
        r.openingCondition = text("OpeningCondition");
        r.totalPrice = text("TotalPrice");
        r.maxLevel = object("MaxLevel");
        r.icon = &object("Icon")->AddComponent<platform::Image>();
        r.defaultBuy = object("DefaultBuy");
        // The button sits inside the default group and its price label inside the button, so
        // switching the group off hides all three together.
        auto& buy = engine->CreateObject("Buy", r.defaultBuy, false);
        r.buy = &buy.AddComponent<platform::Button>();
        r.price = text("Price", &buy);
        r.offerPrice = object("OfferPrice");
        r.price2 = text("Price2", r.offerPrice);
        r.buyForAd = object("BuyForAd");
        // Neither Row nor a slot field keeps this button; it can be reached only as a child of its
        // group. The same holds for the buttons of the two ticket groups below.
        engine->CreateObject("Button", r.buyForAd, false).AddComponent<platform::Button>();
        r.buyForAdOrTicket = object("BuyForAdOrTicket");
        engine->CreateObject("Button", r.buyForAdOrTicket, false).AddComponent<platform::Button>();
        r.buyForTicket = object("BuyForTicket");
        engine->CreateObject("Button", r.buyForTicket, false).AddComponent<platform::Button>();
        r.available = object("Available");
        r.unavailable = object("Unavailable");

        auto& s = root.AddComponent<UpgradeSlot>();
        r.slot = &s;
        SetField(s, "_name", ObjectRef<platform::Text>(r.name));
        SetField(s, "_description", ObjectRef<platform::Text>(r.description));
        SetField(s, "_level", ObjectRef<platform::Text>(r.level));
        SetField(s, "_price", ObjectRef<platform::Text>(r.price));
        SetField(s, "_price2", ObjectRef<platform::Text>(r.price2));
        SetField(s, "_currentValue", ObjectRef<platform::Text>(r.currentValue));
        SetField(s, "_difference", ObjectRef<platform::Text>(r.difference));
        SetField(s, "_openingCondition", ObjectRef<platform::Text>(r.openingCondition));
        SetField(s, "_totalPrice", ObjectRef<platform::Text>(r.totalPrice));
        SetField(s, "_maxLevelIndicator", ObjectRef<platform::SceneObject>(r.maxLevel));
        SetField(s, "_icon", ObjectRef<platform::Image>(r.icon));
        SetField(s, "_buttonBuy", ObjectRef<platform::Button>(r.buy));
        // The slot takes lists of objects here; one object in each is enough to see which side is
        // switched on.
        SetField(s, "_available", std::vector<ObjectRef<platform::SceneObject>>{r.available});
        SetField(s, "_unavailable", std::vector<ObjectRef<platform::SceneObject>>{r.unavailable});
        SetField(s, "_currentValueColor", CurrentColor);
        SetField(s, "_nextValueColor", NextColor);
        SetField(s, "_defaultBuy", ObjectRef<platform::SceneObject>(r.defaultBuy));
        SetField(s, "_buyForAd", ObjectRef<platform::SceneObject>(r.buyForAd));
        SetField(s, "_buyForAdOrTicket", ObjectRef<platform::SceneObject>(r.buyForAdOrTicket));
        SetField(s, "_buyForTicket", ObjectRef<platform::SceneObject>(r.buyForTicket));
        SetField(s, "_priceColorDefault", PriceOk);
        SetField(s, "_priceColorUnavailable", PriceShort);
        SetField(s, "_buyForAdThreshold", threshold);
        // One call on the root closes the build for everything created under it, which is why the
        // children above have no FinishBuild of their own.
        engine->FinishBuild(root);
        s.SetData(upgrade);
        return r;
    }
};

} // namespace game::testing
