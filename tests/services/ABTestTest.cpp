// The A/B query: OnlyTickets exactly for players in the "OnlyTickets" sample, Control for
// everyone else and whenever no publisher services are bound; asked anew on every read.
#include "services/ABTest.h"

#include "support/EconomyFixture.h"

#include <optional>

using namespace game;
using namespace game::testing;

namespace {

class ABTestTest : public EconomyTest {};

// The store key that holds the install's draw: 1 reads as in the sample, 0 as out of it.
constexpr const char* SampleKey = "Publisher_ABSample_OnlyTickets";

TEST_F(ABTestTest, VersionFollowsTheSampleAndItsOverride) {
    struct Case {
        const char* name;
        // An override beats the stored draw, so both forced rows store the opposite number.
        // Without one (nullopt) the draw decides.
        std::optional<bool> override;
        std::optional<int> stored; // the install's draw
        ABTestVersion version;
    };
    const Case cases[] = {
        {"drawn into the sample", std::nullopt, 1, ABTestVersion::OnlyTickets},
        {"drawn out of it", std::nullopt, 0, ABTestVersion::Control},
        {"forced into it", true, 0, ABTestVersion::OnlyTickets},
        {"forced out of it", false, 1, ABTestVersion::Control},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::PublisherServices::Options options;
        options.onlyTicketsOverride = c.override;
        // Start replaces the engine and its store, so no draw carries over between cases. The draw
        // has to be written after it, through the renewed `store`.
        Start(options);
        if (c.stored) store->SetInt(SampleKey, *c.stored);
        EXPECT_EQ(ABTest::Version(), c.version);
    }
}

TEST_F(ABTestTest, AnUnsetSampleIsDrawnOnceAndThenAnsweredTheSame) {
    ASSERT_FALSE(store->HasKey(SampleKey));
    const ABTestVersion first = ABTest::Version();
    EXPECT_TRUE(store->HasKey(SampleKey));
    // Either answer is accepted for the first draw; what counts is that it agrees with the number
    // stored.
    EXPECT_EQ(first == ABTestVersion::OnlyTickets, store->GetInt(SampleKey) == 1);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(ABTest::Version(), first);
}

TEST_F(ABTestTest, EveryReadAsksAnew) {
    // The store is changed behind the query's back: an answer remembered from the first read would
    // still be Control at the second.
    store->SetInt(SampleKey, 0);
    EXPECT_EQ(ABTest::Version(), ABTestVersion::Control);
    store->SetInt(SampleKey, 1);
    EXPECT_EQ(ABTest::Version(), ABTestVersion::OnlyTickets);
}

TEST_F(ABTestTest, WithoutBoundPublisherServicesTheAnswerIsControl) {
    // With 1 stored, a Control answer further down can only come from the missing services.
    store->SetInt(SampleKey, 1);
    {
        platform::Engine later; // a newer engine changes nothing
        EXPECT_EQ(ABTest::Version(), ABTestVersion::OnlyTickets);
    }
    Publisher::Bind(nullptr);
    EXPECT_EQ(ABTest::Version(), ABTestVersion::Control);
    // Bound again so that the last check tests the engine's end and not the null binding above.
    Publisher::Bind(publisher);
    engine.reset();
    EXPECT_EQ(ABTest::Version(), ABTestVersion::Control);
}

} // namespace
