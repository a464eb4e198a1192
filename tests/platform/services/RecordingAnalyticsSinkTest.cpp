/*
 * Checks that a recording sink attached to the analytics module keeps events in order, finds them
 * by name and counts flushes.
 */
#include "platform/services/RecordingAnalyticsSink.h"

#include "platform/core/Engine.h"
#include "platform/services/AnalyticsModule.h"

#include <gtest/gtest.h>

#include <memory>

using namespace platform;

TEST(RecordingAnalyticsSink, KeepsEventsInOrderAndFindsThemByName) {
    Engine engine;
    auto& analytics = engine.AddModule<AnalyticsModule>(engine);
    auto sink = std::make_shared<RecordingAnalyticsSink>();
    analytics.AddSink(sink);
    analytics.DesignEvent("Sell", 10.0);
    // Shares its name with the design events: Count takes all three, while Named with App finds
    // just this one.
    analytics.AppEvent("Sell", {{"Amount", int64_t{10}}});
    analytics.DesignEvent("Other", std::nullopt);
    analytics.DesignEvent("Sell", 20.0);

    EXPECT_EQ(sink->Names(), (std::vector<std::string>{"Sell", "Sell", "Other", "Sell"}));
    EXPECT_EQ(sink->Count("Sell"), 3u);
    EXPECT_EQ(sink->Named(AnalyticsService::App, "Sell").size(), 1u);
    ASSERT_NE(sink->Last("Sell"), nullptr);
    EXPECT_EQ(sink->Last("Sell")->value, 20.0);
    EXPECT_EQ(sink->Last("Missing"), nullptr);

    // The events are already recorded although no frame has run; only the flush waits for one.
    EXPECT_EQ(sink->Flushes(), 0);
    engine.Frame(0.02f);
    engine.Frame(0.02f); // no events in this frame: no flush
    EXPECT_EQ(sink->Flushes(), 1);
}
