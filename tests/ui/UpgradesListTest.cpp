// The shop's list and station: rows built from the row template into content sized for them,
// click-feedback overrides, sorting fully upgraded rows to the end (also after a purchase), and
// the station's reach, HUD button and opening and closing of the panel.
#include "ShopFixture.h"

#include "feedback/FeedbackButtonClick.h"
#include "feedback/FeedbackSingleSO.h"
#include "game/GameTypes.h"
#include "platform/content/AssetDatabase.h"
#include "platform/content/ContentJson.h"
#include "platform/content/Template.h"
#include "platform/content/TypeRegistry.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "player/ShipRadius.h"
#include "ui/Upgrades.h"
#include "ui/UpgradesList.h"

using namespace game;
using namespace game::testing;
using platform::Vec3;

namespace {

// The refs name a child and a component type in it, as in "Buy#Button". The row height of 200 is
// what the height test counts with, and the click feedback is given no value here, so a null one
// later means the template's was kept.
constexpr const char* RowTemplate = R"({
  "name": "Row",
  "components": [
    {"type": "RectTransform", "fields": {"_sizeDelta": [900, 200]}},
    {"type": "UpgradeSlot", "fields": {
      "_name": {"ref": "Name#Text"}, "_level": {"ref": "Level#Text"},
      "_buttonBuy": {"ref": "Buy#Button"}}}],
  "children": [
    {"name": "Name", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
    {"name": "Level", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
    {"name": "Buy", "components": [{"type": "RectTransform"}, {"type": "Image"},
                                   {"type": "Button"}, {"type": "FeedbackButtonClick"}]}]})";

// The fixture owns the database, row template and feedbacks, while the raw pointers below refer to
// scene objects that belong to the engine.
class UpgradesListTest : public ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        // The template names game components by string, so their types are registered before it is
        // parsed.
        platform::TypeRegistry::Get().Include(&RegisterGameTypes);
        database = std::make_unique<platform::AssetDatabase>();
        row = std::make_unique<platform::Template>(
            "row", "test", platform::detail::ParseContent(RowTemplate, "test"), *database);
    }

    void TearDown() override {
        // The base fixture ends first, while the template and feedbacks that the list points to
        // still exist; the template then goes before the database it was built with.
        ShopTest::TearDown();
        row.reset();
        database.reset();
        feedbacks.clear();
    }

    /// The panel: content with its layout, and the list; inactive like a closed shop's panel.
    UpgradesList& MakeList(const std::vector<Upgrade*>& upgrades,
                           std::vector<FeedbackSingleSO*> overrides = {}) {
        panel = &engine->CreateObject("Panel", nullptr, false);
        // Switched off before FinishBuild, so the list does not listen to its upgrades until a
        // test activates the panel.
        panel->SetActive(false);
        auto& contentObject = engine->CreateObject("Content", panel, false);
        content = &contentObject.AddComponent<platform::RectTransform>();
        layout = &contentObject.AddComponent<platform::VerticalLayoutGroup>();
        // Top and bottom padding of 20 and 30 make up the 50 in the expected heights.
        layout->SetPadding({0, 0, 20, 30});
        layout->SetSpacing(10);
        auto& list = panel->AddComponent<UpgradesList>();
        SetField(list, "_upgrades", upgrades);
        SetField(list, "_slotPrefab", row.get());
        SetField(list, "_content", platform::ObjectRef<platform::RectTransform>(content));
        SetField(list, "_layoutGroup", platform::ObjectRef<platform::VerticalLayoutGroup>(layout));
        SetField(list, "_overrideFeedbacks", overrides);
        engine->FinishBuild(*panel);
        return list;
    }

    /// Upgrades A, B, C, ... with three levels; those named in `maxed` at their highest.
    std::vector<Upgrade*> MakeUpgrades(const std::string& ids, const std::string& maxed = "") {
        // An id found in maxed starts at level 3, any other at level 1, so two purchases bring a
        // fresh upgrade to its top. For "ABC" with "C", A and B start at 1 and C at 3.
        std::vector<Upgrade*> out;
        for (char id : ids)
            out.push_back(&Make(std::string(1, id), {{"1", 0}, {"2", 10}, {"3", 20}},
                                maxed.find(id) != std::string::npos ? 3 : 1));
        return out;
    }

    /// Ids of the rows in the content's child order (active rows only).
    std::string ShownOrder() const {
        // Reads the scene's children, whereas SlotOrder reads the list's own record; tests compare
        // both because a re-sort has to change the two together.
        std::string order;
        for (auto* child : content->GetTransform().Children())
            if (auto* slot = child->Object().GetComponent<UpgradeSlot>();
                slot && child->Object().ActiveSelf())
                order += slot->GetUpgrade()->Id();
        return order;
    }
    static std::string SlotOrder(const UpgradesList& list) {
        std::string order;
        for (auto* slot : list.Slots())
            order += slot->GetUpgrade()->Id();
        return order;
    }

    FeedbackSingleSO* Feedback() {
        // Held by unique_ptr, so the returned address stays valid when the vector grows.
        feedbacks.push_back(std::make_unique<FeedbackSingleSO>());
        return feedbacks.back().get();
    }

    std::unique_ptr<platform::AssetDatabase> database;
    std::unique_ptr<platform::Template> row;
    std::vector<std::unique_ptr<FeedbackSingleSO>> feedbacks;
    platform::SceneObject* panel = nullptr;
    platform::RectTransform* content = nullptr;
    platform::VerticalLayoutGroup* layout = nullptr;
};

