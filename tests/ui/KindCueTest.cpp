// Kinds told apart without colour: the check itself on small palettes, then on the game's own
// palettes, read from the shipped templates' kind cues.
#include "ColourVision.h"

#include "game/ShippedContent.h"
#include "mining/MiningFixture.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/MeshBuilder.h"
#include "platform/ui/UISystem.h"
#include "ui/KindCue.h"

#include <map>
#include <set>

namespace game::testing {
namespace {

// Unpacks 0xRRGGBB into channels from 0 to 1 with full alpha: 0xE05A3A gives 224/255, 90/255 and
// 58/255. Bits above the lowest 24 are masked off.
platform::Color Hex(uint32_t rgb) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255,
            static_cast<float>((rgb >> 8) & 0xFF) / 255, static_cast<float>(rgb & 0xFF) / 255, 1};
}

TEST(ColourVision, SimulationsMergeTheColoursEachVisionConfuses) {
    const struct {
        uint32_t a, b;
        Vision vision;
        // Rows with false matter as much as those with true: a simulation that merged too much
        // would fail them.
        bool alike;
    } cases[] = {
        {0xE05A3A, 0x7FA23A, Vision::Normal, false},      // red and green
        {0xE05A3A, 0x7FA23A, Vision::Deuteranopia, true}, // ... alike without green cones
        {0xE05A3A, 0x7FA23A, Vision::Protanopia, true},   // ... and without red ones
        {0xE05A3A, 0x7FA23A, Vision::Tritanopia, false},
        {0x3050E0, 0x30A0A0, Vision::Normal, false}, // blue and teal
        {0x3050E0, 0x30A0A0, Vision::Deuteranopia, false},
        {0x3050E0, 0x30A0A0, Vision::Tritanopia, true},  // alike without blue cones
        {0xFF3040, 0x2FC8F0, Vision::Tritanopia, false}, // red and cyan stay apart
        {0x000000, 0x000000, Vision::Tritanopia, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << std::hex << c.a << " " << c.b << " " << VisionName(c.vision));
        // Both colours go through the same simulation before they are measured, so the distance is
        // the one that viewer would see, not the one between the original colours.
        const double d = Distance(SeenAs(Hex(c.a), c.vision), SeenAs(Hex(c.b), c.vision));
        EXPECT_EQ(d < LookAlikeDistance, c.alike) << d;
    }
    // Every vision keeps white white and black black.
    for (Vision v : AllVisions) {
        EXPECT_NEAR(SeenAs(Hex(0xFFFFFF), v).l, 100, 0.5);
        EXPECT_NEAR(SeenAs(Hex(0x000000), v).l, 0, 0.5);
    }
}

TEST(ColourVision, KindsSharingACueMustDifferInColourForEveryVision) {
    const platform::Color green = Hex(0x7FA23A), red = Hex(0xE05A3A), blue = Hex(0x2F6FF0);
    const struct {
        const char* name;
        std::vector<KindLook> kinds;
        // Number of problems LookAlikes must return for the row. Two kinds clash only when they
        // share a non-empty icon or mark and some vision confuses their colours, so one clashing
        // pair gives 1.
        size_t lookAlikes;
    } cases[] = {
        {"same icon, confusable colours", {{"A", green, "▲", ""}, {"B", red, "▲", ""}}, 1},
        {"same mark, confusable colours", {{"A", green, "▲", "disc"}, {"B", red, "■", "disc"}}, 1},
        {"other icon and mark", {{"A", green, "▲", "disc"}, {"B", red, "■", "ring"}}, 0},
        {"same icon, colours apart for all", {{"A", blue, "▲", ""}, {"B", red, "▲", ""}}, 0},
        {"no cue at all is not a shared one", {{"A", green, "", ""}, {"B", red, "", ""}}, 0},
        {"objects of one kind", {{"Foe", green, "✖", ""}, {"Foe", red, "✖", ""}}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LookAlikes(c.kinds).size(), c.lookAlikes);
    }
}

