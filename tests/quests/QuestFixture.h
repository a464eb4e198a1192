// Test fixture for the quests: the combat fixture's engine (memory store, recorded analytics,
// publisher services that complete adverts at once, ship, enemies) plus quests, quest lists and
// the quest handler built in code, and one-line ways to raise what the quest kinds count: a
// crystal broken, an enemy destroyed, a bonus started, a ticket spent, an upgrade bought.
#pragma once

#include "bonuses/BonusIncome.h"
#include "bonuses/BonusSpeed.h"
#include "combat/CombatFixture.h"
#include "economy/CrystalData.h"
#include "economy/Tickets.h"
#include "economy/UpgradeParameterI.h"
#include "mining/Crystal.h"
#include "quests/QuestBase.h"
#include "quests/QuestHandler.h"
#include "quests/QuestList.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace game::testing {

class QuestTest : public CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        platform::TypeRegistry::Get().Include(&platform::RegisterUiTypes);
    }

    void TearDown() override {
        CombatTest::TearDown();
        // Quest assets outlive the engine in a test only until here; none may keep listening.
        quests.clear();
        lists.clear();
        kinds.clear();
        upgrades.clear();
    }

public:
    // Public so that the tables of cases can reach them through the fixture.

    /// A quest of kind T with save key `key` and `reward`; `setup` fills in the kind's fields.
    template <class T>
    T& MakeQuest(const std::string& key, int reward = 100,
                 const std::function<void(T&)>& setup = {}) {
        auto q = std::make_unique<T>();
        SetField(*q, "_saveKey", key);
        SetField(*q, "_reward", reward);
        SetField(*q, "_description", "Task " + key);
        if (setup) setup(*q);
        T& ref = *q;
        quests.push_back(std::move(q));
        return ref;
    }

    /// A template from its JSON description.
    platform::Template& Template(const std::string& json) {
        templates.push_back(
            std::make_unique<platform::Template>("t" + std::to_string(templates.size()), "test",
                                                 platform::Json::parse(json), *database));
        return *templates.back();
    }

    QuestList& List(const std::vector<QuestBase*>& chain) {
        auto list = std::make_unique<QuestList>();
        SetField(*list, "_quests", chain);
        lists.push_back(std::move(list));
        return *lists.back();
    }

    /// The scene's quest handler over `list` (it restores the stored current quest when built).
    QuestHandler& Handler(QuestList& list) {
        auto& o = engine->CreateObject("Quests", nullptr, false);
        auto& handler = o.AddComponent<QuestHandler>();
        SetField(handler, "_questList", &list);
        engine->FinishBuild(o);
        return handler;
    }

    /// A scene change: the scene's objects go and the handler of the next scene is built.
    QuestHandler& NextScene(QuestList& list) {
        engine->DestroyAllExceptKept();
        return Handler(list);
    }

    CrystalData* CrystalKind() {
        kinds.push_back(std::make_unique<CrystalData>());
        kinds.back()->SetParameters(1, 1, 5, 5);
        return kinds.back().get();
    }

    void BreakCrystal(CrystalData* kind) {
        auto& o = engine->CreateObject("Crystal", nullptr, false);
        auto& crystal = o.AddComponent<Crystal>();
        SetField(crystal, "_data", kind);
        engine->FinishBuild(o);
        crystal.ChangeDurability(-1000);
    }

    EnemyController& Foe(EnemyType type) {
        EnemySetup s;
        s.useRespawn = false;
        EnemyController& enemy = Enemy(s);
        SetField(enemy, "_type", type);
        return enemy;
    }

    void KillEnemy(EnemyType type) { Foe(type).TakeDamage(1e6f); }

    /// Starts a bonus of `type` (speed or income), as a pick-up would.
    void UseBonus(BonusType type) {
        auto& o = engine->CreateObject("Bonus", nullptr, false);
        BonusBase* bonus = nullptr;
        if (type == BonusType::Income)
            bonus = &o.AddComponent<BonusIncome>();
        else
            bonus = &o.AddComponent<BonusSpeed>();
        SetField(*bonus, "_duration", 30.0f);
        engine->FinishBuild(o);
        bonus->Activate();
        engine->DestroyImmediate(o);
    }

    /// An upgrade with `levels` levels of price 0, stored at `level`.
    Upgrade& FreeUpgrade(const std::string& id, int level, int levels = 12) {
        auto u = std::make_unique<UpgradeParameterI>();
        SetField(*u, "_id", id);
        store->SetInt("UpgradeLevel" + id, level);
        std::vector<UpgradeParameter> params;
        for (int i = 1; i <= levels; ++i)
            params.emplace_back(std::to_string(i), 0);
        u->Initialize(*store, params);
        upgrades.push_back(std::move(u));
        return *upgrades.back();
    }

    void SpendTicket() { Tickets::SetValue(Tickets::Value() - 1); }
    void GainTicket() { Tickets::SetValue(Tickets::Value() + 1); }

    std::vector<std::unique_ptr<QuestBase>> quests;
    std::vector<std::unique_ptr<QuestList>> lists;
    std::vector<std::unique_ptr<CrystalData>> kinds;
    std::vector<std::unique_ptr<Upgrade>> upgrades;
};

} // namespace game::testing
