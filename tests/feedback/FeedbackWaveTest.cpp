// Plays a real feedback through OpenAL's wave writer, as `--audio-wav FILE` does, and reads the
// file back: silent before the play, sounding after it.
#include "FeedbackFixture.h"

#include "platform/store/ScratchFolder.h"

#include <chrono>
#include <cstring>
#include <fstream>
#include <thread>

namespace game::testing {
namespace {

struct Wave {
    int channels = 0;
    int rate = 0;
    int bits = 0;
    std::vector<int16_t> frames; // interleaved
};

std::optional<Wave> ReadWave(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return std::nullopt;
    auto u32 = [&](size_t at) {
        uint32_t v;
        std::memcpy(&v, bytes.data() + at, 4);
        return v;
    };
    auto u16 = [&](size_t at) {
        uint16_t v;
        std::memcpy(&v, bytes.data() + at, 2);
        return v;
    };
    Wave w;
    for (size_t at = 12; at + 8 <= bytes.size();) {
        uint32_t size = u32(at + 4);
        size_t body = at + 8;
        if (std::memcmp(bytes.data() + at, "fmt ", 4) == 0) {
            w.channels = u16(body + 2);
            w.rate = static_cast<int>(u32(body + 4));
            w.bits = u16(body + 14);
        } else if (std::memcmp(bytes.data() + at, "data", 4) == 0) {
            // A writer that stopped early may leave the size unset: take what is there.
            size_t n = std::min<size_t>(size, bytes.size() - body) / 2;
            w.frames.resize(n);
            std::memcpy(w.frames.data(), bytes.data() + body, n * 2);
            return w;
        }
        at = body + size + (size & 1);
    }
    return std::nullopt;
}

class FeedbackWaveTest : public FeedbackTest {
protected:
    void SetUp() override {}
};

TEST_F(FeedbackWaveTest, FeedbackPlayedThroughTheWaveWriterIsInTheFile) {
    testing_support::ScratchFolder folder;
    const std::string path = folder.File("run.wav");
    platform::AudioSystem::Options options;
    options.output = platform::AudioSystem::Output::WaveFile;
    options.wavePath = path;
    Start(options);
    if (!audio->HasDevice())
        GTEST_SKIP() << "OpenAL's wave writer could not be opened in this process";

    FeedbackSingleSO sale;
    sale._sound = "sale_chime"; // a shipped recipe, synthesised on first use
    ASSERT_NE(audio->Sounds().Get("sale_chime"), nullptr);

    // The writer runs on the wall clock: let it write a stretch of silence, then play.
    using clock = std::chrono::steady_clock;
    auto opened = clock::now();
    auto runUntil = [&](double seconds) {
        while (std::chrono::duration<double>(clock::now() - opened).count() < seconds) {
            engine->Frame(1.0f / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    };
    runUntil(0.4);
    double playedAt = std::chrono::duration<double>(clock::now() - opened).count();
    sale.Play(nullptr);
    ASSERT_EQ(Voices(sale), 1);
    runUntil(playedAt + 0.8);
    audio->Close();

    auto wave = ReadWave(path);
    ASSERT_TRUE(wave) << "no readable wave file at " << path;
    ASSERT_EQ(wave->channels, 2);
    ASSERT_EQ(wave->bits, 16);
    ASSERT_EQ(wave->rate, 44100);
    const size_t frames = wave->frames.size() / 2;
    ASSERT_GT(frames, static_cast<size_t>(playedAt * wave->rate));

    size_t onset = frames;
    int peak = 0;
    for (size_t i = 0; i < frames; ++i) {
        int v = std::max(std::abs(wave->frames[2 * i]), std::abs(wave->frames[2 * i + 1]));
        peak = std::max(peak, v);
        if (onset == frames && v > 300) onset = i;
    }
    double onsetSeconds = static_cast<double>(onset) / wave->rate;
    EXPECT_GT(peak, 3000) << "the file holds no sound";
    // Silence until the play, the chime from then on (the writer mixes in short blocks).
    EXPECT_GT(onsetSeconds, 0.2);
    EXPECT_LT(onsetSeconds, playedAt + 0.25);
    double sum = 0;
    const size_t window = wave->rate / 4;
    for (size_t i = onset; i < std::min(frames, onset + window); ++i)
        sum += static_cast<double>(wave->frames[2 * i]) * wave->frames[2 * i];
    EXPECT_GT(std::sqrt(sum / static_cast<double>(window)), 500);
}

} // namespace
} // namespace game::testing
