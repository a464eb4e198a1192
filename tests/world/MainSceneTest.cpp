// The shipped main and start scenes load through the scene manager with every content type the
// game registers, and set the game up as a scene start should.
#include "economy/Currency.h"
#include "economy/TicketsText.h"
#include "game/GameTypes.h"
#include "mining/Crystal.h"
#include "mining/CrystalSpawner.h"
#include "platform/content/AssetDatabase.h"
#include "platform/content/ContentRoot.h"
#include "platform/content/SceneLoad.h"
#include "platform/content/SceneManager.h"
#include "platform/content/TypeRegistry.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"
#include "player/PlayerController.h"
#include "ui/CanvasController.h"
#include "ui/MiniMap.h"
#include "ui/MiniMapMarker.h"
#include "ui/ReviewPanel.h"
#include "ui/Settings.h"
#include "world/GameTeleport.h"
#include "world/Gate.h"
#include "world/Level.h"
#include "world/LevelController.h"
#include "world/LevelGoal.h"
#include "world/PurchaseArea.h"
#include "world/Teleport.h"
#include "world/TeleportReturn.h"
#include "world/TeleportTimer.h"
#include "world/WorldController.h"
#include "world/WorldFixture.h"

using namespace game;
using namespace game::testing;

namespace {

class MainSceneTest : public WorldTest {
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
        const platform::ContentStatus listed = scenes->LoadSceneList();
        ASSERT_TRUE(listed) << listed.Error().Message();
    }

    void TearDown() override {
        WorldTest::TearDown(); // the engine goes before the assets it uses
        database.reset();
    }

    void Load(const std::string& name) {
        const platform::ContentStatus s = scenes->LoadSceneNow(name);
        ASSERT_TRUE(s) << s.Error().Message();
    }

    std::string TextOf(const std::string& path) {
        platform::SceneObject* o = engine->FindObject("Hud")->FindChild(path);
        return o && o->GetComponent<platform::Text>() ? o->GetComponent<platform::Text>()->GetText()
                                                      : "?";
    }

    std::unique_ptr<platform::AssetDatabase> database;
    platform::SceneManager* scenes = nullptr;
};

TEST_F(MainSceneTest, LoadsWithoutContentErrorsAndStartsInTheFirstWorld) {
    Load("main");
    EXPECT_EQ(scenes->IndexOf("main"), 1);
    ASSERT_NE(WorldController::Instance(), nullptr);
    ASSERT_NE(LevelController::Instance(), nullptr);
    ASSERT_NE(CanvasController::Instance(), nullptr);
    EXPECT_EQ(WorldController::Instance()->Index(), 0);
    EXPECT_TRUE(engine->FindObject("World1")->ActiveSelf());
    EXPECT_FALSE(engine->FindObject("World2", true)->ActiveSelf());
    EXPECT_EQ(LevelController::Instance()->CurrentLevel(), 1);
    ASSERT_FALSE(LevelController::Instance()->Levels().empty());
    EXPECT_EQ(TextOf("SafeArea/LevelPanel/Text"),
              "0/" + Currency::ConvertAmount(
                         LevelController::Instance()->Levels().front().RequiredCoins()));
    EXPECT_EQ(TextOf("SafeArea/LevelPanel/LevelBadge/TextLevel"), "1");
    EXPECT_EQ(TextOf("SafeArea/Currency/Label"), "0");

    engine->RunFor(1);
    EXPECT_FALSE(scenes->LastError().has_value());
}

