/*
 * Feeds argument lists straight to CommandLine::Parse and checks the fields it fills in or the
 * error it returns. Parse yields an empty optional on success and a message on failure, so the
 * tests assert false for an accepted line. No App is started.
 */
#include "platform/app/CommandLine.h"

#include <gtest/gtest.h>

using platform::CommandLine;

TEST(CommandLine, ParsesTheHeadlessRunLine) {
    CommandLine c;
    auto err = c.Parse({"--headless", "--seconds", "900", "--profile", "/tmp/p", "--seed", "7",
                        "--report", "r.json", "--ab-test", "only-tickets", "--ads", "off"});
    ASSERT_FALSE(err) << *err;
    EXPECT_TRUE(c.headless);
    EXPECT_EQ(*c.seconds, 900);
    EXPECT_EQ(c.profile, "/tmp/p");
    EXPECT_EQ(*c.seed, 7u);
    EXPECT_EQ(c.report, "r.json");
    EXPECT_TRUE(*c.onlyTickets);
    EXPECT_FALSE(c.ads);
}

TEST(CommandLine, ScreenshotDefaultsToSixtyFramesAndWindowSizeParses) {
    CommandLine c;
    ASSERT_FALSE(c.Parse({"--screenshot", "s.png", "--window", "1280x720"}));
    // No --frames was given; the count comes from the screenshot option alone.
    EXPECT_EQ(c.frames, 60);
    EXPECT_EQ(c.windowWidth, 1280);
    EXPECT_EQ(c.windowHeight, 720);
}

TEST(CommandLine, RejectsBadInputWithAMessage) {
    // Each line breaks one rule. NaN has its own entries because it compares false with
    // everything, so a plain "less than zero" test would let it through. A press at frame 0 is
    // refused, while positive frame numbers are accepted below.
    const std::vector<std::vector<std::string>> bad = {
        {"--seconds"},
        {"--seconds", "ten"},
        {"--seconds", "-1"},
        {"--seconds", "nan"},
        {"--seconds", "-nan"},
        {"--seconds", "inf"},
        {"--seed", "x"},
        {"--window", "540"},
        {"--window", "10x10"},
        {"--ab-test", "maybe"},
        {"--ads", "yes"},
        {"--frobnicate"},
        {"--headless", "--screenshot", "a.png"},
        {"--profile"},
        {"--ui-dump"},
        {"--move", "Ship@5"},
        {"--move", "=Dock@5"},
        {"--move", "Ship=@5"},
        {"--move", "Ship=Dock"},
        {"--press"},
        {"--press", "Hud/Button"},
        {"--press", "@5"},
        {"--press", "Hud/Button@0"},
        {"--press", "Hud/Button@x"},
    };
    for (auto& args : bad) {
        CommandLine c;
        auto err = c.Parse(args);
        EXPECT_TRUE(err.has_value()) << args[0];
        if (err) {
            // A refusal must also say something, not just fail.
            EXPECT_FALSE(err->empty());
        }
    }
}

TEST(CommandLine, PressesKeepTheirPathsAndFramesInOrder) {
    CommandLine c;
    ASSERT_FALSE(c.Parse(
        {"--press", "Hud/SafeArea/SettingsButton@60", "--press", "Popups/Panel/Star@3@75"}));
    ASSERT_EQ(c.presses.size(), 2u);
    EXPECT_EQ(c.presses[0].path, "Hud/SafeArea/SettingsButton");
    EXPECT_EQ(c.presses[0].frame, 60u);
    EXPECT_EQ(c.presses[1].path, "Popups/Panel/Star@3"); // the last '@' starts the frame
    EXPECT_EQ(c.presses[1].frame, 75u);
}

TEST(CommandLine, MovesSplitIntoObjectTargetAndFrame) {
    CommandLine c;
    ASSERT_FALSE(c.Parse({"--move", "Ship=World1/ShopStation@120"}));
    ASSERT_EQ(c.moves.size(), 1u);
    EXPECT_EQ(c.moves[0].path, "Ship");
    // The slash belongs to the target's path; only '=' and '@' split the argument.
    EXPECT_EQ(c.moves[0].target, "World1/ShopStation");
    EXPECT_EQ(c.moves[0].frame, 120u);
}
