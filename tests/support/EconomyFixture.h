// Test fixture for the economy and the service gateways: a fresh engine with an in-memory store,
// analytics recorded into a list, and publisher services; every static wallet, event and
// instance slot reset first. The wallets and the gateways are bound to that engine's store and
// services, as start-up (Initialization) binds them.
#pragma once

#include "economy/Currency.h"
#include "economy/Tickets.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/StaticState.h"
#include "platform/services/AnalyticsModule.h"
#include "platform/services/PublisherServices.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/StoreModule.h"
#include "services/Analytics.h"
#include "services/Publisher.h"
#include "support/SetField.h"
#include "world/LevelController.h"
#include "world/WorldController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace game::testing {

// Keeps a copy of each event in order of arrival. The list is public so that a test can clear it
// between cases.
class RecordingSink : public platform::AnalyticsSink {
public:
    void Send(const platform::AnalyticsEvent& event) override { events.push_back(event); }
    std::vector<platform::AnalyticsEvent> events;

    // For tests that compare only which events came and in what order, without values or
    // parameters.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (auto& e : events)
            names.push_back(e.name);
        return names;
    }
};

using support::SetField;

class EconomyTest : public ::testing::Test {
protected:
    void SetUp() override { Start({}); }

    void Start(platform::PublisherServices::Options options) {
        engine.reset();
        platform::StaticState::ResetAll();
        platform::Log::SetQuiet(true);
        engine = std::make_unique<platform::Engine>();
        auto& storeModule =
            engine->AddModule<platform::StoreModule>(std::make_unique<platform::MemoryStore>());
        store = &storeModule.Store();
        analytics = &engine->AddModule<platform::AnalyticsModule>(*engine);
        sink = std::make_shared<RecordingSink>();
        analytics->AddSink(sink);
        publisher = &engine->AddModule<platform::PublisherServices>(*engine, options);
        Currency::Initialize(*store);
        Tickets::Initialize(*store);
        Analytics::Bind(analytics);
        Publisher::Bind(publisher);
    }

    void TearDown() override {
        // The engine goes while the statics it may use are still in place, and logging comes back
        // last, so the teardown itself stays quiet.
        engine.reset();
        platform::StaticState::ResetAll();
        platform::Log::SetQuiet(false);
    }

    /// World and level controllers as the main scene has them (both numbers 1-based).
    void AddControllers(int worldNumber, int level) {
        auto& o = engine->CreateObject("Controllers");
        // World 2 at level 3 becomes index 1 with 2 levels reached.
        o.AddComponent<WorldController>().SetIndex(worldNumber - 1);
        o.AddComponent<LevelController>().SetLevelsReached(level - 1);
    }

    // Owns the modules that the raw pointers below refer to, so those are good only until the next
    // reset or Start. The sink is shared and stays readable.
    std::unique_ptr<platform::Engine> engine;
    platform::KeyValueStore* store = nullptr;
    platform::AnalyticsModule* analytics = nullptr;
    platform::PublisherServices* publisher = nullptr;
    std::shared_ptr<RecordingSink> sink;
};

// Taking int64_t widens a plain int at the call, so the expected value has the same type as a
// recorded whole number.
inline platform::AnalyticsValue Int(const std::string& name, int64_t v) {
    return {name, v};
}
inline platform::AnalyticsValue Str(const std::string& name, std::string v) {
    return {name, std::move(v)};
}

} // namespace game::testing
