#include "economy/Initialization.h"

#include "economy/Currency.h"
#include "economy/Tickets.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/AnalyticsModule.h"
#include "platform/services/PublisherServices.h"
#include "platform/store/StoreModule.h"
#include "services/Analytics.h"
#include "services/Publisher.h"

namespace game {

platform::StaticEvent<Initialization, const TableError&> Initialization::Failed;
platform::Hook<void()> Initialization::ResetCrystalList{
    "Initialization.ResetCrystalList",
    platform::OptionalHook{"the first crystal ever made binds it; before that the list is empty"}};

void Initialization::OnCreate() {
    // The analytics and publisher gateways send to this engine's services, as the wallets save
    // to its store.
    auto* analytics = GetEngine().GetModule<platform::AnalyticsModule>();
    if (analytics) analytics->Start();
    Analytics::Bind(analytics);
    Publisher::Bind(GetEngine().GetModule<platform::PublisherServices>());

    // The wallets restore from this engine's store; a scene started without one is a fault of the
    // program (KeyValueStore::Missing), not a fresh game whose progress is silently dropped.
    platform::KeyValueStore& store = platform::StoreModule::Of(GetEngine());
    Currency::Initialize(store);
    Tickets::Initialize(store);

    try {
        if (_upgrades)
            _upgrades->Initialize(store);
        else
            platform::Log::Warn("startup", "{}: no upgrade table converter set", Name());
        if (_enemyCSVConverter)
            _enemyCSVConverter->Initialize();
        else
            platform::Log::Warn("startup", "{}: no enemy table converter set", Name());
        if (_crystalCSVConverter)
            _crystalCSVConverter->Initialize();
        else
            platform::Log::Warn("startup", "{}: no crystal table converter set", Name());
    } catch (const TableError& e) {
        platform::Log::Error("startup", "{}", e.what());
        _error = e;
        Failed.Raise(e);
        return;
    }

    ResetCrystalList();
}

} // namespace game
