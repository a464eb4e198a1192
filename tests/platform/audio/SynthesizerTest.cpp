#include "platform/audio/Synthesizer.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundRecipe.h"

#include <gtest/gtest.h>

#include <cmath>

namespace platform {
namespace {

SoundRecipe Parse(const std::string& json) {
    std::string error;
    auto r = SoundRecipe::Parse(json, "test.json", error);
    EXPECT_TRUE(r) << error;
    return r ? *r : SoundRecipe{};
}

double MeanAbs(const std::vector<int16_t>& s, size_t from, size_t count) {
    double sum = 0;
    for (size_t i = 0; i < count; ++i)
        sum += std::abs(s[(from + i) % s.size()]);
    return sum / static_cast<double>(count);
}

TEST(Synthesizer, OneShotEdgesFadeAndLoopEdgesRunOnThroughTheSeam) {
    // Steady noise makes the level the same everywhere unless something shapes it.
    const char* body = R"("duration": 0.5, "gain": 0.5,
        "voices": [ { "wave": "noise", "envelope": { "attack": 0.2, "release": 0.01 } } ] })";
    auto oneShot = Synthesizer::Render(Parse(std::string("{") + body));
    auto loop = Synthesizer::Render(Parse(std::string(R"({"loop": true, )") + body));
    const size_t n = loop.size();
    const auto edge = static_cast<size_t>(Synthesizer::EdgeFadeSeconds * AudioClip::SampleRate);

    EXPECT_EQ(oneShot.front(), 0);
    EXPECT_EQ(oneShot.back(), 0);

    // Round the seam (the last and first few milliseconds, played back to back) the loop is as
    // loud as in its middle: no fade, and a held voice has no attack to swell through.
    double middle = MeanAbs(loop, n / 2, 4 * edge);
    double seam = MeanAbs(loop, n - edge, 2 * edge);
    EXPECT_GT(seam, 0.8 * middle);
    EXPECT_GT(MeanAbs(loop, 0, n / 10), 0.8 * middle); // first tenth: no attack ramp
}

TEST(Synthesizer, LoopsJoinWithoutAStep) {
    struct Case {
        const char* name;
        const char* json;
    };
    const Case cases[] = {
        // 441.7 Hz does not fit 0.25 s whole; snapped to whole cycles it does.
        {"off-cycle tone", R"({"duration": 0.25, "gain": 0.8, "loop": true,
            "voices": [ { "wave": "sine", "freq": 441.7 } ] })"},
        // Filters carry their state round the loop instead of starting cold on the first sample.
        {"filtered saw", R"({"duration": 0.5, "gain": 0.8, "loop": true,
            "voices": [ { "wave": "saw", "freq": 110, "lowpass": 800, "highpass": 60 } ] })"},
        // Notes whose release and echo run past the end come round onto the start.
        {"notes with echo", R"({"duration": 1, "gain": 0.8, "loop": true,
            "echo": { "delay": 0.3, "feedback": 0.5, "mix": 0.5 },
            "voices": [ { "wave": "sine", "sequence": "A4 C5 E5 A5", "noteLength": 0.2,
                          "envelope": { "release": 0.4 } } ] })"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto s = Synthesizer::Render(Parse(c.json));
        const size_t n = s.size();
        // The largest step between neighbours well inside the clip, against the steps round
        // the seam: the last sample to the first and the first few after it.
        int body = 0;
        for (size_t i = 200; i < n; ++i)
            body = std::max(body, std::abs(s[i] - s[i - 1]));
        ASSERT_GT(body, 0);
        EXPECT_LE(std::abs(s.front() - s.back()), body * 1.05);
        for (size_t i = 1; i < 200; ++i) {
            SCOPED_TRACE(i);
            ASSERT_LE(std::abs(s[i] - s[i - 1]), body * 1.05);
        }
    }
}

TEST(SoundRecipe, FaultsNameTheFieldAndTheProblem) {
    struct Case {
        const char* json;
        const char* error;
    };
    const Case cases[] = {
        {R"({"voices": [{}]})", "test.json: duration: missing"},
        {R"({"duration": 1})", "test.json: voices: missing"},
        {R"({"duration": 1, "voices": []})",
         "test.json: voices: expected a non-empty array of voices"},
        {R"({"duration": 200, "voices": [{}]})", "test.json: duration: 200 is outside 0.01..120"},
        {R"({"duration": 1, "voices": [{"wave": "pulse"}]})",
         "test.json: voices[0].wave: 'pulse' is not sine, square, saw, triangle or noise"},
        {R"({"duration": 1, "voices": [{"freq": "high"}]})",
         "test.json: voices[0].freq: expected a number, got a string"},
        {R"({"duration": 1, "voices": [{"sequence": "C4 H4"}]})",
         "test.json: voices[0].sequence: 'H4' is not a note name"},
        {R"({"duration": 1, "voices": [{"envelope": {"sustain": 2}}]})",
         "test.json: voices[0].envelope.sustain: 2 is outside 0..1"},
        {R"({"duration": 1, "volume": 1, "voices": [{}]})", "test.json: volume: unknown field"},
        {R"({"duration": 1, )", "test.json: (top): not valid JSON at byte 17"},
        {R"({"duration": 1e400, "voices": [{}]})",
         "test.json: (top): not valid JSON (a number is out of range)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        std::string error;
        EXPECT_FALSE(SoundRecipe::Parse(c.json, "test.json", error));
        EXPECT_EQ(error, c.error);
    }
}

TEST(SoundRecipe, NoteNamesGiveEqualTemperedFrequencies) {
    struct Case {
        const char* name;
        float freq;
    };
    const Case cases[] = {{"A4", 440},        {"A3", 220},        {"C4", 261.6256f},
                          {"C#4", 277.1826f}, {"Bb2", 116.5409f}, {"A-1", 13.75f},
                          {"H4", 0},          {"A", 0},           {"A10", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(SoundRecipe::NoteFrequency(c.name), c.freq, 1e-2);
    }
}

TEST(SoundRecipe, SequencesPlaceNotesChordsRestsAndHolds) {
    auto r = Parse(R"({"duration": 2, "voices": [{"sequence": "C4 E4+G4 - A4 ~", "step": 0.25}]})");
    const auto& notes = r.voices.at(0).notes;
    ASSERT_EQ(notes.size(), 4u);
    EXPECT_FLOAT_EQ(notes[0].at, 0);
    EXPECT_FLOAT_EQ(notes[1].at, 0.25f);
    EXPECT_FLOAT_EQ(notes[2].at, 0.25f);    // chord
    EXPECT_FLOAT_EQ(notes[3].at, 0.75f);    // after the rest
    EXPECT_FLOAT_EQ(notes[3].length, 0.5f); // held one step longer
    EXPECT_NEAR(notes[2].freq, 392.0f, 0.1f);
}

} // namespace
} // namespace platform
