// The first-play tutorial in the shipped start scene: the lesson played step by step as a player
// would (the ship flown to each target, the crystal mined by the lasers, the cargo sold in the
// ring, an upgrade bought through the shop, the enemy destroyed), the text and arrow of each
// step, the stored key and analytics, the background-loaded main scene let in at the end, and a
// restart in the middle.
#include "ui/Tutorial.h"
#include "combat/EnemyController.h"
#include "economy/Currency.h"
#include "economy/Upgrade.h"
#include "game/GameTypes.h"
#include "mining/Crystal.h"
#include "platform/content/AssetDatabase.h"
#include "platform/content/ContentRoot.h"
#include "platform/content/SceneLoad.h"
#include "platform/content/SceneManager.h"
#include "platform/content/TypeRegistry.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"
#include "player/PlayerController.h"
#include "ui/Upgrades.h"
#include "world/Gate.h"
#include "world/TeleportTutorialOut.h"
#include "world/WorldController.h"
#include "world/WorldFixture.h"

#include <algorithm>

using namespace game;
using namespace game::testing;
using platform::Vec3;

namespace {

class TutorialTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        platform::TypeRegistry::Get().Include(&RegisterGameTypes);
        database = std::make_unique<platform::AssetDatabase>(platform::ContentRoot::Path());
        const platform::ContentStatus loaded = database->LoadAll();
        ASSERT_TRUE(loaded) << loaded.Error().Message();
        engine->AddModule<platform::PhysicsWorld>();
        engine->AddModule<platform::UISystem>(*engine);
        scenes = &engine->AddModule<platform::SceneManager>(*engine, *database);
        ASSERT_TRUE(scenes->LoadSceneList());
    }

    void TearDown() override {
        WorldTest::TearDown();
        database.reset();
    }

    void Start() {
        const platform::ContentStatus s = scenes->LoadSceneNow("start");
        ASSERT_TRUE(s) << s.Error().Message();
        tutorial = engine->FindObjectOfType<Tutorial>();
        ASSERT_NE(tutorial, nullptr);
        Frame();
    }

    void Frame() { engine->Frame(1.0f / 60); }
    /// Frames until `done` holds, at most `seconds` of game time; false when it never did.
    template <class F> bool RunUntil(F done, float seconds = 20) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }

    platform::SceneObject* Find(const std::string& path) {
        const size_t slash = path.find('/');
        platform::SceneObject* root = engine->FindObject(path.substr(0, slash), true);
        if (!root || slash == std::string::npos) return root;
        return root->FindChild(path.substr(slash + 1));
    }
    PlayerController& Ship() { return *PlayerController::Instance(); }
    /// Puts the ship next to the object at `path` (offset toward the spawn point).
    void FlyTo(const std::string& path, Vec3 offset = {0, 0, 0}) {
        Ship().GetTransform().SetPosition(Find(path)->GetTransform().Position() + offset);
        Frame();
    }
    bool Shown(const std::string& path) { return Find(path)->ActiveInHierarchy(); }
    int Count(const std::string& event) {
        auto names = sink->Names();
        return static_cast<int>(std::count(names.begin(), names.end(), event));
    }
    Upgrades& Shop() { return *Find("ShopStation")->GetComponent<Upgrades>(); }
    Upgrade& ShopUpgrade() { return *database->Find<Upgrade>("upgrades/capacity"); }

    std::unique_ptr<platform::AssetDatabase> database;
    platform::SceneManager* scenes = nullptr;
    Tutorial* tutorial = nullptr;
};

