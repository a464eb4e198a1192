// The sell station's floating sale text: the amount times the income multiplier rounded half to
// even, the "(X…)" label with its colour only during an income bonus, removal after 5 seconds.
// Selling a real hold at the station is covered with the shipped templates (GateContentTest).
#include "GateFixture.h"

#include "economy/Currency.h"
#include "platform/content/AssetDatabase.h"
#include "platform/content/ContentJson.h"
#include "platform/content/Template.h"
#include "platform/content/TypeRegistry.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTypes.h"
#include "world/Beacon.h"

using namespace game;
using namespace game::testing;

namespace {

// Builds a small sell station by hand, with a two-label text template parsed from inline JSON, so
// the beacon runs without shipped content. The tests call ShowSaleText directly and read the
// spawned text back through LastText, with Label picking a text component by child name. The
// multiplier table rebuilds the whole fixture for each row, because a row sets the global income
// multiplier and spawns its own text.
class BeaconTest : public GateTest {
protected:
    void SetUp() override {
        GateTest::SetUp();
        // The "Text" components in the JSON are found by type name, so the UI types are registered
        // before the template is made.
        platform::TypeRegistry::Get().Include(&platform::RegisterUiTypes);
        database = std::make_unique<platform::AssetDatabase>();
        prefab = std::make_unique<platform::Template>(
            "sale_text", "test",
            platform::detail::ParseContent(R"({"name": "SaleText", "children": [
                {"name": "Amount", "components": [{"type": "Text"}]},
                {"name": "Multiplier", "active": false, "components": [{"type": "Text"}]}]})",
                                           "test"),
            *database);
        // Both objects start unfinished, so the beacon's fields are in place when FinishBuild
        // completes the station and its child.
        auto& o = engine->CreateObject("SellStation", nullptr, false);
        target = &engine->CreateObject("TextPoint", &o, false);
        // Raised by 4 so that the position check can tell the target from the station itself.
        target->GetTransform().SetLocalPosition({0, 4, 0});
        beacon = &o.AddComponent<Beacon>();
        SetField(*beacon, "_prefab", prefab.get());
        SetField(*beacon, "_parent", &o.GetTransform());
        SetField(*beacon, "_target", &target->GetTransform());
        SetField(*beacon, "_textColorMultiplier", Gold);
        engine->FinishBuild(o);
    }

    void TearDown() override {
        // The beacon holds a plain pointer to the template, and the template was made against the
        // database, so the order is engine, template, database.
        GateTest::TearDown();
        prefab.reset();
        database.reset();
    }

    platform::Text* Label(const char* name) const {
        return beacon->LastText()->FindChild(name)->GetComponent<platform::Text>();
    }

    static constexpr platform::Color Gold{1, 0.8f, 0.1f, 1};
    std::unique_ptr<platform::AssetDatabase> database;
    std::unique_ptr<platform::Template> prefab;
    platform::SceneObject* target = nullptr;
    Beacon* beacon = nullptr;
};

TEST_F(BeaconTest, SaleTextShowsTheMultipliedAmountAndTheMultiplier) {
    struct Case {
        float multiplier;
        int value;
        const char* amount;
        const char* label; // null: the label stays hidden
    };
    // Ties go to the even neighbour: 101 x 1.5 = 151.5 gives 152, but 3 x 1.5 = 4.5 gives 4, where
    // rounding half up would give 5. The last row, 1501.5, gives 1502 and shows the dot between
    // thousands.
    for (const Case c : {Case{1, 101, "+101", nullptr}, Case{1.5f, 101, "+152", " (X1.5)"},
                         Case{2, 250, "+500", " (X2)"}, Case{2.5f, 3, "+8", " (X2.5)"},
                         Case{1.5f, 3, "+4", " (X1.5)"}, Case{1.5f, 1001, "+1.502", " (X1.5)"}}) {
        SCOPED_TRACE(c.amount);
        SetUp();
        Currency::SetIncomeMultiplier(c.multiplier);
        beacon->ShowSaleText(c.value);
        ASSERT_NE(beacon->LastText(), nullptr);
        EXPECT_EQ(beacon->LastText()->Parent(), &beacon->Object());
        EXPECT_EQ(beacon->LastText()->GetTransform().Position(), target->GetTransform().Position());
        EXPECT_EQ(Label("Amount")->GetText(), c.amount);
        platform::Text* second = Label("Multiplier");
        EXPECT_EQ(second->Object().ActiveSelf(), c.label != nullptr);
        if (c.label) {
            EXPECT_EQ(second->GetText(), c.label);
            EXPECT_EQ(second->GetColor(), Gold);
            EXPECT_EQ(Label("Amount")->GetColor(), Gold);
        } else {
            EXPECT_EQ(Label("Amount")->GetColor(), platform::Color::White());
        }
        TearDown();
    }
}

TEST_F(BeaconTest, SaleTextIsRemovedAfterFiveSeconds) {
    beacon->ShowSaleText(10);
    // 4.9 s and then 5.1 s in total bracket the limit, leaving room for the frame step.
    engine->RunFor(4.9f);
    EXPECT_NE(beacon->LastText(), nullptr);
    engine->RunFor(0.2f);
    EXPECT_EQ(beacon->LastText(), nullptr);
}

} // namespace
