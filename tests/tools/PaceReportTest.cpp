// The pace report in a small scene from the shipped templates: a ship and two gates, observed
// before every frame as the app does it. Upgrade levels and open gates are kept from frame to
// frame while they stay the same, so every kind of change must still count, and count once.
#include "PaceReport.h"

#include "economy/Upgrade.h"
#include "platform/content/AssetDatabase.h"
#include "platform/content/SceneManager.h"
#include "support/EconomyFixture.h"
#include "world/Gate.h"

#include <functional>

#include "game/ShippedContent.h"

namespace game::testing {
namespace {

class PaceReportTest : public EconomyTest {
protected:
    void SetUp() override {
        EconomyTest::SetUp();
        ASSERT_TRUE(database.Load(*store));
        engine->AddModule<platform::SceneManager>(*engine, database.Assets());
    }
    void TearDown() override {
        EconomyTest::TearDown(); // the engine goes before the assets it uses
        database.Reset();
    }
    Gate& MakeGate(const char* name, float z) {
        platform::SceneObject* made = database.Make(*engine, "gate", {0, 0, z});
        EXPECT_NE(made, nullptr);
        made->SetName(name);
        return *made->GetComponent<Gate>();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            report.Observe(*engine);
            engine->Frame(1.0f / 60.0f);
        }
    }
    int GatesOpened() { return report.ToJson(*engine)["gatesOpened"].get<int>(); }
    Upgrade& Capacity() { return *database->Find<Upgrade>("upgrades/capacity"); }

    ShippedContent database;
    tools::PaceReport report;
};

TEST_F(PaceReportTest, EveryPurchaseAndOpenedGateCountsOnceHoweverManyFramesFollow) {
    ASSERT_NE(database.Make(*engine, "ship"), nullptr);
    Gate& first = MakeGate("GateFirst", 25);
    Gate* second = nullptr;
    Frames(3);
    const struct {
        const char* name;
        std::function<void()> act;
        int upgradesBought, gatesOpened;
    } steps[] = {
        {"nothing changes", [] {}, 0, 0},
        {"an upgrade bought", [&] { Capacity().IncreaseLevel(); }, 1, 0},
        {"a gate opened", [&] { first.Open(true); }, 1, 1},
        {"a gate made that opens later", [&] { second = &MakeGate("GateSecond", 60); }, 1, 1},
        {"that gate opened", [&] { second->Open(true); }, 1, 2},
        {"the same upgrade bought again", [&] { Capacity().IncreaseLevel(); }, 2, 2},
        {"an upgrade lowered and bought back",
         [&] {
             Capacity().DecreaseLevel();
             Frames(1);
             Capacity().IncreaseLevel();
         },
         3, 2},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        s.act();
        Frames(3);
        EXPECT_EQ(report.UpgradesBought(), s.upgradesBought);
        EXPECT_EQ(GatesOpened(), s.gatesOpened);
    }
}

} // namespace
} // namespace game::testing