// One instruction at a time, from what the player is doing; the steering threshold lies between
// 0.19 and 0.2 world units per second.
TEST(TutorialInstruction, FollowsWhatThePlayerIsDoing) {
    using S = Tutorial::Situation;
    const struct {
        const char* what;
        S situation;
        int text;
    } cases[] = {
        {"ship at rest", {}, 0},
        {"barely moving", {.shipSpeed = 0.19f}, 0},
        {"steered", {.shipSpeed = 0.2f}, 1},
        {"crystal being mined", {.crystalMined = true, .shipSpeed = 3}, -1},
        {"crystal broken: sell and shop", {.crystalDestroyed = true}, 2},
        {"shop open: the hands point inside", {.crystalDestroyed = true, .shopOpen = true}, -1},
        {"bought, shop still open: close it",
         {.crystalDestroyed = true, .upgradeBought = true, .shopOpen = true},
         5},
        {"bought, gate still closed", {.crystalDestroyed = true, .upgradeBought = true}, -1},
        {"bought, gate open",
         {.crystalDestroyed = true, .upgradeBought = true, .gateOpen = true},
         3},
        {"fighting",
         {.crystalDestroyed = true,
          .upgradeBought = true,
          .gateOpen = true,
          .enemyAttacking = true},
         -1},
        {"enemy destroyed",
         {.crystalDestroyed = true, .upgradeBought = true, .enemyDead = true, .gateOpen = true},
         4},
        {"enemy dead before anything was bought", {.crystalDestroyed = true, .enemyDead = true}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Tutorial::InstructionFor(c.situation), c.text);
    }
}

