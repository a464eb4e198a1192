// Quest pick-ups and their spawner: when and where an offer appears, its life span, taking it,
// and the end of the chain.
#include "quests/QuestFixture.h"

#include "economy/Currency.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "quests/QuestCrystals.h"
#include "quests/QuestGameObject.h"
#include "quests/QuestSpawner.h"
#include "quests/QuestSpawnerPoint.h"
#include "quests/QuestsTypes.h"

namespace game::testing {
namespace {

// Runs a spawner in engine time and checks the pick-ups it places. The spawner waits out its
// delay, chooses a point the current level allows and offers the first unclaimed quest of the
// list, using the pick-up template held by that quest. Pressing the offer's button hands the quest
// to the handler, and no further offer comes until the reward is claimed. The waits in the tests
// stop just before or just after a due time, so changing a delay means changing them too.
class QuestSpawnerTest : public QuestTest {
protected:
    void SetUp() override {
        QuestTest::SetUp();
        platform::TypeRegistry::Get().Include(&RegisterQuestsTypes);
        AddControllers(1, 2);
        // The references name a child object and the component on it, so the names of the children
        // below must match them. The delay of 30 is what the countdown starts from.
        pickUp = &Template(R"({"name": "PickUp",
            "components": [{"type": "QuestGameObject", "fields": {
              "_radius": 5, "_destroyDelay": 30,
              "_destroyText": {"ref": "Time#Text"}, "_descriptionText": {"ref": "Task#Text"},
              "_rewardText": {"ref": "Reward#Text"}, "_activateButton": {"ref": "Take#Button"}}}],
            "children": [{"name": "Time", "components": [{"type": "Text"}]},
                         {"name": "Task", "components": [{"type": "Text"}]},
                         {"name": "Reward", "components": [{"type": "Text"}]},
                         {"name": "Take", "components": [{"type": "Button"}]}]})");
    }

    // One crystal completes the quest, so a test can reach the claim in a single step. The
    // template pointer is read when the quest is made, which has to be after SetUp has filled it.
    QuestCrystals& Quest(const std::string& key) {
        return MakeQuest<QuestCrystals>(key, 1200, [this](auto& q) {
            SetField(q, "_amount", 1);
            SetField(q, "_questPrefab", pickUp);
        });
    }

    /// A spawner over `list` offering after exactly `delay` seconds and every `interval`,
    /// with points at x = 0, 10, 20, ... needing the given levels.
    QuestSpawner& Spawner(QuestList& list, std::vector<int> needLevels, float delay = 2,
                          float interval = 10) {
        auto& o = engine->CreateObject("Spawner", nullptr, false);
        for (size_t i = 0; i < needLevels.size(); ++i) {
            // Each point is a child of the spawner's object, and FinishBuild is called once on
            // that parent after the points and fields are in place.
            auto& p = engine->CreateObject("Point", &o, false);
            p.GetTransform().SetPosition({10.0f * static_cast<float>(i), 0, 0});
            SetField(p.AddComponent<QuestSpawnerPoint>(), "_needLevel", needLevels[i]);
        }
        auto& spawner = o.AddComponent<QuestSpawner>();
        SetField(spawner, "_quessList", &list);
        // Equal lower and upper bounds leave nothing to chance in the drawn time; the interval
        // below is fixed in the same way.
        SetField(spawner, "_minStartDelay", delay);
        SetField(spawner, "_maxStartDelay", delay);
        SetField(spawner, "_minInterval", interval);
        SetField(spawner, "_maxInterval", interval);
        engine->FinishBuild(o);
        return spawner;
    }

    // The engine's search can still return an offer already marked as removed, so those are
    // dropped. This lets a test see an offer as gone right after its button is pressed.
    std::vector<QuestGameObject*> Offers() const {
        std::vector<QuestGameObject*> offers = engine->FindObjectsOfType<QuestGameObject>();
        std::erase_if(offers, [](QuestGameObject* q) { return q->Removed(); });
        return offers;
    }