TEST_F(MainSceneTest, RestoresTheStoredWorldAndLevelsAtSceneStart) {
    store->SetInt("WorldIndex", 1);
    store->SetInt("TotalCurrency", 1200);
    store->SetInt("Currency", 700);
    Load("main");
    EXPECT_TRUE(engine->FindObject("World2")->ActiveSelf());
    EXPECT_FALSE(engine->FindObject("World1", true)->ActiveSelf());
    EXPECT_EQ(LevelController::Instance()->CurrentLevel(), 3);
    EXPECT_EQ(TextOf("SafeArea/LevelPanel/Text"), "1.200/2.200");
    EXPECT_EQ(TextOf("SafeArea/Currency/Label"), "700");
    engine->Frame(1.0f / 60); // first run puts the ship at the world's spawn point
    ASSERT_NE(PlayerController::Instance(), nullptr);
    EXPECT_EQ(PlayerController::Instance()->GetTransform().Position(), (platform::Vec3{0, 0, -14}));

    // Earning past the next threshold runs the level-up presentation to its end.
    Currency::SetValue(Currency::Value() + 1300);
    EXPECT_EQ(LevelController::Instance()->CurrentLevel(), 4);
    engine->RunFor(3);
    EXPECT_EQ(engine->GetTime().TimeScale(), 1.0f);
    EXPECT_TRUE(CanvasController::Instance()->GetCanvas()->Enabled());
}

// Each world is a template of its own; the controllers of the main scene reach into the
// instances by path, and a world's own references (written relative to its template) land on
// its own objects.
TEST_F(MainSceneTest, WorldsComeFromTheirTemplatesWithEveryReferenceResolved) {
    store->SetInt(std::string(PurchaseArea::StoreKeyPrefix) + "World1_RichPocket", 250);
    store->SetInt(std::string(PurchaseArea::StoreKeyPrefix) + "World1_ForwardStation", 1500);
    Load("main");
    platform::SceneObject* world1 = engine->FindObject("World1", true);
    platform::SceneObject* world2 = engine->FindObject("World2", true);
    ASSERT_NE(world1, nullptr);
    ASSERT_NE(world2, nullptr);
    EXPECT_EQ(world1->GetTransform().Parent(), nullptr);
    EXPECT_EQ(world2->GetTransform().Parent(), nullptr);

    const std::vector<Level>& levels = LevelController::Instance()->Levels();
    const struct {
        size_t level;
        const char* gate;
    } gates[] = {{0, "GateAmber"}, {1, "GateViolet"}, {2, "GateCore"}};
    for (const auto& c : gates) {
        SCOPED_TRACE(c.gate);
        ASSERT_GT(levels.size(), c.level);
        ASSERT_EQ(levels[c.level].Gates().size(), 1u);
        platform::SceneObject* gate = world1->FindChild(c.gate);
        ASSERT_NE(gate, nullptr);
        EXPECT_EQ(levels[c.level].Gates()[0].Get(), gate->GetComponent<Gate>());
    }
    EXPECT_EQ(WorldController::Instance()->WorldCount(), 3);
    EXPECT_EQ(WorldController::Instance()->PlayerSpawnPoint(),
              &world1->FindChild("SpawnPoint")->GetTransform());

    // Both purchase areas were found paid, so their actions switched on their world's objects.
    EXPECT_TRUE(world1->FindChild("RichPocket")->ActiveSelf());
    EXPECT_TRUE(world1->FindChild("ForwardStation")->ActiveSelf());
}

// A finished tutorial is not shown again: the start scene goes straight on to the main scene
// and keeps the store as it was.
TEST_F(MainSceneTest, StartSceneAfterTheTutorialGoesStraightOnToTheMainScene) {
    store->SetInt("Tutorial", 1);
    StoreWallet(120, 400);
    Load("start");
    EXPECT_EQ(scenes->ActiveSceneIndex(), 0);
    engine->Frame(1.0f / 60);
    EXPECT_EQ(scenes->ActiveSceneName(), "main");
    EXPECT_NE(WorldController::Instance(), nullptr);
    EXPECT_EQ(store->GetInt("Tutorial"), 1);
    EXPECT_EQ(Currency::Value(), 120);
    EXPECT_EQ(Currency::TotalValue(), 400);
}

