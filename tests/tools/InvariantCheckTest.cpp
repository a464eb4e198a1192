/*
 * Puts the economy's static state into allowed and forbidden conditions and has
 * tools::InvariantCheck observe the engine after each one. Observe gives an empty result while the
 * rules hold and a message once one is broken. Impossible totals are written to the store and read
 * back with Initialize, while the stray income factor is set directly.
 */
#include "InvariantCheck.h"

#include "bonuses/BonusIncome.h"
#include "economy/Currency.h"
#include "economy/Tickets.h"
#include "support/EconomyFixture.h"

using namespace game;
using namespace game::testing;

namespace {

class InvariantCheckTest : public EconomyTest {};

TEST_F(InvariantCheckTest, LifetimeTotalThatFallsIsTheFirstFailureAndStaysIt) {
    tools::InvariantCheck check;
    Currency::SetValue(100);
    EXPECT_FALSE(check.Observe(*engine));
    Currency::SetValue(40); // spending lowers the balance, never the lifetime total
    EXPECT_FALSE(check.Observe(*engine));

    // The checker has already seen a total of 100, so loading 60 from the store is a fall.
    store->SetInt("TotalCurrency", 60);
    Currency::Initialize(*store);
    auto failure = check.Observe(*engine);
    ASSERT_TRUE(failure);
    EXPECT_NE(failure->find("the lifetime total fell from 100 to 60"), std::string::npos)
        << *failure;

    // A later change must not replace the first failure. Frames stays at 3 because the observation
    // after the failure is not counted.
    Currency::SetValue(1000);
    EXPECT_EQ(check.Observe(*engine), failure);
    EXPECT_EQ(check.Frames(), 3u);
}

TEST_F(InvariantCheckTest, IncomeFactorIsOnlyAllowedWhileTheIncomeBonusRuns) {
    tools::InvariantCheck running;
    auto& widget = engine->CreateObject("Income", nullptr, false);
    auto& income = widget.AddComponent<BonusIncome>();
    SetField(income, "_duration", 30.0f);
    engine->FinishBuild(widget);
    engine->Frame(0.02f);
    income.Activate();
    ASSERT_EQ(Currency::IncomeMultiplier(), 2);
    EXPECT_FALSE(running.Observe(*engine)) << "x2 with the bonus running";

    tools::InvariantCheck stray;
    // The object goes at once, so the factor is checked without running a frame.
    engine->DestroyImmediate(widget);
    EXPECT_FALSE(stray.Observe(*engine)) << "the bonus took its factor with it";
    Currency::SetIncomeMultiplier(2); // a factor left behind by no bonus
    auto failure = stray.Observe(*engine);
    ASSERT_TRUE(failure);
    EXPECT_NE(failure->find("the income multiplier is 2 while the Income bonus does not run"),
              std::string::npos)
        << *failure;
}

TEST_F(InvariantCheckTest, TicketsBelowZeroBreakTheRules) {
    tools::InvariantCheck check;
    Tickets::SetValue(0);
    EXPECT_FALSE(check.Observe(*engine));
    // Zero passed above, so -1 is the first forbidden count.
    store->SetInt("Tickets", -1);
    Tickets::Initialize(*store);
    auto failure = check.Observe(*engine);
    ASSERT_TRUE(failure);
    EXPECT_NE(failure->find("tickets -1 below 0"), std::string::npos) << *failure;
}

} // namespace