TEST_F(UpgradesListTest, BuildsARowPerUpgradeInContentSizedForThem) {
    struct Case {
        const char* ids;
        float height; // rows, spacing between them, top and bottom padding
    };
    // The heights come to 670, 250 and 50: with no rows, only the padding remains and no spacing
    // is counted.
    for (const Case c : {Case{"ABC", 3 * 200 + 2 * 10 + 50}, Case{"A", 200 + 50}, Case{"", 50}}) {
        SCOPED_TRACE(c.ids);
        SetUp();
        UpgradesList& list = MakeList(MakeUpgrades(c.ids));
        list.GenerateSlots();
        EXPECT_EQ(SlotOrder(list), c.ids);
        EXPECT_FLOAT_EQ(content->Size().y, c.height);
        for (auto* slot : list.Slots()) {
            EXPECT_EQ(slot->Object().Parent(), &content->Object());
            // The first Text in a row is the one on Name, which stands before Level in the
            // template.
            EXPECT_EQ(slot->GetComponentInChildren<platform::Text>(true)->GetText(),
                      slot->GetUpgrade()->Id() + " name");
        }
        TearDown();
    }
}

// An opening again refreshes the rows of the last one instead of building them anew, and they
// stand in the order fresh rows would: one reaching its last level meanwhile moves below.
TEST_F(UpgradesListTest, EveryOpeningRefreshesTheRowsInFreshOrder) {
    Wallet(1000);
    std::vector<Upgrade*> ups = MakeUpgrades("ABC", "C");
    UpgradesList& list = MakeList(ups);
    list.GenerateSlots();
    panel->SetActive(true);
    // References rather than plain pointers: a destroyed row would read as none in the final
    // check.
    std::vector<platform::ObjectRef<UpgradeSlot>> first;
    for (UpgradeSlot* slot : list.Slots())
        first.emplace_back(slot);
    panel->SetActive(false);
    // Bought while the panel is closed, so the new order has to come from the next GenerateSlots
    // and not from the list's reaction to a purchase.
    ups[0]->Buy(false);
    ups[0]->Buy(false); // A's last level
    list.GenerateSlots();
    panel->SetActive(true);
    // Destroyed objects go at the end of a frame, so one must pass before the child count can rule
    // out replaced rows.
    Frames(1);
    EXPECT_EQ(ShownOrder(), "BAC");
    EXPECT_EQ(SlotOrder(list), "BAC");
    EXPECT_EQ(content->GetTransform().ChildCount(), 3u) << "no second set of rows";
    for (const auto& slot : first)
        EXPECT_TRUE(slot && slot->Object().ActiveSelf()) << "the same rows, shown again";
}