// The level portal of the first world spends a unit of energy and loads the first portal level;
// there the return teleport stays hidden until the goal's reward is claimed, and it leads back
// to the main scene with the portal offering the next level.
TEST_F(MainSceneTest, PortalLevelIsPlayedAndLeftThroughTheReturnTeleport) {
    Load("main");
    engine->Frame(1.0f / 60);
    ASSERT_NE(TeleportTimer::Instance(), nullptr);
    EXPECT_EQ(TeleportTimer::Instance()->CurrentEnergy(), 3);
    auto* portal = engine->FindObject("World1")->FindChild("LevelPortal")->GetComponent<Teleport>();
    ASSERT_NE(portal, nullptr);
    portal->Activate();
    engine->Frame(1.0f / 60);
    ASSERT_EQ(scenes->ActiveSceneName(), "level_1");
    EXPECT_EQ(store->GetInt("TeleportEnergy", -1), 2);
    engine->RunFor(0.5f);
    EXPECT_EQ(engine->FindObjectsOfType<TeleportTimer>().size(), 1u) << "kept across the load";

    auto* back = engine->FindObjectOfType<TeleportReturn>(true);
    auto* goal = engine->FindObjectOfType<LevelGoal>();
    ASSERT_NE(back, nullptr);
    ASSERT_NE(goal, nullptr);
    EXPECT_FALSE(back->Object().ActiveSelf());
    EXPECT_TRUE(goal->Started());
    EXPECT_EQ(goal->Reward(), 500);
    EXPECT_FALSE(goal->Claim()) << "nothing to claim before the goal is met";

    std::vector<Crystal*> crystals = Crystal::List();
    ASSERT_GE(crystals.size(), 20u);
    for (size_t i = 0; i < 20; ++i)
        crystals[i]->ChangeDurability(-1000);
    engine->Frame(1.0f / 60);
    EXPECT_TRUE(goal->ClaimButton()->ActiveSelf());
    const int total = Currency::TotalValue();
    const int wallet = Currency::Value();
    EXPECT_TRUE(goal->Claim());
    EXPECT_EQ(Currency::Value(), wallet + 500);
    EXPECT_EQ(Currency::TotalValue(), total) << "a reward does not count toward the level";
    EXPECT_EQ(store->GetInt("CurrentLevel", -1), 1);
    EXPECT_TRUE(back->Object().ActiveSelf());
    EXPECT_FALSE(goal->Claim()) << "claimed once";

    // The shown return builds the main scene in the background, held back until the press.
    const size_t levelObjects = engine->ObjectCount();
    engine->RunFor(0.5f);
    EXPECT_EQ(scenes->ActiveSceneName(), "level_1");
    EXPECT_GT(engine->ObjectCount(), levelObjects + 200) << "the main scene, built unactivated";
    back->Return();
    engine->Frame(1.0f / 60);
    ASSERT_EQ(scenes->ActiveSceneName(), "main");
    engine->Frame(1.0f / 60);
    EXPECT_TRUE(engine->FindObject("World1")->ActiveSelf());
    EXPECT_EQ(PlayerController::Instance()->GetTransform().Position(),
              engine->FindObject("World1")->FindChild("SpawnPoint")->GetTransform().Position());
    platform::SceneObject* next = engine->FindObject("World1")->FindChild("LevelPortal");
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->FindChild("Sign/Panel/Level")->GetComponent<platform::Text>()->GetText(), "2");
}

// Near the portal the next level is built unseen and held; entering swaps that build in within
// the frame of the press, and a ship that flies off drops it again.
TEST_F(MainSceneTest, PortalBuildsItsLevelAheadWhileTheShipIsNear) {
    Load("main");
    engine->Frame(1.0f / 60);
    auto* portal = engine->FindObject("World1")->FindChild("LevelPortal")->GetComponent<Teleport>();
    ASSERT_NE(portal, nullptr);
    auto* body = PlayerController::Instance()->Object().GetComponent<platform::Rigidbody>();
    ASSERT_NE(body, nullptr);
    const platform::Vec3 away = body->Position();
    const size_t mainObjects = engine->ObjectCount();
    const platform::Vec3 at = portal->GetTransform().Position();
    auto fly = [&](platform::Vec3 p) {
        body->SetPosition(p);
        engine->RunFor(0.5f);
    };

    fly(at + platform::Vec3{10, 0, 0});
    ASSERT_NE(portal->HeldLevel(), nullptr);
    EXPECT_TRUE(portal->HeldLevel()->IsBuilt());
    EXPECT_EQ(portal->HeldLevel()->Scene(), "level_1");
    EXPECT_GT(engine->ObjectCount(), mainObjects + 100) << "the level, built unactivated";
    EXPECT_EQ(engine->FindObjectOfType<LevelGoal>(true), nullptr) << "unseen by the main scene";

    fly(away);
    EXPECT_EQ(portal->HeldLevel(), nullptr);
    EXPECT_LT(engine->ObjectCount(), mainObjects + 100) << "dropped once the ship is far";

    fly(at);
    auto held = portal->HeldLevel();
    ASSERT_NE(held, nullptr);
    portal->Activate();
    engine->Frame(1.0f / 60);
    EXPECT_EQ(scenes->ActiveSceneName(), "level_1");
    EXPECT_TRUE(held->IsDone());
    EXPECT_FALSE(held->Failed());
    EXPECT_NE(engine->FindObjectOfType<LevelGoal>(), nullptr);
}

