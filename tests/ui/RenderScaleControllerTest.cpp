#include "ui/RenderScaleController.h"

#include <gtest/gtest.h>

using game::RenderScaleController;

namespace {

constexpr double Budget = 1000.0 / 60; // milliseconds at 60 frames per second

/// A controller that has seen one frame of `ms` (the first frame only sets the statistics' base).
RenderScaleController After(double ms) {
    RenderScaleController c;
    c.AddFrame(ms);
    return c;
}

TEST(RenderScaleController, FrameTwentyPerCentOverBudgetLowersTheFactorByAFifth) {
    RenderScaleController c = After(Budget);
    EXPECT_TRUE(c.AddFrame(20));
    EXPECT_NEAR(c.ScaleFactor(), 1 - (20 - Budget) / Budget, 1e-5);
    EXPECT_NEAR(c.ScaleFactor(), 0.8f, 1e-5);
    EXPECT_NEAR(c.Scale(), 0.94f, 1e-5); // 0.06 of render scale
}

TEST(RenderScaleController, FactorStaysWithinItsRangeAndTheScaleWithin07And1) {
    RenderScaleController c = After(Budget);
    for (int i = 0; i < 10; ++i)
        c.AddFrame(100);
    EXPECT_FLOAT_EQ(c.ScaleFactor(), 0);
    EXPECT_FLOAT_EQ(c.Scale(), 0.7f);
    EXPECT_FLOAT_EQ(RenderScaleController::RenderScale(-3), 0.7f);
    EXPECT_FLOAT_EQ(RenderScaleController::RenderScale(4), 1.0f);
    // Raising from full stays at full.
    RenderScaleController full = After(8);
    for (int i = 0; i < 400; ++i)
        full.AddFrame(i % 2 ? 8 : 7);
    EXPECT_FLOAT_EQ(full.ScaleFactor(), 1);
}

TEST(RenderScaleController, RiseLargerThanTheHeadroomLeftLowersByTheRise) {
    RenderScaleController c = After(10);
    EXPECT_TRUE(c.AddFrame(14)); // within budget, but rose by 4 with 2.67 left
    EXPECT_NEAR(c.ScaleFactor(), 1 - 4 / Budget, 1e-5);
    EXPECT_EQ(c.RaiseCounter(), 0u);
}

/// Lowers the factor to 0.5 first, then counts frames until the first raise.
int FramesUntilRaise(const std::vector<double>& pattern, float* raisedBy) {
    RenderScaleController c = After(Budget);
    c.AddFrame(Budget * 1.5); // factor 0.5
    const float low = c.ScaleFactor();
    for (int i = 0; i < 1000; ++i) {
        if (c.AddFrame(pattern[static_cast<size_t>(i) % pattern.size()])) {
            *raisedBy = c.ScaleFactor() - low;
            return i + 1;
        }
    }
    return -1;
}

TEST(RenderScaleController, GoodFramesRaiseTheFactorOncePerThreeHundredSixtyPoints) {
    struct Case {
        const char* what;
        std::vector<double> frames;
        int expectedFrames;
        float expectedRaise;
    };
    const Case cases[] = {
        // Every frame faster than the one before: 10 points each. Headroom 0.4..0.58 of the
        // budget: the raise is 0.035 × (0.25 + 0.75 × t).
        {"falling",
         {10,  9.9, 9.8, 9.7, 9.6, 9.5, 9.4, 9.3, 9.2, 9.1, 9.0, 8.9, 8.8,
          8.7, 8.6, 8.5, 8.4, 8.3, 8.2, 8.1, 8.0, 7.9, 7.8, 7.7, 7.6, 7.5,
          7.4, 7.3, 7.2, 7.1, 7.0, 6.9, 6.8, 6.7, 6.6, 6.5, 6.4, 6.3},
         36,
         0.035f},
        // Flat frames at 60 % of the budget: the first, faster than the slow one, earns 10,
        // every later one 3 (10 + 3 × 117 ≥ 360). Headroom 0.4: t = 0.75.
        {"flat", {Budget * 0.6}, 118, 0.035f * (0.25f + 0.75f * 0.75f)},
    };
    for (const Case& c : cases) {
        float raised = 0;
        int frames = FramesUntilRaise(c.frames, &raised);
        EXPECT_EQ(frames, c.expectedFrames) << c.what;
        EXPECT_NEAR(raised, c.expectedRaise, 1e-5) << c.what;
    }
}

TEST(RenderScaleController, FlatFramesWithLittleHeadroomEarnNothing) {
    RenderScaleController c = After(Budget * 0.97); // 3 % headroom
    for (int i = 0; i < 1000; ++i)
        EXPECT_FALSE(c.AddFrame(Budget * 0.97));
    EXPECT_EQ(c.RaiseCounter(), 0u);
}

TEST(RenderScaleController, AnOverBudgetFrameResetsTheCount) {
    RenderScaleController c = After(Budget);
    c.AddFrame(Budget * 1.5);
    for (int i = 0; i < 100; ++i)
        c.AddFrame(Budget * 0.6);
    EXPECT_GT(c.RaiseCounter(), 0u);
    c.AddFrame(Budget * 1.01);
    EXPECT_EQ(c.RaiseCounter(), 0u);
}

TEST(RenderScaleController, RaiseGrowsWithTheHeadroom) {
    struct Case {
        double frameShare; // of the budget
        float expected;    // raise
    };
    // t = (clamp(h, 0.1, 0.5) − 0.1) / 0.4 with h = 1 − share.
    for (Case c : {Case{0.92, 0.035f * 0.25f}, Case{0.7, 0.035f * (0.25f + 0.75f * 0.5f)},
                   Case{0.3, 0.035f}}) {
        RenderScaleController r = After(Budget);
        r.AddFrame(Budget * 1.5);
        const float low = r.ScaleFactor();
        bool raised = false;
        for (int i = 0; i < 200 && !raised; ++i)
            raised = r.AddFrame(Budget * c.frameShare);
        ASSERT_TRUE(raised) << c.frameShare;
        EXPECT_NEAR(r.ScaleFactor() - low, c.expected, 1e-5) << c.frameShare;
    }
}

TEST(RenderScaleController, NewTargetFrameRateSetsTheBudgetAndResets) {
    RenderScaleController c = After(10);
    c.AddFrame(30);
    c.SetDesiredFrameRate(30);
    EXPECT_DOUBLE_EQ(c.DesiredFrameTime(), 1000.0 / 30);
    EXPECT_FLOAT_EQ(c.ScaleFactor(), 1);
    EXPECT_FALSE(c.AddFrame(30)); // within the new budget
    c.SetDesiredFrameRate(0);     // refused
    EXPECT_DOUBLE_EQ(c.DesiredFrameTime(), 1000.0 / 30);
}

} // namespace

