/*
 * Checks the sink that writes analytics events to a file as one JSON object per line. Events built
 * by the helpers go in through Send, wait in a buffer and reach the file on Flush or when the sink
 * is destroyed; the tests then read the file back, split it and parse the lines. Besides the
 * format, they cover what happens to a file left by an earlier run, the size limit with its ".1"
 * file, and input or paths that cannot be written as given. The last test drives the sink through
 * the analytics module and the engine's frame instead.
 */
#include "platform/services/NdjsonAnalyticsSink.h"

#include "platform/core/Engine.h"
#include "platform/services/AnalyticsModule.h"
#include "platform/store/ScratchFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>

using namespace platform;
using testing_support::ReadFile;
using testing_support::ScratchFolder;
using testing_support::WriteFile;

namespace {

using Json = nlohmann::ordered_json;

// A final line without a newline still counts, so a torn tail shows up, while a closing newline
// adds no empty entry: "a\nb\n" gives two lines.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

// Json is the ordered variant, which keeps keys as they stood in the text; the default nlohmann
// type sorts them, and the order checks would then prove nothing.
std::vector<std::string> Keys(const Json& j) {
    std::vector<std::string> out;
    for (const auto& item : j.items())
        out.push_back(item.key());
    return out;
}

// The service keeps its default, which is written as "game". An empty value means that the line
// has no "value" key at all.
AnalyticsEvent Design(std::string name, std::optional<double> value, double time) {
    AnalyticsEvent e;
    e.name = std::move(name);
    e.value = value;
    e.gameTime = time;
    return e;
}

AnalyticsEvent App(std::string name, std::vector<AnalyticsValue> params, double time) {
    AnalyticsEvent e;
    e.service = AnalyticsService::App;
    e.name = std::move(name);
    e.parameters = std::move(params);
    e.gameTime = time;
    return e;
}

} // namespace

TEST(NdjsonAnalyticsSink, LinesParseBackWithFieldsInOrder) {
    ScratchFolder scratch;
    const std::string path = scratch.File("analytics.ndjson");
    {
        NdjsonAnalyticsSink sink(path);
        // Values and times such as 125.5 and 3.25 are exact in binary, so they can be compared
        // below without a tolerance.
        sink.Send(Design("Currency_CrystalSelling:World_1:Level_2", 125.5, 3.25));
        sink.Send(Design("Player_Destroyed:World_1:Level_2:Area_3", std::nullopt, 4.0));
        // One parameter of each kind, plus 1 << 40 = 1099511627776, which would not survive a
        // 32-bit integer.
        sink.Send(App("Upgrade",
                      {{"Upgrade", std::string("ship_speed")},
                       {"World", int64_t{1}},
                       {"Seconds", 2.5},
                       {"Big", int64_t{1} << 40}},
                      5.5));
        sink.Send(App("Session_Start", {}, 0));
        EXPECT_EQ(ReadFile(path), "") << "nothing written before the flush";
        sink.Flush();
    }
    const auto lines = Lines(ReadFile(path));
    ASSERT_EQ(lines.size(), 4u);
    std::vector<Json> j;
    for (const auto& l : lines)
        j.push_back(Json::parse(l));

    EXPECT_EQ(Keys(j[0]), (std::vector<std::string>{"service", "name", "value", "time"}));
    EXPECT_EQ(j[0]["service"], "game");
    EXPECT_EQ(j[0]["name"], "Currency_CrystalSelling:World_1:Level_2");
    EXPECT_EQ(j[0]["value"], 125.5);
    EXPECT_EQ(j[0]["time"], 3.25);

    EXPECT_EQ(Keys(j[1]), (std::vector<std::string>{"service", "name", "time"}));

    EXPECT_EQ(Keys(j[2]), (std::vector<std::string>{"service", "name", "params", "time"}));
    EXPECT_EQ(j[2]["service"], "app");
    const Json expectedParams = Json::parse(R"([{"name":"Upgrade","string":"ship_speed"},
        {"name":"World","int":1},{"name":"Seconds","double":2.5},{"name":"Big","int":1099511627776}])");
    EXPECT_EQ(j[2]["params"], expectedParams);
    // The library treats 1 and 1.0 as equal when comparing, so the comparison above cannot tell an
    // integer from a float; the number types need their own check.
    EXPECT_TRUE(j[2]["params"][1]["int"].is_number_integer());
    EXPECT_TRUE(j[2]["params"][2]["double"].is_number_float());

    // An app event without parameters still carries an empty array, whereas the game events above
    // have no "params" key.
    EXPECT_EQ(j[3]["params"], Json::array());
}