// Worlds are left for good: the crystals the left world's spawners made are destroyed over the
// next frames, except a broken one still due to come back, which goes once it is back (its
// return hands the turn to the next broken one, as before); the new world keeps its own.
TEST_F(MainSceneTest, LeavingAWorldDropsTheCrystalsItsSpawnersMade) {
    Load("main");
    engine->Frame(1.0f / 60);
    std::vector<CrystalSpawner*> left;
    engine->FindObject("World1")->GetComponentsInChildren(left, true);
    ASSERT_GE(left.size(), 2u);
    auto crystalsOf = [](const std::vector<CrystalSpawner*>& spawners) {
        size_t n = 0;
        for (CrystalSpawner* s : spawners)
            n += s->Crystals().size();
        return n;
    };
    ASSERT_GT(crystalsOf(left), 20u);
    std::vector<Crystal*> first = left.front()->Crystals();
    ASSERT_GE(first.size(), 2u);
    first[0]->ChangeDurability(-1e9f);
    first[1]->ChangeDurability(-1e9f);
    ASSERT_EQ(left.front()->Queue().size(), 2u);

    WorldController::Instance()->NextWorld();
    for (size_t i = 0; i < left.size() + 2; ++i)
        engine->Frame(1.0f / 60);
    EXPECT_EQ(left.front()->Crystals(), (std::vector<Crystal*>{first[0], first[1]}))
        << "the broken ones wait to come back";
    EXPECT_EQ(crystalsOf(left), 2u);
    std::vector<Crystal*> built;
    engine->FindObject("World1", true)->GetComponentsInChildren(built, true);
    EXPECT_EQ(built.size(), 2u) << "the others are destroyed, not only forgotten";
    engine->RunFor(120);
    EXPECT_EQ(crystalsOf(left), 0u) << "gone once back";
    EXPECT_TRUE(left.front()->Queue().empty());

    std::vector<CrystalSpawner*> current;
    engine->FindObject("World2")->GetComponentsInChildren(current, true);
    EXPECT_GT(crystalsOf(current), 20u);
    EXPECT_NE(engine->FindObject("World1", true), nullptr) << "the world itself stays";
}

TEST_F(MainSceneTest, AdvertEntryLoadsThePortalLevelWithoutEnergy) {
    store->SetInt("TeleportEnergy", 0);
    Load("main");
    engine->Frame(1.0f / 60);
    auto* portal = engine->FindObject("World1")->FindChild("LevelPortal")->GetComponent<Teleport>();
    ASSERT_NE(portal, nullptr);
    portal->Activate();
    engine->Frame(1.0f / 60);
    EXPECT_EQ(scenes->ActiveSceneName(), "main") << "no energy, no entry";
    portal->ActivateForReward();
    for (int i = 0; i < 5 && scenes->ActiveSceneName() == "main"; ++i)
        engine->Frame(1.0f / 60);
    EXPECT_EQ(scenes->ActiveSceneName(), "level_1");
    EXPECT_EQ(TeleportTimer::Instance()->CurrentEnergy(), 0);
}

