/*
 * Tracks one upgrade's level, looks up its values and prices, and carries out purchases. Levels
 * count from 1 while _parameters counts from 0, so level L has its value at index L - 1, and index
 * L holds the next value and price. Initialize supplies both the table and the store, and must run
 * before a level can be saved. Buy takes payment, raises and saves the level, raises OnBought and
 * then sends the reports.
 */
#include "economy/Upgrade.h"

#include "economy/CSVUtility.h"
#include "economy/Currency.h"
#include "platform/store/KeyValueStore.h"
#include "services/Analytics.h"
#include "services/AnalyticsContext.h"
#include "services/Publisher.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace game {

namespace {

// Gives TextAt something with static lifetime to return by reference when there are no parameters.
const std::string NoText;

std::string Visual(const std::string& text, float multiplier) {
    const float v = CSVUtility::ParseFloat(text) * multiplier;
    // A fraction below 0.1 is dropped: 2.05 shows as "2" and 2.5 as "2.5".
    std::string shown =
        std::fabs(v - std::trunc(v)) < 0.1f ? fmt::format("{:.0f}", v) : fmt::format("{:.1f}", v);
    // A small negative such as -0.04 formats as "-0".
    if (shown == "-0") shown = "0";
    return shown;
}

} // namespace

bool Upgrade::Available() const {
    // The world controller publishes the current world's number there; without one (a scene
    // without worlds) every level is available.
    const std::optional<int> world = AnalyticsContext::WorldNumber();
    if (!world) return true;
    // With _unlockGalaxy 3 and _maxLevelInCurrentGalaxy 5, world 2 allows buying at level 4 but
    // not at level 5; world 3 lifts that limit.
    return *world >= _unlockGalaxy || _level < _maxLevelInCurrentGalaxy;
}

const std::string& Upgrade::TextAt(int index) const {
    if (_parameters.empty()) return NoText;
    const int last = static_cast<int>(_parameters.size()) - 1;
    // Clamping makes an index past either end answer with the nearest row, so at the last level
    // NextValue repeats Value. The reference points into _parameters and dies when Initialize
    // replaces them.
    return _parameters[std::clamp(index, 0, last)].Value();
}

int Upgrade::StandardPrice() const {
    if (_parameters.empty()) return 0;
    const int last = static_cast<int>(_parameters.size()) - 1;
    // At level 3 this is entry 3, the step to level 4; from the last level on, the final entry's
    // price is repeated.
    return _parameters[std::clamp(std::min(_level, last), 0, last)].Price();
}

const std::string& Upgrade::Value() const {
    return TextAt(_level - 1);
}

const std::string& Upgrade::NextValue() const {
    return TextAt(_level);
}

std::string Upgrade::VisualValue() const {
    return Visual(Value(), _visualValueMultiplier);
}

std::string Upgrade::VisualNextValue() const {
    return Visual(NextValue(), _visualValueMultiplier);
}

bool Upgrade::EnoughCurrency() const {
    return Currency::Value() >= Price();
}

int Upgrade::GetTotalPrice(int level) const {
    const int upTo = std::min(level, static_cast<int>(_parameters.size()));
    long long total = 0;
    // Entry 0 is left out because level 1 is the starting level: reaching level 4 sums entries 1,
    // 2 and 3. A level beyond the table sums up to its end.
    for (int i = 1; i < upTo; ++i)
        total += _parameters[i].Price();
    return static_cast<int>(std::clamp<long long>(total, INT32_MIN, INT32_MAX));
}

void Upgrade::Initialize(platform::KeyValueStore& store, std::vector<UpgradeParameter> parameters) {
    _store.Set(&store);
    _level = store.GetInt(StoreKey(), 1);
    _parameters = std::move(parameters);
}

void Upgrade::SaveLevel() const {
    platform::StoreOr(_store.Get(), "an upgrade never restored").SetInt(StoreKey(), _level);
}

std::optional<std::string> Upgrade::CheckValueText(const std::string&) const {
    return std::nullopt;
}

void Upgrade::Buy(bool free) {
    if (_level >= MaxLevel()) return;
    if (!free && !EnoughCurrency()) return;

    // Reports need world and level numbers; scenes without those controllers report nothing.
    if (!free) {
        const int price = Price();
        // A decrease, so neither multiplier nor lifetime total is involved. It raises
        // Currency::OnChanged at once, while _level is still the old one.
        Currency::SetValue(Currency::Value() - price);
        if (const auto numbers = AnalyticsContext::Current()) {
            Analytics::NewResourceEvent(ResourceFlowType::Sink, "Currency",
                                        static_cast<float>(price),
                                        "Upgrade:Level_" + std::to_string(numbers->level), _id);
            Analytics::NewDesignEvent(*AnalyticsContext::Path("Currency_Upgrade"),
                                      static_cast<float>(price));
            Analytics::NewAppEvent("Currency_Spent_Upgrade",
                                   *AnalyticsContext::Parameters({Parameter("Amount", price)}));
        }
    }

    ++_level;
    // Saved before OnBought, so its handlers see a level that is already stored.
    SaveLevel();
    OnBought.Raise();

    if (AnalyticsContext::Current()) {
        Analytics::NewDesignEvent(*AnalyticsContext::Path("Upgrade", _id));
        Analytics::NewAppEvent("Upgrade",
                               *AnalyticsContext::Parameters({Parameter("Upgrade", _id)}));
    }
    // The publisher's counters count only in scenes with levels (a level controller is bound).
    const bool hasLevelController = AnalyticsContext::LevelNumber.IsBound();
    if (_useEvent && hasLevelController) Publisher::AddCustomEvent(_eventIndex, 1);
    // Independent of the check above: a free purchase with both flags set adds to both counters.
    if (free && _useEventAds && hasLevelController) {
        Publisher::AddCustomEvent(_eventIndexAds, 1);
        if (AnalyticsContext::Current()) {
            Analytics::NewDesignEvent(*AnalyticsContext::Path("Upgrade_Ads", _id));
            Analytics::NewAppEvent("Upgrade_Ads",
                                   *AnalyticsContext::Parameters({Parameter("Upgrade", _id)}));
        }
    }
}

// Moves the level without payment, OnBought or reports; keeping it in range is up to the caller,
// as in DecreaseLevel.
void Upgrade::IncreaseLevel() {
    ++_level;
    SaveLevel();
}

void Upgrade::DecreaseLevel() {
    --_level;
    SaveLevel();
}

} // namespace game
