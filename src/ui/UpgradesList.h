// UpgradesList: the list inside an upgrade shop's panel. GenerateSlots rebuilds one row per
// upgrade of `_upgrades` from `_slotPrefab` under `_content` (sized to hold them), gives rows
// their click-feedback overrides, and sorts them. Sort keeps the `_upgrades` order but moves
// every fully upgraded row below the rows that can still be upgraded; it runs again whenever any
// of the list's upgrades is bought.
#pragma once

#include "platform/content/FieldBuilder.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/ObjectRef.h"

#include <vector>

namespace platform {
class RectTransform;
class Template;
class VerticalLayoutGroup;
} // namespace platform

namespace game {

class FeedbackSingleSO;
class Upgrade;
class UpgradeSlot;

class UpgradesList : public platform::Component {
public:
    /// Added to a row's sort key once its upgrade is at its highest level.
    static constexpr int MaxLevelSortOffset = 1000;

    static void Bind(platform::FieldBuilder<UpgradesList>& b);

    /// Removes the rows and builds one per upgrade, then sorts them. The rows of an earlier
    /// call, one per upgrade of the list, are refreshed and sorted instead of built again (a
    /// shop opened again would otherwise build every row anew, about 1.5 ms).
    void GenerateSlots();
    /// Orders the rows: upgradable ones in `_upgrades` order, then the fully upgraded ones.
    void Sort();
    void OnUpgradeBought() { Sort(); }

    const std::vector<Upgrade*>& Upgrades() const { return _upgrades; }
    /// The rows in their shown order.
    std::vector<UpgradeSlot*> Slots() const;

    void OnCreate() override;
    void OnDestroy() override;

private:
    std::vector<Upgrade*> _upgrades;           // display order
    platform::Template* _slotPrefab = nullptr; // one row, with an UpgradeSlot
    platform::ObjectRef<platform::RectTransform> _content;
    platform::ObjectRef<platform::VerticalLayoutGroup> _layoutGroup;
    std::vector<FeedbackSingleSO*> _overrideFeedbacks; // per row in `_upgrades` order; null keeps

    /// The rows of the last GenerateSlots refreshed for the list, when they still match it.
    bool ReuseSlots();

    std::vector<platform::ObjectRef<UpgradeSlot>> _slots;
    std::vector<platform::Subscription> _bought;
};

} // namespace game