namespace {

// Frames of a phone whose GPU is the bottleneck: the CPU is done in 4 ms, the display shows a
// new frame every `intervalMs`; a few seconds of them at 60 frames per second.
float ScaleAfterFramesWithoutGpu(double intervalMs) {
    RenderScaleController c;
    for (int i = 0; i < 600; ++i)
        c.AddFrame(RenderScaleController::FrameTimeWithoutGpu(4, intervalMs, Budget));
    return c.Scale();
}

TEST(RenderScaleController, WithoutGpuTimesTheFrameIntervalDrivesTheScale) {
    struct Case {
        const char* name;
        double intervalMs;
        float scale;
    };
    const Case cases[] = {
        {"GPU-bound at 30 frames per second: lowest scale", 33.3, 0.7f},
        {"GPU-bound at 21 frames per second: lowest scale", 47.6, 0.7f},
        {"display's pace: full scale", Budget, 1.0f},
        {"late vertical sync within the slack: full scale", Budget * 1.2, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FLOAT_EQ(ScaleAfterFramesWithoutGpu(c.intervalMs), c.scale);
    }
}

TEST(RenderScaleController, WithoutGpuTimesASlowCpuStillCounts) {
    EXPECT_DOUBLE_EQ(RenderScaleController::FrameTimeWithoutGpu(25, Budget, Budget), 25);
    EXPECT_DOUBLE_EQ(RenderScaleController::FrameTimeWithoutGpu(25, 40, Budget), 40);
}

} // namespace
