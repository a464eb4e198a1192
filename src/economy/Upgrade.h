// Upgrade: one improvable quantity of the game (ship speed, mining radius, ...) as a data asset.
// Its levels come from the upgrade table (UpgradesCSVConverter hands them to Initialize); level 1
// is owned from the start and levels 2 ... N are bought with Buy. The current level is stored
// under "UpgradeLevel" + id, in the store it was restored from. The concrete kinds read the level's
// value text as a number; the shop shows VisualValue/VisualNextValue and Price, and other parts
// react to OnBought.
#pragma once

#include "economy/UpgradeParameter.h"
#include "platform/content/Asset.h"
#include "platform/content/FieldBuilder.h"
#include "platform/content/FieldRules.h"
#include "platform/core/Event.h"
#include "platform/core/ObjectRef.h"

#include <optional>
#include <string>
#include <vector>

namespace platform {
class KeyValueStore;
}

namespace game {

class Upgrade : public platform::Asset {
public:
    static void Bind(platform::FieldBuilder<Upgrade>& b) {
        b.Field("_id", &Upgrade::_id)
            .Field("_gameName", &Upgrade::_gameName)
            .Field("_description", &Upgrade::_description)
            .Field("_icon", &Upgrade::_icon)
            .Field("_maxLevelInCurrentGalaxy", &Upgrade::_maxLevelInCurrentGalaxy,
                   platform::FieldRules::AtLeast(0))
            .Field("_unlockGalaxy", &Upgrade::_unlockGalaxy)
            .Field("_visualValueMultiplier", &Upgrade::_visualValueMultiplier)
            .Field("_useEvent", &Upgrade::_useEvent)
            .Field("_eventIndex", &Upgrade::_eventIndex)
            .Field("_useEventAds", &Upgrade::_useEventAds)
            .Field("_eventIndexAds", &Upgrade::_eventIndexAds);
    }

    const std::string& Id() const { return _id; }
    const std::string& GameName() const { return _gameName; }
    const std::string& Description() const { return _description; }
    const std::string& Icon() const { return _icon; } ///< sprite name, e.g. "glyph:⚡"
    int UnlockGalaxy() const { return _unlockGalaxy; }
    float VisualValueMultiplier() const { return _visualValueMultiplier; }
    int Level() const { return _level; }
    const std::vector<UpgradeParameter>& Parameters() const { return _parameters; }

    /// Price of the next level (at the highest level the last price again); 0 without levels.
    virtual int Price() const = 0;
    /// Number of levels.
    virtual int MaxLevel() const = 0;
    /// Whether the next level may be bought in the current galaxy.
    virtual bool Available() const;

    /// Value text of the current level ("" without levels).
    const std::string& Value() const;
    /// Value text of the next level (the current one's at the highest level).
    const std::string& NextValue() const;
    /// Value and next value as shown: times the visual multiplier, no decimals when the
    /// fraction is below 0.1, else exactly one ("2", "2.5", "3.0").
    std::string VisualValue() const;
    std::string VisualNextValue() const;

    bool EnoughCurrency() const;
    bool IsMaxLevelReached() const { return _level >= MaxLevel(); }
    bool IsValid() const { return !_parameters.empty(); }
    /// Currency spent to get from level 1 to `level`.
    int GetTotalPrice(int level) const;

    /// Restores the level from `store` (default 1), then takes the levels; later level changes
    /// are stored there until that store goes.
    void Initialize(platform::KeyValueStore& store, std::vector<UpgradeParameter> parameters);
    /// Checks a level's value text when the table is loaded; returns what is wrong, if anything.
    /// Any text suits the base; the numeric kinds require their number type.
    virtual std::optional<std::string> CheckValueText(const std::string& text) const;

    /// Buys the next level: charges Price unless `free`, stores the level, raises OnBought and
    /// reports the purchase. Does nothing at the highest level or without enough currency.
    void Buy(bool free = false);
    /// Development buttons: one level up or down, stored, without checks or events.
    void IncreaseLevel();
    void DecreaseLevel();

    /// Raised after every purchase.
    platform::Event<Upgrade> OnBought;

protected:
    /// Price and MaxLevel as the float, int and ship kinds share them.
    int StandardPrice() const;
    int StandardMaxLevel() const { return static_cast<int>(_parameters.size()); }
    /// Text of parameter `index`, clamped into the level list; "" without levels.
    const std::string& TextAt(int index) const;
    std::string StoreKey() const { return "UpgradeLevel" + _id; }
    /// Stores the current level where it was restored from.
    void SaveLevel() const;

    std::string _id;
    std::string _gameName;
    std::string _description;
    std::string _icon;
    int _maxLevelInCurrentGalaxy = 1;
    int _unlockGalaxy = 1;
    float _visualValueMultiplier = 1;
    bool _useEvent = false;
    int _eventIndex = 0;
    bool _useEventAds = false;
    int _eventIndexAds = 0;
    std::vector<UpgradeParameter> _parameters;
    int _level = 1;
    platform::ObjectRef<platform::KeyValueStore> _store; // run time: where the level is kept
};

} // namespace game