TEST(NdjsonAnalyticsSink, AppendsAcrossRunsAndStartsAfterATornLine) {
    ScratchFolder scratch;
    const std::string path = scratch.File("analytics.ndjson");
    // The second line stops halfway and has no newline, so the sink must begin a new line before
    // its first event or B would be glued to the fragment.
    WriteFile(path, "{\"service\":\"game\",\"name\":\"A\",\"time\":1}\n{\"service\":\"ga");
    {
        NdjsonAnalyticsSink sink(path);
        sink.Send(Design("B", 1.0, 2));
        sink.Flush();
    }
    {
        NdjsonAnalyticsSink sink(path);
        sink.Send(Design("C", std::nullopt, 3));
    } // the destructor flushes
    const auto lines = Lines(ReadFile(path));
    // A, the fragment, B and C make four lines. The fragment stays in place at index 1 and is not
    // parsed.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(Json::parse(lines[2])["name"], "B");
    EXPECT_EQ(Json::parse(lines[3])["name"], "C");
}

TEST(NdjsonAnalyticsSink, FileIsRotatedBeforeItPassesItsLimitAndNoLineIsCut) {
    ScratchFolder scratch;
    const std::string path = scratch.File("analytics.ndjson");
    // The 380 bytes already in the file leave 20, less than one event line needs, so the first
    // write has to rotate.
    constexpr size_t limit = 400;
    // A torn line of an earlier run: it stays in the older file, the fresh one starts clean.
    WriteFile(path, std::string(380, 'x'));
    // Runs on across all three sinks, so each event has its own time, from 0 to 119.
    int sent = 0;
    for (int run = 0; run < 3; ++run) {
        NdjsonAnalyticsSink sink(path, limit);
        for (int frame = 0; frame < 40; ++frame) {
            sink.Send(Design("Sell:World_1", frame, sent++));
            // Flushes after frame 0 and then after every third, so a batch holds one line or
            // three. Frame 39 flushes too, which leaves no event for the destructor.
            if (frame % 3 == 0) sink.Flush();
        }
    }
    const std::string current = ReadFile(path), older = ReadFile(path + ".1");
    EXPECT_LE(current.size(), limit);
    EXPECT_LE(older.size(), limit);
    // The 120 events fill the limit many times over, so the older file must have been replaced as
    // well and the x line be gone from both. Parsing without exceptions lets each bad line be
    // reported.
    for (const auto& text : {current, older})
        for (const std::string& line : Lines(text))
            EXPECT_FALSE(Json::parse(line, nullptr, false).is_discarded()) << line;
    EXPECT_EQ(Json::parse(Lines(current).back())["time"], sent - 1) << "the newest event is kept";
}

TEST(NdjsonAnalyticsSink, InvalidUtf8AndOddNumbersStillGiveValidJson) {
    // The bytes ff and fe never occur in UTF-8, and c3 opens a two-byte sequence that is not
    // finished here.
    const std::string line = NdjsonAnalyticsSink::FormatLine(
        App("bad\xff name", {{"p\xc3", std::string("v\xfe")}, {"nan", std::nan("")}}, 1));
    ASSERT_EQ(line.back(), '\n');
    Json j;
    ASSERT_NO_THROW(j = Json::parse(line));
    // JSON has no way to write NaN, so the parameter stays in the list with null as its value.
    EXPECT_EQ(j["params"][1]["double"], nullptr);
}

TEST(NdjsonAnalyticsSink, UnwritablePathWarnsAndKeepsEventsInsteadOfCrashing) {
    ScratchFolder scratch;
    // Set up before the sink, so a warning is caught whether it comes from the constructor or from
    // Flush.
    testing_support::LogCapture log(scratch);
    NdjsonAnalyticsSink sink(scratch.File("missing/analytics.ndjson"));
    sink.Send(Design("A", 1.0, 0));
    sink.Flush();
    // A flush that fails must not empty the buffer.
    EXPECT_GT(sink.BufferedBytes(), 0u);
    EXPECT_NE(log.Text().find("cannot open"), std::string::npos);
}

TEST(NdjsonAnalyticsSink, ModuleStampsGameTimeAndFlushesAtTheEndOfTheFrame) {
    ScratchFolder scratch;
    const std::string path = scratch.File("analytics.ndjson");
    Engine engine;
    auto& analytics = engine.AddModule<AnalyticsModule>(engine);
    analytics.AddSink(std::make_shared<NdjsonAnalyticsSink>(path));
    engine.RunFor(1.0f);
    const double sentAt = engine.GetTime().GameTime();
    // The clock has to be well away from zero, or an event that was never stamped could pass the
    // final check.
    ASSERT_GT(sentAt, 0.9);
    analytics.DesignEvent("Tick", 2.0);
    EXPECT_EQ(ReadFile(path), "");
    engine.Frame(1.0f / 60);
    const auto lines = Lines(ReadFile(path));
    ASSERT_EQ(lines.size(), 1u);
    // The frame moves the clock on before this comparison, so a time taken at the flush would
    // differ. Exact equality also requires enough digits in the file to read back the same double.
    EXPECT_EQ(Json::parse(lines[0])["time"].get<double>(), sentAt);
}
