// Start-up restores the wallets from the store of its own engine, and a start-up without a store
// is an error instead of a game whose progress is silently kept nowhere.
#include "economy/Initialization.h"
#include "economy/Currency.h"
#include "economy/Tickets.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/StaticState.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/StoreModule.h"

#include <gtest/gtest.h>

#include <memory>

using namespace game;

namespace {

class InitializationTest : public ::testing::Test {
protected:
    // The wallets are static and outlive each test's engine, so they are reset before and after
    // every test.
    void SetUp() override {
        platform::StaticState::ResetAll();
        platform::Log::SetQuiet(true);
    }
    void TearDown() override {
        platform::Log::SetQuiet(false);
        platform::StaticState::ResetAll();
    }

    // Fills the store before start-up reads it. The returned reference belongs to the engine's
    // module and must not be used after the engine is gone.
    static platform::KeyValueStore& AddStore(platform::Engine& engine, int currency, int tickets) {
        auto& store =
            engine.AddModule<platform::StoreModule>(std::make_unique<platform::MemoryStore>())
                .Store();
        store.SetInt("Currency", currency);
        store.SetInt("Tickets", tickets);
        return store;
    }
    // The component is added before FinishBuild, and the tests expect the wallets restored, or the
    // exception thrown, by the time this call ends.
    static void StartUp(platform::Engine& engine) {
        platform::SceneObject& o = engine.CreateObject("Initialization", nullptr, false);
        o.AddComponent<Initialization>();
        engine.FinishBuild(o);
    }
};

TEST_F(InitializationTest, RestoresTheWalletsFromItsOwnEnginesStore) {
    platform::Engine game;
    AddStore(game, 120, 4);
    platform::Engine other; // constructed last: the process's current engine
    AddStore(other, 7, 1);
    // Starts the engine that is not current. Using the current one would restore 7 and 1 instead
    // of 120 and 4.
    StartUp(game);
    EXPECT_EQ(Currency::Value(), 120);
    EXPECT_EQ(Tickets::Value(), 4);
}

TEST_F(InitializationTest, AnEngineWithoutAStoreCannotStart) {
    platform::Engine engine;
    EXPECT_THROW(platform::StoreModule::Of(engine), platform::KeyValueStore::Missing);
    // A balance other than 0, so that a start-up which emptied the wallet before throwing would be
    // noticed.
    Currency::SetValue(55);
    EXPECT_THROW(StartUp(engine), platform::KeyValueStore::Missing);
    EXPECT_EQ(Currency::Value(), 55) << "the wallet is not reset to an empty store's balance";
}

} // namespace
