/*
 * Feeds the invariant check a lifetime total that falls and expects that failure to be reported
 * from then on.
 */
#include "InvariantCheck.h"

#include "economy/Currency.h"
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

    // Lowering the stored total and loading it again takes it from 100 to 60, which spending
    // cannot do.
    store->SetInt("TotalCurrency", 60);
    Currency::Initialize();
    auto failure = check.Observe(*engine);
    ASSERT_TRUE(failure);
    EXPECT_NE(failure->find("the lifetime total fell from 100 to 60"), std::string::npos)
        << *failure;

    // A higher balance does not clear the failure, and the fourth call is not counted as a frame.
    Currency::SetValue(1000);
    EXPECT_EQ(check.Observe(*engine), failure);
    EXPECT_EQ(check.Frames(), 3u);
}

} // namespace