TEST_F(UpgradesListTest, FullyUpgradedRowsFollowTheOthersInListOrder) {
    struct Case {
        const char* maxed;
        const char* order;
    };
    // The order of letters in maxed has no effect: "CA" still gives BDAC, as both groups keep the
    // list's order.
    for (const Case c : {Case{"", "ABCD"}, Case{"BD", "ACBD"}, Case{"A", "BCDA"},
                         Case{"ABCD", "ABCD"}, Case{"CA", "BDAC"}}) {
        SCOPED_TRACE(c.maxed);
        SetUp();
        UpgradesList& list = MakeList(MakeUpgrades("ABCD", c.maxed));
        list.GenerateSlots();
        EXPECT_EQ(SlotOrder(list), c.order);
        EXPECT_EQ(ShownOrder(), c.order);
        TearDown();
    }
}

TEST_F(UpgradesListTest, BuyingTheLastLevelMovesTheRowBelowTheUpgradableOnes) {
    Wallet(1000);
    std::vector<Upgrade*> ups = MakeUpgrades("ABC", "C");
    UpgradesList& list = MakeList(ups);
    list.GenerateSlots();
    panel->SetActive(true); // the list listens to its upgrades from now on
    ASSERT_EQ(ShownOrder(), "ABC");
    // Level 2 of 3: the row is still upgradable and stays where it is. The move after the next
    // purchase happens at once, without a frame.
    ups[0]->Buy(false);
    EXPECT_EQ(ShownOrder(), "ABC");
    ups[0]->Buy(false); // A's last level
    EXPECT_EQ(ShownOrder(), "BAC");
    EXPECT_EQ(SlotOrder(list), "BAC");
}

TEST_F(UpgradesListTest, FeedbackOverridesGoToTheRowsInListOrder) {
    FeedbackSingleSO* first = Feedback();
    FeedbackSingleSO* third = Feedback();
    // A is maxed and sorts last, but the overrides count rows before sorting.
    UpgradesList& list = MakeList(MakeUpgrades("ABCD", "A"), {first, nullptr, third});
    list.GenerateSlots();
    // Looks rows up by id, since sorting has put them in the order B, C, D, A.
    auto feedbackOf = [&](const std::string& id) -> FeedbackSingleSO* {
        for (auto* slot : list.Slots())
            if (slot->GetUpgrade()->Id() == id)
                return slot->ButtonBuy()->GetComponent<FeedbackButtonClick>()->_feedback;
        return nullptr;
    };
    EXPECT_EQ(feedbackOf("A"), first);
    EXPECT_EQ(feedbackOf("B"), nullptr) << "an empty entry keeps the template's";
    EXPECT_EQ(feedbackOf("C"), third);
    // Three overrides for four rows: a row past the end of the overrides also keeps the template's
    // feedback.
    EXPECT_EQ(feedbackOf("D"), nullptr);
}

// Adds a station with its HUD button and close button around the list's panel.
class UpgradesStationTest : public UpgradesListTest {
protected:
    // The station stays at its default position, so the ship positions in the tests serve as
    // offsets from it.
    game::Upgrades& MakeStation(float radius = 5) {
        UpgradesList& list = MakeList(MakeUpgrades("AB"));
        button = &engine->CreateObject("ShopButton");
        button->AddComponent<platform::Button>();
        closeButton = &engine->CreateObject("Close", panel).AddComponent<platform::Button>();
        auto& o = engine->CreateObject("Shop", nullptr, false);
        auto& station = o.AddComponent<game::Upgrades>();
        SetField(station, "_radius", radius);
        SetField(station, "_button", platform::ObjectRef<platform::SceneObject>(button));
        SetField(station, "_panel", platform::ObjectRef<platform::SceneObject>(panel));
        SetField(station, "_upgradesList", platform::ObjectRef<UpgradesList>(&list));
        SetField(station, "_closeButton", platform::ObjectRef<platform::Button>(closeButton));
        engine->FinishBuild(o);
        return station;
    }

