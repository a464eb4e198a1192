// The development key: its key runs the wired actions in a development build, another key does
// nothing.
#include "mining/EventKey.h"
#include "player/PlayerFixture.h"

#include <gtest/gtest.h>

namespace game::testing {
namespace {

class EventKeyTest : public PlayerTest {};

TEST_F(EventKeyTest, ItsKeyRunsTheWiredActionsInADevelopmentBuild) {
    ASSERT_TRUE(EventKey::Enabled()) << "tests run the development build";
    auto& lamp = engine->CreateObject("Lamp");
    lamp.SetActive(false);
    auto& o = engine->CreateObject("EventKey", nullptr, false);
    auto& key = o.AddComponent<EventKey>();
    SceneAction on;
    on._kind = SceneActionKind::Activate;
    on._target = &lamp;
    SetField(key, "_key", platform::Key::G);
    SetField(key, "_action", std::vector<SceneAction>{on});
    engine->FinishBuild(o);
    Frames(1);

    Hold(platform::Key::H, true); // another key
    Frames(1);
    Hold(platform::Key::H, false);
    EXPECT_FALSE(lamp.ActiveSelf());
    Hold(platform::Key::G, true);
    Frames(1);
    Hold(platform::Key::G, false);
    EXPECT_TRUE(lamp.ActiveSelf());
}

} // namespace
} // namespace game::testing