TEST_F(MainSceneTest, EveryPortalLevelSceneBuildsItsLevelWithTheReturnHidden) {
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        if (n > 1) SetUp(); // a fresh run: the level config is read from the store again
        store->SetInt("CurrentLevel", n - 1);
        Load("level_" + std::to_string(n));
        engine->Frame(1.0f / 60);
        EXPECT_NE(engine->FindObject("PortalLevel" + std::to_string(n)), nullptr);
        auto* back = engine->FindObjectOfType<TeleportReturn>(true);
        ASSERT_NE(back, nullptr);
        EXPECT_FALSE(back->Object().ActiveSelf());
        auto* goal = engine->FindObjectOfType<LevelGoal>();
        ASSERT_NE(goal, nullptr);
        EXPECT_TRUE(goal->Started());
        EXPECT_GT(goal->Reward(), 0);
        engine->RunFor(1);
        EXPECT_FALSE(scenes->LastError().has_value());
    }
}

// A portal level has no world picture for the map, no tickets lesson and no world controller:
// the map hides instead of showing a blank box, the gear opens the settings there too, and the
// tickets counters stay hidden until the lesson has introduced tickets.
TEST_F(MainSceneTest, PortalLevelHudHidesTheMapOpensSettingsAndKeepsTicketsLocked) {
    for (bool ticketsShown : {false, true}) {
        SCOPED_TRACE(ticketsShown);
        SetUp();
        if (ticketsShown) store->SetInt("TutorialTicket", 1);
        Load("level_1");
        engine->Frame(1.0f / 60);
        MiniMap* map = engine->FindObjectOfType<MiniMap>(true);
        ASSERT_NE(map, nullptr);
        EXPECT_FALSE(map->Object().ActiveInHierarchy());
        auto* hudCounter = engine->FindObject("Hud")->GetComponentInChildren<TicketsText>(true);
        ASSERT_NE(hudCounter, nullptr);
        EXPECT_EQ(hudCounter->Object().ActiveInHierarchy(), ticketsShown);

        // The review prompt waits for a calm moment in the main game; a short portal level has
        // none to offer, so its prompt stays switched off there.
        for (ReviewPanel* review : engine->FindObjectsOfType<ReviewPanel>(true))
            EXPECT_FALSE(review->Object().ActiveInHierarchy());
        ASSERT_NE(Settings::Instance(), nullptr);
        ASSERT_NE(CanvasController::Instance(), nullptr);
        CanvasController::Instance()->OpenSettings();
        EXPECT_TRUE(Settings::IsOpen());
        const double before = engine->GetTime().GameTime();
        engine->RunFor(1);
        EXPECT_EQ(engine->GetTime().GameTime(), before);
        Settings::Hide();
        EXPECT_FALSE(scenes->LastError().has_value());
    }
}

// The exit teleports of worlds 1 and 2 lead to the next world's arrival; world 3's exit leads
// nowhere and its final zone tells the player this is the end for now.
TEST_F(MainSceneTest, WorldTeleportsChainTheWorldsAndTheThirdEndsTheGame) {
    store->SetInt("WorldIndex", 2);
    Load("main");
    engine->Frame(1.0f / 60);
    auto teleport = [&](const char* world, const char* name) {
        return engine->FindObject(world, true)->FindChild(name)->GetComponent<GameTeleport>();
    };
    EXPECT_EQ(teleport("World1", "ExitTeleport")->TargetTeleport(),
              teleport("World2", "ArrivalTeleport"));
    EXPECT_EQ(teleport("World2", "ExitTeleport")->TargetTeleport(),
              teleport("World3", "ArrivalTeleport"));
    EXPECT_EQ(teleport("World3", "ExitTeleport")->TargetTeleport(), nullptr);
    EXPECT_EQ(teleport("World2", "ArrivalTeleport")->TargetTeleport(), nullptr);
    EXPECT_EQ(LevelController::Instance()->LastGate(),
              &teleport("World3", "ExitTeleport")->Object());
    platform::SceneObject* sign = engine->FindObject("World3")->FindChild("EndSign/Canvas");
    ASSERT_NE(sign, nullptr);
    platform::SceneObject* title = sign->FindChild("Panel/Title");
    ASSERT_NE(title, nullptr);
    EXPECT_NE(title->GetComponent<platform::Text>()->GetText().find("END"), std::string::npos);

    // The message is read in the final zone, not from the dock (where the spot it floats over
    // would still project onto the screen).
    engine->Frame(1.0f / 60);
    EXPECT_FALSE(sign->ActiveSelf());
    PlayerController::Instance()->GetTransform().SetPosition({0, 0, 300});
    engine->Frame(1.0f / 60);
    EXPECT_TRUE(sign->ActiveSelf());
}

} // namespace

