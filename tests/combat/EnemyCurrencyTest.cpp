// Currency for kills: the drawn amount, the floating text with the income multiplier, and the
// per-level analytics reports.
#include "combat/CombatFixture.h"
#include "economy/Currency.h"
#include "services/AnalyticsContext.h"

#include <gtest/gtest.h>
#include <set>

namespace game::testing {
namespace {

// Works on one payer and a two-child text template, both made afresh for each test. Calling
// AddCurrency directly skips the kill, so the wallet, the floating text and the analytics sink can
// each be checked against a known amount. The template needs the base fixture's database, hence it
// is built after the base set-up and released before the base tear-down. The last test discards
// this payer, gives each of three worlds its own and goes through real kills instead.
class EnemyCurrencyTest : public CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        platform::TypeRegistry::Get().Include(&platform::RegisterUiTypes);
        text = std::make_unique<platform::Template>(
            "payout", "test",
            platform::detail::ParseContent(R"({"name": "Payout", "children": [
                {"name": "Amount", "components": [{"type": "Text"}]},
                {"name": "Multiplier", "active": false, "components": [{"type": "Text"}]}]})",
                                           "test"),
            *database);
        payout = &engine->CreateObject("Payout", nullptr, false).AddComponent<EnemyCurrency>();
        // Set before FinishBuild, so the payer already has its text template when its own set-up
        // runs.
        SetField(*payout, "_text", text.get());
        engine->FinishBuild(payout->Object());
    }
    void TearDown() override {
        text.reset();
        CombatTest::TearDown();
    }
    // The payer's own object is called "Payout" too, so a root carrying EnemyCurrency is passed
    // over. The result is null when no text is out.
    platform::SceneObject* LastText() {
        platform::SceneObject* last = nullptr;
        for (platform::SceneObject* root : engine->Roots())
            if (root->Name() == "Payout" && !root->GetComponent<EnemyCurrency>()) last = root;
        return last;
    }
    std::unique_ptr<platform::Template> text;
    EnemyCurrency* payout = nullptr;
};

TEST_F(EnemyCurrencyTest, DrawsFromTheLowerBoundUpToButNotIncludingTheUpper) {
    // Equal bounds are a case of their own: 15 to 15 has to give 15, although the upper bound is
    // otherwise left out.
    struct Case {
        int min, max, lowest, highest;
    } cases[] = {{10, 20, 10, 19}, {15, 15, 15, 15}, {1, 2, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.min);
        std::set<int> seen;
        // With at most ten possible values, 2000 draws practically cannot miss either end, and the
        // ordered set then yields the lowest and highest at its two ends.
        for (int i = 0; i < 2000; ++i)
            seen.insert(EnemyCurrency::DrawAmount(engine->GetRandom(), c.min, c.max));
        EXPECT_EQ(*seen.begin(), c.lowest);
        EXPECT_EQ(*seen.rbegin(), c.highest);
    }
}

TEST_F(EnemyCurrencyTest, TextShowsTheMultipliedAmountRoundedToEvenAndTheMultiplier) {
    // 15 times 1.5 is 22.5, halfway between two integers; "+22" tells rounding to even from
    // rounding up, which would show 23.
    struct Case {
        float multiplier;
        int amount;
        const char* shown;
        const char* label; // "" when hidden
    } cases[] = {{1.5f, 15, "+22", " (X1.5)"}, {2, 15, "+30", " (X2)"}, {1, 15, "+15", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.multiplier);
        Currency::SetIncomeMultiplier(c.multiplier);
        payout->AddCurrency(payout->GetTransform(), c.amount);
        platform::SceneObject* shown = LastText();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->FindChild("Amount")->GetComponent<platform::Text>()->GetText(), c.shown);
        platform::SceneObject* label = shown->FindChild("Multiplier");
        EXPECT_EQ(label->ActiveSelf(), *c.label != 0);
        if (*c.label) {
            EXPECT_EQ(label->GetComponent<platform::Text>()->GetText(), c.label);
        }
        // Removed at once, so that the next case cannot find this text in place of its own.
        engine->DestroyImmediate(*shown);
    }
}

TEST_F(EnemyCurrencyTest, AKillNearTheCapFillsTheWalletInsteadOfWrappingIt) {
    Currency::SetValue(Currency::MaxValue - 5);
    // Read after SetValue, so that the difference below comes from the payment alone: of the 20
    // paid, 5 fit.
    const int total = Currency::TotalValue();
    payout->AddCurrency(payout->GetTransform(), 20);
    EXPECT_EQ(Currency::Value(), Currency::MaxValue);
    EXPECT_EQ(Currency::TotalValue(), total + 5) << "only what fitted counts as earned";
}

TEST_F(EnemyCurrencyTest, ReportsOneSumPerLevelWhenTheAppGoesToTheBackground) {
    int level = 3;
    // The level is captured by reference, so raising it below changes what later payments are
    // booked under: 20 + 30 under level 3, then 7 under level 4.
    auto world = AnalyticsContext::WorldNumber.Bind([] { return 1; });
    auto levels = AnalyticsContext::LevelNumber.Bind([&] { return level; });
    payout->AddCurrency(payout->GetTransform(), 20);
    payout->AddCurrency(payout->GetTransform(), 30);
    level = 4;
    payout->AddCurrency(payout->GetTransform(), 7);
    engine->RaisePause(true);
    auto named = [this](const std::string& name) {
        std::vector<platform::AnalyticsEvent> found;
        for (const auto& e : sink->events)
            if (e.name == name) found.push_back(e);
        return found;
    };
    const auto l3 = named("Currency_Enemy:World_1:Level_3");
    const auto l4 = named("Currency_Enemy:World_1:Level_4");
    ASSERT_EQ(l3.size(), 1u);
    ASSERT_EQ(l4.size(), 1u);
    EXPECT_EQ(l3[0].value, 50);
    EXPECT_EQ(l4[0].value, 7);
    // Three payments give two events, one for each level and not one for each kill.
    EXPECT_EQ(named("Currency_Received_Enemy").size(), 2u);
    EXPECT_TRUE(EnemyCurrency::AnalyticCurrency().empty()) << "cleared once reported";
}

TEST_F(EnemyCurrencyTest, OnlyTheRunningWorldsPayerPaysAfterEachWorldChange) {
    // Each world carries its own payer; a world change switches the old world off and the next
    // one on, as the world controller does. Each kill pays exactly once wherever it happens.
    engine->DestroyImmediate(payout->Object());
    OneArea();
    std::vector<platform::SceneObject*> worlds;
    for (int i = 0; i < 3; ++i) {
        auto& world = engine->CreateObject("World" + std::to_string(i + 1), nullptr, false);
        world.AddComponent<EnemyCurrency>();
        world.SetActive(i == 0);
        engine->FinishBuild(world);
        worlds.push_back(&world);
    }
    int payouts = 0;
    // The event is static, so one subscription counts payments from whichever world's payer makes
    // them.
    auto paid = EnemyCurrency::OnPaid.Subscribe([&](int) { ++payouts; });
    for (size_t current = 0; current < worlds.size(); ++current) {
        SCOPED_TRACE(current);
        for (size_t i = 0; i < worlds.size(); ++i)
            worlds[i]->SetActive(i == current);
        payouts = 0;
        EnemyAt({0, 0, 0}).TakeDamage(1e6f);
        // A count of 0 would mean that a payer switched on later never started listening, and 2
        // that one switched off still does.
        EXPECT_EQ(payouts, 1);
    }
}

} // namespace
} // namespace game::testing
