// Test fixture for worlds, levels and the HUD: the economy fixture's engine (in-memory store,
// recorded analytics, publisher services) plus helpers that build objects with their fields set
// before any hook runs, as the content loader does.
#pragma once

#include "economy/Currency.h"
#include "economy/UpgradeParameterI.h"
#include "economy/UpgradesCSVConverter.h"
#include "platform/core/Engine.h"
#include "support/EconomyFixture.h"
#include "world/Gate.h"

#include <memory>
#include <string>
#include <vector>

namespace game::testing {

class WorldTest : public EconomyTest {
protected:
    /// An object whose components are added and filled in before it activates (call Finish).
    platform::SceneObject& Unbuilt(const std::string& name,
                                   platform::SceneObject* parent = nullptr) {
        return engine->CreateObject(name, parent, false);
    }
    void Finish(platform::SceneObject& root) { engine->FinishBuild(root); }

    Gate& MakeGate(const std::string& name, platform::SceneObject* parent = nullptr) {
        return engine->CreateObject(name, parent).AddComponent<Gate>();
    }

    /// Restores the wallets as a scene start does, from a stored balance and lifetime total.
    void StoreWallet(int balance, int total) {
        store->SetInt("Currency", balance);
        store->SetInt("TotalCurrency", total);
        Currency::Initialize(*store);
    }

    /// Earns `amount` (counted into the lifetime total; the multiplier is 1).
    static void Earn(int amount) { Currency::SetValue(Currency::Value() + amount); }

    /// An upgrade table of upgrades with the given ids, each at level `level`.
    UpgradesCSVConverter& MakeUpgrades(const std::vector<std::string>& ids, int level = 1) {
        std::vector<Upgrade*> list;
        for (const std::string& id : ids) {
            auto u = std::make_unique<UpgradeParameterI>();
            SetField(*u, "_id", id);
            store->SetInt("UpgradeLevel" + id, level);
            u->Initialize(*store, {{"1", 0}, {"2", 10}, {"3", 20}});
            list.push_back(u.get());
            _upgrades.push_back(std::move(u));
        }
        _converter = std::make_unique<UpgradesCSVConverter>();
        SetField(*_converter, "_upgrades", list);
        return *_converter;
    }

    /// Names of the recorded app-analytics events called `name`, with their "Stage" and
    /// "Level" parameters ("Middle@2").
    std::vector<std::string> Stages(const std::string& name = "LevelUpgrade") const {
        std::vector<std::string> out;
        for (const auto& e : sink->events) {
            if (e.service != platform::AnalyticsService::App || e.name != name) continue;
            std::string stage, level;
            for (const auto& p : e.parameters) {
                if (p.name == "Stage") stage = std::get<std::string>(p.value);
                if (p.name == "Level") level = std::to_string(std::get<int64_t>(p.value));
            }
            out.push_back(stage + "@" + level);
        }
        return out;
    }

    std::vector<std::unique_ptr<Upgrade>> _upgrades;
    std::unique_ptr<UpgradesCSVConverter> _converter;
};

} // namespace game::testing