namespace {

class MainScenePopupsTest : public MainSceneTest {
protected:
    platform::Button* ButtonAt(const std::string& path) {
        const size_t slash = path.find('/');
        platform::SceneObject* o = engine->FindObject(path.substr(0, slash));
        o = o ? o->FindChild(path.substr(slash + 1)) : nullptr;
        return o ? o->GetComponent<platform::Button>() : nullptr;
    }
    void Press(const std::string& path) {
        platform::Button* b = ButtonAt(path);
        ASSERT_NE(b, nullptr) << path;
        b->Press();
    }
};

TEST_F(MainScenePopupsTest, GearOpensTheSettingsPopUpAndEveryControlWorks) {
    Load("main");
    engine->Frame(1.0f / 60);
    ASSERT_FALSE(Settings::IsOpen());
    Press("Hud/SafeArea/SettingsButton");
    ASSERT_TRUE(Settings::IsOpen());
    EXPECT_FLOAT_EQ(engine->GetTime().TimeScale(), 0);

    const std::string card = "Popups/SettingsPopup/Panel/Card/";
    Press(card + "SoundRow/Switch");
    EXPECT_EQ(store->GetInt(Settings::AudioKey, -1), 0);
    Press(card + "VibrationRow/Switch");
    EXPECT_EQ(store->GetInt(Settings::VibrationKey, -1), 0);
    Press(card + "MusicVolumeRow/Down");
    EXPECT_FLOAT_EQ(Settings::MusicVolume(*store), 0.9f);
    Press(card + "MusicVolumeRow/Up");
    EXPECT_FLOAT_EQ(Settings::MusicVolume(*store), 1);
    Press(card + "SoundVolumeRow/Down");
    EXPECT_FLOAT_EQ(Settings::SoundVolume(*store), 0.9f);
    Press(card + "SoundVolumeRow/Up");
    EXPECT_FLOAT_EQ(Settings::SoundVolume(*store), 1);
    Press(card + "Resume");
    EXPECT_FALSE(Settings::IsOpen());
    EXPECT_FLOAT_EQ(engine->GetTime().TimeScale(), 1);
}

TEST_F(MainScenePopupsTest, MiniMapShowsTheFirstWorldsDrawnPictureWithItsMarkers) {
    Load("main");
    engine->Frame(1.0f / 60);
    engine->Frame(1.0f / 60);
    MiniMap* map = MiniMap::Instance();
    ASSERT_NE(map, nullptr);
    auto* image = map->GetComponent<platform::Image>();
    EXPECT_EQ(image->SpriteName().rfind("minimap:1:", 0), 0u) << image->SpriteName();
    // Ship, sell station, shop, four gates (the last one included), two purchase areas, the
    // refinery and the workshop of world 1.
    EXPECT_EQ(map->MarkerCount(), 11u);
    auto* shipIcon = map->IconOf(*PlayerController::Instance()->GetComponent<MiniMapMarker>());
    ASSERT_NE(shipIcon, nullptr);
    EXPECT_LT(shipIcon->AnchoredPosition().y, 0); // the spawn point lies in the lower part
}

} // namespace

// Every shipped scene is checked, as it loads, for hooks its components call that nothing binds;
// a scene that lacks a binder is refused, so each one loading is the check passing.
TEST_F(MainSceneTest, EveryShippedSceneBindsEveryRequiredHookItsComponentsCall) {
    ASSERT_EQ(scenes->GetUnboundHooks(), platform::UnboundHooks::Refuse);
    for (const char* name : {"start", "main", "fixture", "level_1", "level_2", "level_3"}) {
        SCOPED_TRACE(name);
        const platform::ContentStatus s = scenes->LoadSceneNow(name);
        EXPECT_TRUE(s) << s.Error().Message();
    }
}