class KindCueContentTest : public MiningTest {
protected:
    void SetUp() override {
        MiningTest::SetUp();
        ASSERT_TRUE(database.Load(*store));
        engine->AddModule<platform::PhysicsWorld>();
        engine->AddModule<platform::UISystem>(*engine);
    }
    void TearDown() override {
        MiningTest::TearDown();
        database.Reset();
    }
    ShippedContent database;
};

// Turns a mark into text that can be compared: the mesh kind's name, a slash and the segment
// count. Two meshes of one kind with 3 and 6 segments are therefore different marks. A null
// renderer gives the empty string, which LookAlikes treats as no cue, not as a shared one.
std::string MarkName(const platform::MeshRenderer* m) {
    if (!m) return "";
    std::string name;
    for (const auto& [n, k] : EnumNames(platform::MeshKind{}))
        if (k == m->Kind()) name = n;
    return name + "/" + std::to_string(m->Params().segments);
}

TEST_F(KindCueContentTest, TheGamesKindsKeepACueBesidesColourThatNoLookAlikeShares) {
    // Every template that declares a kind cue, by group.
    std::map<std::string, std::vector<KindLook>> groups;
    for (platform::Template* tpl : database->Templates()) {
        const std::string& name = tpl->Name();
        // rfind with position 0 can match only at the start, so this is a prefix test. A kind cue
        // in a template named otherwise is not checked until its prefix is added here.
        const bool kindTemplate = name.rfind("crystal_", 0) == 0 || name.rfind("bonus_", 0) == 0 ||
                                  name.rfind("enemy_", 0) == 0 || name.rfind("turret_", 0) == 0 ||
                                  name == "hud";
        if (!kindTemplate) continue;
        platform::SceneObject* o = database.Make(*engine, name.c_str());
        ASSERT_NE(o, nullptr) << name;
        std::vector<KindCue*> cues;
        o->GetComponentsInChildren(cues, true);
        for (KindCue* cue : cues) {
            SCOPED_TRACE(name);
            // Fatal, because the colour is dereferenced further down.
            ASSERT_TRUE(cue->KindColor().has_value()) << "no colour for " << cue->Kind();
            EXPECT_FALSE(cue->Icon().empty()) << cue->Kind() << " has no icon on its label";
            // Cues of the Side group may lack a mark; MarkName then yields an empty string for
            // them.
            if (cue->Group() != "Side") {
                EXPECT_NE(cue->Mark(), nullptr) << cue->Kind() << " has no mark on its model";
            }
            groups[cue->Group()].push_back(
                {cue->Kind(), *cue->KindColor(), cue->Icon(), MarkName(cue->Mark())});
        }
    }
    // The kinds the game has: nine crystals, five bonuses, friend and foe.
    auto kinds = [&](const std::string& group) {
        // A set, so a kind declared by several templates counts once. An unknown group is created
        // empty by the lookup and gives 0, which fails the expected count.
        std::set<std::string> names;
        for (const KindLook& k : groups[group])
            names.insert(k.kind);
        return names.size();
    };
    // Exact counts keep the check below from passing on missing data: if the name filter or a
    // template lost its cues, there would be fewer looks to compare and no clash to report. Adding
    // a kind means raising its number here.
    EXPECT_EQ(kinds("Crystal"), 9u);
    EXPECT_EQ(kinds("Bonus"), 5u);
    EXPECT_EQ(kinds("Side"), 2u);
    for (const auto& [group, looks] : groups) {
        SCOPED_TRACE(group);
        for (const std::string& problem : LookAlikes(looks))
            ADD_FAILURE() << problem;
        // Friend and foe never share a cue, whatever their colours.
        if (group != "Side") continue;
        // Stricter than LookAlikes, which accepts a shared icon when the colours stay apart for
        // every vision, as blue and red do in the palette test above. Entries of the same kind may
        // repeat an icon.
        for (const KindLook& p : looks)
            for (const KindLook& q : looks) {
                if (p.kind == q.kind) continue;
                EXPECT_NE(p.icon, q.icon);
            }
    }
}

} // namespace
} // namespace game::testing
