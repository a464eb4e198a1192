// The analytics facade: every call form reaches the right service with its name, value and
// parameters in order; events go to the bound module whichever engine came later; resource events
// and calls while no module is bound (or once it is gone) go nowhere and never fail.
#include "services/Analytics.h"

#include "support/EconomyFixture.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

using namespace game;
using namespace game::testing;
using platform::AnalyticsService;
using platform::AnalyticsValue;

namespace {

class AnalyticsTest : public EconomyTest {};

// The floats sent in the table, 1.5 and 0.25, are exact in binary, so they still compare equal
// after widening to double.
AnalyticsValue Double(const std::string& name, double v) {
    return {name, v};
}

// One row: `send` makes the call, the other fields say what the sink must have recorded. Keeping
// the call in a function lets the same rows run with the module bound, unbound and gone.
struct Call {
    const char* name;
    std::function<void()> send;
    AnalyticsService service;
    std::string event;
    std::optional<double> value;
    std::vector<AnalyticsValue> parameters;
};

// A string literal gets its own row beside the std::string one because it arrives as a const char*
// and may pick another overload; it must still be recorded as text.
std::vector<Call> EveryCallForm() {
    using S = std::string;
    // The largest int shows a detour through float, which would round 2147483647 up to 2147483648.
    constexpr int Largest = std::numeric_limits<int>::max();
    return {
        {"design with value",
         [] { Analytics::NewDesignEvent("Currency:World_1:Level_2", 2.5f); },
         AnalyticsService::Game,
         "Currency:World_1:Level_2",
         2.5,
         {}},
        {"design without value",
         [] { Analytics::NewDesignEvent("Quest_Reward:Claimed:Q1"); },
         AnalyticsService::Game,
         "Quest_Reward:Claimed:Q1",
         std::nullopt,
         {}},
        {"app without parameters",
         [] { Analytics::NewAppEvent("Tutorial_Start"); },
         AnalyticsService::App,
         "Tutorial_Start",
         std::nullopt,
         {}},
        {"one float",
         [] { Analytics::NewAppEvent("Quest_Time", "Seconds", 1.5f); },
         AnalyticsService::App,
         "Quest_Time",
         std::nullopt,
         {Double("Seconds", 1.5)}},
        {"one string",
         [] { Analytics::NewAppEvent("Bonus", "Bonus", S("Speed")); },
         AnalyticsService::App,
         "Bonus",
         std::nullopt,
         {Str("Bonus", "Speed")}},
        {"one literal stays a string",
         [] { Analytics::NewAppEvent("Bonus", "Bonus", "Income"); },
         AnalyticsService::App,
         "Bonus",
         std::nullopt,
         {Str("Bonus", "Income")}},
        {"one int",
         [] { Analytics::NewAppEvent("Level", "Level", Largest); },
         AnalyticsService::App,
         "Level",
         std::nullopt,
         {Int("Level", Largest)}},
        {"list in order",
         [] {
             // Mixes text, int, float and 64-bit values in one list. 5'000'000'000 is beyond the
             // int range, so a narrowed value would show, and comparing whole vectors also checks
             // the order.
             Analytics::NewAppEvent("LevelUpgrade",
                                    {Parameter("Upgrade", "Speed"), Parameter("Value", 3),
                                     Parameter("World", 2), Parameter("Time", 0.25f),
                                     Parameter("Big", int64_t{5'000'000'000})});
         },
         AnalyticsService::App,
         "LevelUpgrade",
         std::nullopt,
         {Str("Upgrade", "Speed"), Int("Value", 3), Int("World", 2), Double("Time", 0.25),
          Int("Big", 5'000'000'000)}},
    };
}

TEST_F(AnalyticsTest, EveryCallFormReachesItsServiceWithNameValueAndParameters) {
    for (const Call& c : EveryCallForm()) {
        SCOPED_TRACE(c.name);
        // The sink collects across rows, so it is emptied first to make events[0] this row's
        // event.
        sink->events.clear();
        c.send();
        // An assertion, because the lines below index the list; a failure here ends the whole
        // test, not just the row.
        ASSERT_EQ(sink->events.size(), 1u);
        const platform::AnalyticsEvent& e = sink->events[0];
        EXPECT_EQ(e.service, c.service);
        EXPECT_EQ(e.name, c.event);
        // An absent value equals only nullopt, so a design event sent without a value but recorded
        // with 0 fails.
        EXPECT_EQ(e.value, c.value);
        EXPECT_EQ(e.parameters, c.parameters);
    }
}

TEST_F(AnalyticsTest, ResourceEventsAreNotSent) {
    for (auto flow :
         {ResourceFlowType::Undefined, ResourceFlowType::Source, ResourceFlowType::Sink})
        Analytics::NewResourceEvent(flow, "Currency", 100, "Upgrade:Level_1", "Speed");
    EXPECT_TRUE(sink->events.empty());
}

TEST_F(AnalyticsTest, EventsGoToTheBoundModuleAndAreDroppedSilentlyWithoutOne) {
    const std::vector<Call> calls = EveryCallForm();
    {
        platform::Engine later; // a newer engine, without analytics, takes nothing over
        for (const Call& c : calls)
            c.send();
    }
    // Each form sends exactly one event, so the eight rows leave eight events after this pass.
    EXPECT_EQ(sink->events.size(), calls.size());

    // Module and sink live on while unbound, so an event that still got through would be counted
    // at the end.
    Analytics::Bind(nullptr);
    for (const Call& c : calls)
        c.send();
    // Bound again so that the next pass tests the end of the module and not the null binding.
    Analytics::Bind(analytics);
    engine.reset(); // the bound module goes with its engine
    EXPECT_EQ(Analytics::Module(), nullptr);
    for (const Call& c : calls)
        c.send();
    // The fixture shares ownership of the sink, so it outlives the engine and can still be read.
    // The count is unchanged from the first pass: the two passes since added nothing.
    EXPECT_EQ(sink->events.size(), calls.size());
}

} // namespace