    platform::SceneObject* button = nullptr;
    platform::Button* closeButton = nullptr;
};

TEST_F(UpgradesStationTest, ReachIsHorizontalAndScaledByTheShipSize) {
    struct Case {
        Vec3 ship;
        float multiplier;
        bool inArea;
    };
    // A distance of exactly 5 still counts, as (4, 0, 3) shows, and a height of 40 is ignored.
    // With multiplier 2 the reach is 10, so 9 is inside and 10.5 outside.
    for (const Case c :
         {Case{{4, 0, 3}, 1, true}, Case{{3, 40, 4}, 1, true}, Case{{5.01f, 0, 0}, 1, false},
          Case{{0, 0, 9}, 2, true}, Case{{0, 0, 10.5f}, 2, false}}) {
        SCOPED_TRACE(c.ship.x + c.ship.z + c.multiplier);
        SetUp();
        auto& size = engine->CreateObject("ShipSize", nullptr, false);
        SetField(size.AddComponent<ShipRadius>(), "_multiplier", c.multiplier);
        engine->FinishBuild(size);
        Ship({});
        rigidbody->SetPosition(c.ship);
        game::Upgrades& station = MakeStation(5);
        // Reach is worked out during a frame, so one has to run after the ship is moved.
        Frames(1);
        EXPECT_EQ(station.InArea(), c.inArea);
        EXPECT_EQ(button->ActiveSelf(), c.inArea);
        TearDown();
    }
}

TEST_F(UpgradesStationTest, ButtonOpensThePanelAndCloseButtonClosesIt) {
    Ship({});
    game::Upgrades& station = MakeStation();
    Frames(1);
    ASSERT_TRUE(button->ActiveSelf());
    button->GetComponent<platform::Button>()->Press();
    EXPECT_TRUE(station.Active());
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_FALSE(button->ActiveSelf());
    // MakeStation generates no rows; the two for A and B come from opening the panel.
    EXPECT_EQ(station.GetUpgradesList()->Slots().size(), 2u);
    // The ship is still in reach, so a frame's update must also take the open panel into account
    // or the button would come back.
    Frames(1);
    EXPECT_FALSE(button->ActiveSelf()) << "no button while the panel is open";

    closeButton->Press();
    EXPECT_FALSE(station.Active());
    EXPECT_FALSE(panel->ActiveSelf());
    // Closing brings the button back at once, without waiting for a frame.
    EXPECT_TRUE(button->ActiveSelf());
}

TEST_F(UpgradesStationTest, LeavingReachClosesThePanelInTheSameFrame) {
    Ship({});
    game::Upgrades& station = MakeStation();
    Frames(1);
    station.Open();
    // At distance 20 with a reach of 5, a single frame has to notice the exit and close the panel,
    // and the button must stay hidden, unlike after a close within reach.
    rigidbody->SetPosition({0, 0, 20});
    Frames(1);
    EXPECT_FALSE(station.InArea());
    EXPECT_FALSE(station.Active());
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_FALSE(button->ActiveSelf());
}

TEST_F(UpgradesStationTest, CanOpenFalseKeepsTheButtonHidden) {
    Ship({});
    game::Upgrades& station = MakeStation();
    // Blocks only the button; the station goes on tracking whether the ship is in reach, so
    // allowing it again needs just one frame and no new approach.
    station.SetCanOpen(false);
    Frames(1);
    EXPECT_TRUE(station.InArea());
    EXPECT_FALSE(button->ActiveSelf());
    station.SetCanOpen(true);
    Frames(1);
    EXPECT_TRUE(button->ActiveSelf());
}

} // namespace
