/*
 * Feeds keys, stick and pointer input to the input module and checks what it reports after an
 * engine frame. Fed input is queued until the next Frame, where the module updates key states,
 * axes and pointer events. Down and up flags last for one frame, and a pause releases what is
 * held.
 */
#include "platform/input/InputModule.h"
#include "platform/core/Engine.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

class InputModuleTest : public ::testing::Test {
public:
    Engine engine;
    // Registered with the engine, so that engine.Frame also polls the input.
    InputModule& input = engine.AddModule<InputModule>();
    void Frame() { engine.Frame(1.0f / 60); }
};

TEST_F(InputModuleTest, KeyDownAndUpHoldForExactlyTheFrameAfterTheFeed) {
    input.SetKey(Key::Space, true);
    EXPECT_FALSE(input.GetKey(Key::Space)); // fed between frames: seen at the next poll
    Frame();
    EXPECT_TRUE(input.GetKeyDown(Key::Space));
    EXPECT_TRUE(input.GetKey(Key::Space));
    Frame();
    EXPECT_FALSE(input.GetKeyDown(Key::Space));
    EXPECT_TRUE(input.GetKey(Key::Space));
    input.SetKey(Key::Space, false);
    Frame();
    EXPECT_TRUE(input.GetKeyUp(Key::Space));
    EXPECT_FALSE(input.GetKey(Key::Space));
    Frame();
    EXPECT_FALSE(input.GetKeyUp(Key::Space));

    // A tap within one frame is not lost: down and up both show, the key is not held.
    input.SetKey(Key::K, true);
    input.SetKey(Key::K, false);
    Frame();
    EXPECT_TRUE(input.GetKeyDown(Key::K));
    EXPECT_TRUE(input.GetKeyUp(Key::K));
    EXPECT_FALSE(input.GetKey(Key::K));
}

TEST_F(InputModuleTest, AxesMergeKeysAndStickWithinTheUnitDisc) {
    // The keys and stick value fed together, and the axes expected from them. W with D would give
    // (1, 1), which is scaled to length 1 as 0.7071 each; the stick (3, 4) has length 5 and
    // becomes (0.6, 0.8).
    const struct {
        std::vector<Key> keys;
        Vec2 stick;
        Vec2 axes;
    } cases[] = {
        {{}, {0, 0}, {0, 0}},
        {{Key::D}, {0, 0}, {1, 0}},
        {{Key::Left}, {0, 0}, {-1, 0}},
        {{Key::W, Key::D}, {0, 0}, {0.70710678f, 0.70710678f}},
        {{Key::A, Key::D}, {0, 0}, {0, 0}}, // opposite keys cancel
        {{}, {0.1f, 0}, {0, 0}},            // inside the stick's dead zone
        {{}, {0, -1}, {0, -1}},
        {{}, {3, 4}, {0.6f, 0.8f}}, // a raw stick past the rim
        {{Key::D}, {1, 0}, {1, 0}}, // both full right: still 1
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.keys.size() << " keys, stick " << c.stick.x << "," << c.stick.y);
        for (Key k : c.keys)
            input.SetKey(k, true);
        input.SimulateGamepadStick(c.stick);
        Frame();
        EXPECT_NEAR(input.Horizontal(), c.axes.x, 1e-5f);
        EXPECT_NEAR(input.Vertical(), c.axes.y, 1e-5f);
        // Keys and stick are let go and one more frame is run, so the next case starts from rest.
        for (Key k : c.keys)
            input.SetKey(k, false);
        input.ClearSimulatedStick();
        Frame();
    }
}

TEST_F(InputModuleTest, PointerEventsArriveInFeedOrderAndUnmatchedReleasesAreDropped) {
    std::vector<PointerPhase> seen;
    // The token must be kept in a variable, because the subscription ends when it is destroyed.
    Subscription sub =
        input.SubscribePointer([&](const PointerEvent& e) { seen.push_back(e.phase); });
    input.SimulatePointerUp(5, 5); // never pressed
    input.SimulatePointerDown(10, 20);
    input.SimulatePointerDown(11, 21); // pressed again without a release
    input.SimulatePointerMove(30, 40);
    Frame();
    // Of the four inputs fed, the release without a press and the repeated press leave no event.
    EXPECT_EQ(seen, (std::vector<PointerPhase>{PointerPhase::Down, PointerPhase::Move}));
    EXPECT_TRUE(input.PointerPressed());
    EXPECT_EQ(input.PointerPosition(), Vec2(30, 40));
    input.SimulatePointerUp(30, 40);
    Frame();
    EXPECT_FALSE(input.PointerPressed());
    // The list holds the events of the latest frame, here the one release, and not the earlier
    // press and move.
    EXPECT_EQ(input.FramePointerEvents().size(), 1u);
}

TEST_F(InputModuleTest, LosingFocusReleasesEverythingHeld) {
    input.SetKey(Key::W, true);
    input.SimulatePointerDown(10, 10, 3);
    Frame();
    // Subscribing after the press has been polled keeps its Down event out of the record, so that
    // only the Cancel is expected.
    std::vector<PointerPhase> seen;
    Subscription sub =
        input.SubscribePointer([&](const PointerEvent& e) { seen.push_back(e.phase); });
    engine.RaisePause(true);
    Frame();
    EXPECT_FALSE(input.GetKey(Key::W));
    // The forced release shows as a normal key-up in the frame after the pause.
    EXPECT_TRUE(input.GetKeyUp(Key::W));
    EXPECT_FALSE(input.PointerPressed());
    EXPECT_EQ(seen, std::vector<PointerPhase>{PointerPhase::Cancel});
    EXPECT_EQ(input.Horizontal(), 0);
    EXPECT_EQ(input.Vertical(), 0);
}

TEST(KeyNames, EveryKeyHasTheNameThatContentUsesForIt) {
    for (const auto& [name, key] : EnumNames(Key{})) {
        SCOPED_TRACE(name);
        EXPECT_EQ(KeyName(key), name);
    }
    // Count is not a key with a name of its own, so the fallback text is expected.
    EXPECT_EQ(KeyName(Key::Count), "Unknown");
}

} // namespace