    platform::Template* pickUp = nullptr;
};

TEST_F(QuestSpawnerTest, AnOfferShowsTheQuestAndRunsOutThenComesBackAfterTheInterval) {
    auto& first = Quest("First");
    QuestList& list = List({&first, &Quest("Second")});
    Handler(list);
    Spawner(list, {1}, 2, 10);
    // The delay is 2 seconds, so nothing may be there at 1.9 and one offer must be there at 2.1.
    engine->RunFor(1.9f);
    EXPECT_TRUE(Offers().empty());
    engine->RunFor(0.2f);
    ASSERT_EQ(Offers().size(), 1u);
    QuestGameObject& offer = *Offers()[0];
    EXPECT_EQ(offer.Quest(), &first);
    auto label = [&](const char* name) {
        return offer.Object()
            .GetTransform()
            .Find(name)
            ->Object()
            .GetComponent<platform::Text>()
            ->GetText();
    };
    EXPECT_EQ(label("Task"), "Task First");
    EXPECT_EQ(label("Reward"), "+1.200$");
    engine->Frame(1.0f / 60);
    EXPECT_EQ(label("Time"), "30s");
    engine->RunFor(1.0f);
    EXPECT_EQ(label("Time"), "29s");
    // Ends at about 32.2 seconds, just past the 2 + 30 at which the offer runs out.
    engine->RunFor(29.1f);
    EXPECT_TRUE(Offers().empty()) << "gone after its 30 seconds";

    // Reaches about 41.7 seconds, short of the 32 + 10 = 42 when the next offer is due; the
    // further second below passes it.
    engine->RunFor(9.5f);
    EXPECT_TRUE(Offers().empty()) << "the interval drawn at the offer runs first";
    engine->RunFor(1.0f);
    ASSERT_EQ(Offers().size(), 1u);
    EXPECT_EQ(Offers()[0]->Quest(), &first) << "the same quest again";
}

TEST_F(QuestSpawnerTest, TakingTheOfferMakesItCurrentAndNothingIsOfferedMeanwhile) {
    auto& first = Quest("First");
    QuestList& list = List({&first, &Quest("Second")});
    QuestHandler& handler = Handler(list);
    Spawner(list, {1}, 1, 5);
    Ship({});
    engine->RunFor(1.1f);
    ASSERT_EQ(Offers().size(), 1u);
    QuestGameObject& offer = *Offers()[0];
    EXPECT_TRUE(offer.Offered()) << "the ship is within reach";
    offer.ActivateButton()->Press();
    EXPECT_EQ(handler.CurrentQuest(), &first);
    EXPECT_TRUE(Offers().empty());
    std::vector<std::string> names = sink->Names();
    EXPECT_NE(std::find(names.begin(), names.end(), "Quest_Activated:World_1:Level_2:First"),
              names.end());

    // Four full intervals of 5 seconds go by while the quest is still current.
    engine->RunFor(20);
    EXPECT_TRUE(Offers().empty()) << "no offer while a quest is current";
    // Completes the quest, whose amount is 1. The claim then ends it, which lets the spawner offer
    // the next one an interval later.
    BreakCrystal(CrystalKind());
    handler.ClaimReward();
    engine->RunFor(5.1f);
    ASSERT_EQ(Offers().size(), 1u);
    EXPECT_EQ(Offers()[0]->Quest()->SaveKey(), "Second");
}

TEST_F(QuestSpawnerTest, APointAboveTheLevelIsNeverChosen) {
    QuestList& list = List({&Quest("First")});
    Handler(list);
    // The points lie at x = 0, 10 and 20, and only the middle one needs no more than the current
    // level. Twenty rounds make it unlikely that a wrong choice goes unseen.
    Spawner(list, {3, 1, 5}, 1, 1);
    for (int i = 0; i < 20; ++i) {
        engine->RunFor(1.1f);
        ASSERT_EQ(Offers().size(), 1u);
        EXPECT_FLOAT_EQ(Offers()[0]->GetTransform().Position().x, 10);
        // The old offer has to go before the next round, which expects exactly one to be present.
        engine->Destroy(Offers()[0]->Object());
        engine->Frame(1.0f / 60);
    }
}

TEST_F(QuestSpawnerTest, TheSpawnerGoesOnceTheLastQuestIsClaimed) {
    auto& last = Quest("Last");
    QuestList& list = List({&Quest("First"), &last});
    store->SetInt("First_Completed", 1);
    Handler(list);
    Spawner(list, {1}, 1, 1);
    engine->RunFor(1.1f);
    ASSERT_EQ(Offers().size(), 1u);
    EXPECT_EQ(Offers()[0]->Quest(), &last) << "claimed quests are skipped";
    // Written straight to the store instead of claimed through the handler, so the spawner finds
    // the chain finished only when its next offer falls due.
    store->SetInt("Last_Completed", 1);
    engine->Destroy(Offers()[0]->Object());
    engine->RunFor(1.2f);
    EXPECT_EQ(engine->FindObject("Spawner"), nullptr) << "removed at its next offer";

    // At the next scene start it goes at once.
    Spawner(list, {1}, 100, 100);
    engine->Frame(1.0f / 60);
    engine->Frame(1.0f / 60);
    EXPECT_EQ(engine->FindObject("Spawner"), nullptr);
}

} // namespace
} // namespace game::testing