TEST_F(TutorialTest, ArrowGrowsFromNothingToFullSizeBetweenItsDistances) {
    Start(); // the scene's arrow: no size at 4 units and closer, full size from 10 units
    const struct {
        float distance, scale;
    } cases[] = {{0, 0}, {4, 0}, {5.5f, 0.25f}, {7, 0.5f}, {10, 1}, {40, 1}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(tutorial->ArrowScale(c.distance), c.scale) << c.distance;

    // On the screen the arrow sits at the target, its size set by the ship's distance to it.
    auto* arrow = Find("TutorialHud/Arrow")->GetComponent<platform::RectTransform>();
    FlyTo("Crystal", {0, 0, -7});
    EXPECT_NEAR(arrow->GetTransform().LocalScale().x, 0.5f, 1e-3f);
    EXPECT_NEAR(arrow->AnchorMin().x, 0.5f, 0.02f);
    EXPECT_GT(arrow->AnchorMin().y, 0.5f);
}

// The whole lesson as a player plays it: each step's condition, text, arrow target, hands and
// analytics; then the fly-off and the main scene let in.
TEST_F(TutorialTest, LessonLeadsFromTheCrystalToTheTeleportAndHandsOverToTheMainScene) {
    Start();
    EXPECT_EQ(publisher->GamesStarted(), 1);
    ASSERT_NE(tutorial->MainSceneLoad(), nullptr);
    EXPECT_FALSE(Shop().CanOpen());
    EXPECT_FALSE(Shown("Teleport"));

    // Mine: the lasers take the crystal once the ship is near; no text while they work.
    FlyTo("Crystal", {0, 0, -3});
    ASSERT_TRUE(RunUntil([&] { return tutorial->TextIndex() == -1; }, 3));
    EXPECT_EQ(tutorial->CurrentStep(), Tutorial::Step::Mine);
    ASSERT_TRUE(RunUntil([&] { return Find("Crystal")->GetComponent<Crystal>()->IsDestroyed(); }));
    Frame();
    EXPECT_EQ(Count("Tutorial_CrystalDestroyed"), 2); // design and app event
    EXPECT_EQ(tutorial->Target(), Find("SellStation"));
    EXPECT_TRUE(Shown("TutorialHud/Text2"));
    EXPECT_EQ(tutorial->CurrentStep(), Tutorial::Step::Sell);

    // Sell: the sale lets the shop open and the arrow goes on to the shop.
    FlyTo("SellStation");
    ASSERT_TRUE(RunUntil([&] { return Currency::Value() > 0; }));
    Frame();
    EXPECT_EQ(Count("Tutorial_CrystalSold"), 2);
    EXPECT_EQ(tutorial->Target(), Find("ShopStation"));
    EXPECT_TRUE(Shown("TutorialHud/Arrow"));
    EXPECT_TRUE(Shop().CanOpen());
    EXPECT_EQ(tutorial->CurrentStep(), Tutorial::Step::Shop);
    EXPECT_GE(Currency::Value(), ShopUpgrade().Price()) << "one crystal must pay for the upgrade";

    // Shop: a hand at the open button, then one inside the panel; the gate waits for the panel
    // to close, and every purchase is reported.
    EXPECT_FALSE(Shown("TutorialHud/PointerShop"));
    FlyTo("ShopStation");
    Frame();
    EXPECT_TRUE(Shown("TutorialHud/PointerShop"));
    EXPECT_FALSE(Shown("TutorialHud/PointerPanel"));
    Shop().Open();
    Frame();
    EXPECT_FALSE(Shown("TutorialHud/PointerShop"));
    EXPECT_TRUE(Shown("TutorialHud/PointerPanel"));
    EXPECT_EQ(tutorial->Target(), nullptr) << "the arrow rests while the panel is open";
    EXPECT_FALSE(Shown("TutorialHud/Text2")) << "the text lay over the panel";
    ShopUpgrade().Buy();
    Currency::Add(ShopUpgrade().Price());
    ShopUpgrade().Buy();
    Frame();
    EXPECT_EQ(Count("Tutorial_UpgradeBought"), 4);
    EXPECT_FALSE(Shown("TutorialHud/PointerPanel"));
    auto* gate = Find("Gate")->GetComponent<Gate>();
    EXPECT_FALSE(gate->Active()) << "the gate opened under the open panel";
    EXPECT_TRUE(Shown("TutorialHud/Text5")) << "nothing said to close the panel";
    Shop().Close();
    Frame();
    EXPECT_TRUE(gate->Active());
    auto* enemy = Find("Enemy")->GetComponent<EnemyController>();
    EXPECT_EQ(tutorial->Target(), &enemy->Object());
    Frame();
    EXPECT_TRUE(Shown("TutorialHud/Text3"));
    {
        // The enemy lies ahead beyond the top of the screen: the arrow sits on the top edge and
        // points up, a little toward the enemy's side.
        auto* arrow = Find("TutorialHud/Arrow")->GetComponent<platform::RectTransform>();
        const Vec3 up = arrow->GetTransform().LocalRotation() * Vec3{0, 1, 0};
        EXPECT_FLOAT_EQ(arrow->AnchorMin().y, 1);
        EXPECT_GT(up.y, 0.7f) << up.x << " " << up.y;
        EXPECT_LT(up.x, 0) << "the enemy is to the left of a ship at the shop";
    }
    EXPECT_EQ(tutorial->CurrentStep(), Tutorial::Step::Enemy);

    // The enemy destroyed: the teleport appears and the arrow points at it; the enemy's payout
    // and any later change of the wallet leave the target and the reports alone.
    const int sold = Count("Tutorial_CrystalSold");
    enemy->TakeDamage(enemy->Health() + 1);
    Frame();
    Currency::Add(5);
    Frame();
    EXPECT_EQ(Count("Tutorial_EnemyDestroyed"), 2);
    EXPECT_EQ(Count("Tutorial_CrystalSold"), sold);
    EXPECT_TRUE(Shown("Teleport"));
    EXPECT_EQ(tutorial->Target(), Find("Teleport"));
    EXPECT_TRUE(Shown("TutorialHud/Text4"));
    EXPECT_EQ(tutorial->CurrentStep(), Tutorial::Step::Teleport);
    EXPECT_EQ(store->GetInt("Tutorial", 0), 0);

    // The teleport: completion, stored at once; the ship stops, flies off along +x and shrinks.
    FlyTo("Teleport", {0, 0, -4});
    EXPECT_FALSE(tutorial->Completed());
    FlyTo("Teleport", {0, 0, -3.2f}); // inside the ring of radius 3.5
    EXPECT_TRUE(tutorial->Completed());
    FlyTo("Teleport", {0, 0, -2});
    EXPECT_TRUE(tutorial->Completed());
    EXPECT_EQ(store->GetInt("Tutorial", 0), 1);
    EXPECT_TRUE(TeleportTutorialOut::ShowTutorialTeleport());
    EXPECT_EQ(publisher->GamesFinished(), 1);
    EXPECT_TRUE(publisher->LastFinishWon());
    EXPECT_EQ(publisher->LastFinishScore(), 0);
    EXPECT_EQ(Count("Tutorial_Completed"), 2);
    EXPECT_TRUE(Ship().Stop());
    EXPECT_TRUE(Shown("Teleport/Warp"));
    EXPECT_FALSE(Shown("TutorialHud/Arrow"));
    for (int i = 0; i < 6; ++i)
        EXPECT_FALSE(Shown("TutorialHud/Text" + std::to_string(i)));

    const float startX = Ship().GetTransform().Position().x;
    const Vec3 startScale = Ship().GetTransform().LocalScale();
    ASSERT_TRUE(RunUntil([&] { return Ship().GetTransform().Position().x > startX + 1; }, 2));
    ASSERT_TRUE(
        RunUntil([&] { return Ship().GetTransform().LocalScale().x < startScale.x * 0.2f; }, 2));
    const int wallet = Currency::Value();
    ASSERT_TRUE(RunUntil([&] { return scenes->ActiveSceneName() == "main"; }, 4));
    EXPECT_TRUE(tutorial == nullptr || engine->FindObjectOfType<Tutorial>() == nullptr);
    EXPECT_NE(WorldController::Instance(), nullptr);
    EXPECT_EQ(store->GetInt("Tutorial", 0), 1);
    EXPECT_EQ(Currency::Value(), wallet) << "the wallet earned in the lesson goes on";
    EXPECT_EQ(ShopUpgrade().Level(), 3);
}

// The step is never stored: a start in the middle of the lesson begins it again with the game's
// progress cleared, wallet and upgrade levels included, but the player's settings and the
// once-per-install A/B draw kept, each with its own type.
TEST_F(TutorialTest, RestartInTheMiddleBeginsAgainWithProgressClearedAndSettingsKept) {
    Start();
    FlyTo("Crystal", {0, 0, -3});
    ASSERT_TRUE(RunUntil([&] { return Find("Crystal")->GetComponent<Crystal>()->IsDestroyed(); }));
    FlyTo("SellStation");
    ASSERT_TRUE(RunUntil([&] { return Currency::Value() > 0; }));
    ShopUpgrade().Buy();
    store->SetInt("MiniMapActive", 0);
    store->SetInt("Audio", 0);
    store->SetInt("Vibration", 0);
    store->SetFloat("MusicVolume", 0.3f);
    store->SetFloat("SoundVolume", 0.6f);
    store->SetInt("Publisher_ABSample_OnlyTickets", 1);
    ASSERT_GT(ShopUpgrade().Level(), 1);
    ASSERT_TRUE(store->HasKey("Currency"));

    Start();
    EXPECT_EQ(store->GetInt("MiniMapActive", -1), 0);
    EXPECT_EQ(store->GetInt("Audio", -1), 0);
    EXPECT_EQ(store->GetInt("Vibration", -1), 0);
    EXPECT_FLOAT_EQ(store->GetFloat("MusicVolume", -1), 0.3f);
    EXPECT_FLOAT_EQ(store->GetFloat("SoundVolume", -1), 0.6f);
    EXPECT_EQ(store->GetInt("Publisher_ABSample_OnlyTickets", -1), 1);
    EXPECT_FALSE(store->HasKey("Currency"));
    EXPECT_FALSE(store->HasKey("Tutorial"));
    EXPECT_EQ(Currency::Value(), 0);
    EXPECT_EQ(Currency::TotalValue(), 0);
    EXPECT_EQ(ShopUpgrade().Level(), 1);
    EXPECT_FALSE(Find("Crystal")->GetComponent<Crystal>()->IsDestroyed());
    EXPECT_EQ(tutorial->TextIndex(), 0);
    EXPECT_EQ(tutorial->Target(), Find("Crystal"));
    EXPECT_FALSE(Shop().CanOpen());
}

// A profile that played the main game before there was a tutorial keeps its progress: it goes
// straight on to the main scene and is marked as done, however the tutorial key reads.
TEST_F(TutorialTest, ProgressFromBeforeTheTutorialIsKeptAndSkipsIt) {
    for (int stored : {-1, 0}) {
        SCOPED_TRACE(stored);
        store->DeleteAll();
        if (stored >= 0) store->SetInt("Tutorial", stored);
        store->SetFloat("TeleportTimer", 300);
        StoreWallet(500, 900);
        Start();
        EXPECT_EQ(scenes->ActiveSceneName(), "main");
        EXPECT_EQ(store->GetInt("Tutorial"), 1);
        EXPECT_EQ(Currency::Value(), 500);
        EXPECT_EQ(Currency::TotalValue(), 900);
    }
}

} // namespace
