/*
 * Turns the static destruction events of ships and turrets into payouts and batches the sums for
 * analytics. Each event draws an amount and hands it to AddCurrency, which shows the text, credits
 * the wallet, adds to the per-level map and then raises OnPaid. The map sits in one function-local
 * static shared by all payers, so it survives a payer being switched off, and AddEvents empties it
 * after reporting.
 */
#include "combat/EnemyCurrency.h"

#include "combat/EnemyController.h"
#include "combat/Turret.h"
#include "combat/TurretHealth.h"
#include "economy/Currency.h"
#include "platform/content/ObjectBuilder.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/StaticState.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/ui/Text.h"
#include "services/Analytics.h"
#include "services/AnalyticsContext.h"

#include <cmath>
#include <fmt/format.h>
#include <vector>

namespace game {

namespace {

// The reset callback captures this, so the object must keep its address; the local static in
// GetTotals gives it one.
struct Totals {
    std::map<int, int> byLevel;
    Totals() {
        platform::StaticState::Register([this] { byLevel.clear(); });
    }
};

Totals& GetTotals() {
    static Totals totals;
    return totals;
}

} // namespace

platform::StaticEvent<EnemyCurrency, int> EnemyCurrency::OnPaid;

// Bounds 5 and 8 pay 5, 6 or 7; to pay 8 as well, max has to be 9.
int EnemyCurrency::DrawAmount(platform::Random& random, int min, int max) {
    return random.Range(min, max); // Range(int) excludes max and gives min for equal bounds
}

// Only an exactly whole value loses its decimal: 2 gives " (X2)", while 2.04 gives " (X2.0)".
std::string EnemyCurrency::MultiplierText(float multiplier) {
    if (multiplier != std::floor(multiplier)) return fmt::format(" (X{:.1f})", multiplier);
    return fmt::format(" (X{})", static_cast<int>(multiplier));
}

const std::map<int, int>& EnemyCurrency::AnalyticCurrency() {
    return GetTotals().byLevel;
}

void EnemyCurrency::OnEnable() {
    // Only a running payer listens: each world template carries its own, and the worlds left
    // behind by a teleport are switched off, not destroyed, so listening from creation to
    // destruction would pay each kill once per world visited.
    _enemyDestroyed = EnemyController::OnDestroyedStatic.Subscribe([this](EnemyController& ship) {
        AddCurrency(ship.GetTransform(),
                    DrawAmount(GetRandom(), ship.MinCurrency(), ship.MaxCurrency()));
    });
    _turretDestroyed = TurretHealth::OnDestroyedStatic.Subscribe([this](TurretHealth& turret) {
        const Turret* gun = turret.GetComponent<Turret>();
        if (!gun) return; // a health without its gun has no bounds to pay from
        AddCurrency(turret.GetTransform(),
                    DrawAmount(GetRandom(), gun->MinCurrency(), gun->MaxCurrency()));
    });
}

// Both handlers capture this, so they must be dropped here and taken again by the next OnEnable.
void EnemyCurrency::OnDisable() {
    _enemyDestroyed.Reset();
    _turretDestroyed.Reset();
}

void EnemyCurrency::OnApplicationPause(bool paused) {
    if (paused) AddEvents();
}

void EnemyCurrency::OnApplicationQuit() {
    AddEvents();
}

// The wallet call, the level total and OnPaid all get the same unscaled amount; in this class only
// the text applies the multiplier.
void EnemyCurrency::AddCurrency(const platform::Transform& target, int amount) {
    ShowText(target.Position(), amount);
    Currency::Add(amount); // a kill near the cap fills the wallet instead of wrapping it
    // Without a level number the kill is still paid but enters no total.
    if (std::optional<int> level = AnalyticsContext::LevelNumber())
        GetTotals().byLevel[*level] += amount;
    OnPaid.Raise(amount);
}

void EnemyCurrency::ShowText(const platform::Vec3& position, int amount) {
    if (!_text) return;
    platform::Engine& engine = GetEngine();
    platform::SceneObject* text =
        platform::Instantiate(engine, *_text, position, platform::Quat{1, 0, 0, 0});
    if (!text) return;
    // The removal is scheduled before the labels are looked up, so a template with no labels is
    // cleaned up too.
    engine.Destroy(*text, TextLifetime);
    std::vector<platform::Text*> labels;
    text->GetComponentsInChildren(labels, true);
    const float multiplier = Currency::IncomeMultiplier();
    // The first label found carries the amount and the second the multiplier, so their order in
    // the template matters.
    if (multiplier > 1 && labels.size() > 1) {
        labels[1]->Object().SetActive(true);
        labels[1]->SetText(MultiplierText(multiplier));
        labels[0]->SetColor(_textColorMultiplier);
        labels[1]->SetColor(_textColorMultiplier);
    }
    if (!labels.empty()) {
        // An amount of 30 under a multiplier of 1.5 reads as 45, though AddCurrency passes 30 to
        // the wallet.
        const int shown = platform::math::RoundToInt(multiplier * static_cast<float>(amount));
        labels[0]->SetText(Currency::ConvertAmount("+", shown));
    }
}

void EnemyCurrency::AddEvents() {
    auto& totals = GetTotals().byLevel;
    const std::optional<int> world = AnalyticsContext::WorldNumber();
    for (const auto& [level, amount] : totals) {
        if (amount <= 0) continue;
        const std::string l = std::to_string(level);
        Analytics::NewResourceEvent(ResourceFlowType::Source, "Currency",
                                    static_cast<float>(amount), "Enemy:Level_" + l,
                                    "EnemyCurrency");
        // The resource event needs no world, so it has already gone out; only the two events that
        // name the world are skipped.
        if (!world) continue;
        const std::string w = std::to_string(*world);
        Analytics::NewDesignEvent("Currency_Enemy:World_" + w + ":Level_" + l,
                                  static_cast<float>(amount));
        Analytics::NewAppEvent(
            "Currency_Received_Enemy",
            {Parameter("Amount", amount), Parameter("World", *world), Parameter("Level", level)});
    }
    // A pause followed by a quit calls this twice; the second call finds an empty map and reports
    // nothing again.
    totals.clear();
}

} // namespace game
