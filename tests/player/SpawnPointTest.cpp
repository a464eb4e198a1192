/*
 * Checks which muzzle a ship fires from at each upgrade level, and that a ship without muzzles
 * yields a null point.
 */
#include "player/SpawnPoint.h"
#include "player/PlayerFixture.h"

using namespace game;
using namespace game::testing;

namespace {

// Level n takes the muzzle at index n - 1, held at the last index: with three muzzles, level 3
// gives 2, and levels 4 and 5 stay at 2 instead of running past the list.
TEST_F(PlayerTest, SpawnPointUsesTheLastMuzzleBeyondTheList) {
    const struct {
        int level;
        int muzzle;
    } cases[] = {{1, 0}, {2, 1}, {3, 2}, {4, 2}, {5, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        SetUp();
        auto& ship = engine->CreateObject("Ship");
        std::vector<platform::ObjectRef<platform::Transform>> points;
        for (int i = 0; i < 3; ++i)
            points.push_back(
                &engine->CreateObject("Muzzle" + std::to_string(i), &ship).GetTransform());
        auto& spawn = ship.AddComponent<SpawnPoint>();
        SetField(spawn, "_spawnPoints", points);
        SetField(spawn, "_ship", &ShipUpgrade(5, c.level));
        EXPECT_EQ(spawn.Point(), points[static_cast<size_t>(c.muzzle)].Get());
        TearDown();
    }
}

TEST_F(PlayerTest, SpawnPointWithoutMuzzlesHasNoPoint) {
    auto& spawn = engine->CreateObject("Ship").AddComponent<SpawnPoint>();
    SetField(spawn, "_ship", &ShipUpgrade(3, 2));
    EXPECT_EQ(spawn.Point(), nullptr);
}

} // namespace
