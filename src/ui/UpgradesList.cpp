/*
 * Keeps one shop row per upgrade and puts the rows in display order. GenerateSlots first lets
 * ReuseSlots refresh the existing rows and builds new ones only when they no longer match; both
 * paths end in Sort. Sort rewrites both _slots and the order of the row objects under their
 * parent, so _slots follows _upgrades only until Sort has run. Purchases reach Sort through the
 * subscriptions held from OnCreate to OnDestroy.
 */
#include "ui/UpgradesList.h"

#include "economy/Upgrade.h"
#include "feedback/FeedbackButtonClick.h"
#include "feedback/FeedbackSingleSO.h"
#include "platform/content/ObjectBuilder.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "ui/UpgradeSlot.h"

#include <algorithm>

namespace game {

void UpgradesList::Bind(platform::FieldBuilder<UpgradesList>& b) {
    b.Field("_upgrades", &UpgradesList::_upgrades)
        .Field("_slotPrefab", &UpgradesList::_slotPrefab)
        .Field("_content", &UpgradesList::_content)
        .Field("_layoutGroup", &UpgradesList::_layoutGroup)
        .Field("_overrideFeedbacks", &UpgradesList::_overrideFeedbacks);
}

void UpgradesList::OnCreate() {
    // Empty entries are skipped. An upgrade listed twice is subscribed twice, and the second Sort
    // gives the same order again.
    for (Upgrade* u : _upgrades)
        if (u) _bought.push_back(u->OnBought.Subscribe([this] { OnUpgradeBought(); }));
}

void UpgradesList::OnDestroy() {
    // The callbacks capture this, so they are given up before the component goes.
    _bought.clear();
}

std::vector<UpgradeSlot*> UpgradesList::Slots() const {
    std::vector<UpgradeSlot*> out;
    // Rows whose object no longer exists are left out, so the result can be shorter than _slots.
    for (const auto& s : _slots)
        if (UpgradeSlot* slot = s.Get()) out.push_back(slot);
    return out;
}

bool UpgradesList::ReuseSlots() {
    // Matching works on copies, so a false return leaves _slots whole for GenerateSlots to tear
    // down.
    std::vector<platform::ObjectRef<UpgradeSlot>> left = _slots, rows;
    for (Upgrade* u : _upgrades) {
        auto it = std::find_if(left.begin(), left.end(),
                               [&](const auto& ref) { return ref && ref->GetUpgrade() == u; });
        // A null entry never matches, so a list holding one is built anew at each call.
        if (!u || it == left.end()) return false;
        rows.push_back(*it);
        // A matched row is used up, so an upgrade listed twice needs two rows.
        left.erase(it);
    }
    // What remains is a row that is gone or whose upgrade has no place left in the list; either
    // calls for a rebuild.
    if (!left.empty()) return false;
    // In list order first, as freshly built rows stand, so Sort orders them the same way.
    _slots = std::move(rows);
    for (const auto& ref : _slots) {
        platform::Transform& t = ref->GetTransform();
        if (t.Parent()) t.SetSiblingIndex(static_cast<int>(t.Parent()->ChildCount()) - 1);
        ref->SetData(ref->GetUpgrade());
    }
    Sort();
    return true;
}

void UpgradesList::GenerateSlots() {
    // The check for empty matters with no upgrades: ReuseSlots would report a match and the
    // content would never be sized. Reused rows keep their number and click feedback, so both
    // steps below can be skipped.
    if (!_slots.empty() && ReuseSlots()) return;
    platform::Engine& engine = GetEngine();
    for (const auto& ref : _slots) {
        UpgradeSlot* slot = ref.Get();
        if (!slot) continue;
        // The row object lives on until the end of the frame, so it must stop listening now or a
        // purchase could still refresh it.
        slot->Destroy();
        // Switched off at once so the layout never shows old and new rows together; the
        // object itself goes at the end of the frame.
        slot->Object().SetActive(false);
        engine.Destroy(slot->Object());
    }
    _slots.clear();

    platform::RectTransform* content = _content.Get();
    // By now the old rows are gone, so without a template or content the list stays empty.
    if (!_slotPrefab || !content) return;

    for (Upgrade* u : _upgrades) {
        platform::SceneObject* row =
            platform::Instantiate(engine, *_slotPrefab, content->GetTransform().Position(),
                                  content->GetTransform().Rotation(), &content->Object());
        if (!row) continue;
        auto* slot = row->GetComponent<UpgradeSlot>();
        if (!slot) {
            engine.Destroy(*row);
            continue;
        }
        slot->SetData(u);
        _slots.emplace_back(slot);
    }

    // Rows are copies of one template, so the first row's height is the template's.
    const auto n = static_cast<float>(_slots.size());
    float height = 0;
    if (!_slots.empty()) {
        auto* rect = _slots.front()->GetComponent<platform::RectTransform>();
        const float h = rect ? rect->Size().y : 0;
        const float s = _layoutGroup ? _layoutGroup->Spacing() : 0;
        // There is one gap fewer than rows: 4 rows of height 100 with spacing 10 need 400 + 30 =
        // 430. The check for empty keeps zero rows from giving a negative gap.
        height = h * n + s * (n - 1);
    }
    if (platform::VerticalLayoutGroup* layout = _layoutGroup.Get())
        height += layout->Padding().top + layout->Padding().bottom;
    content->SetSizeWithCurrentAnchors(platform::RectAxis::Vertical, height);

    // Must come before Sort, while rows still stand in build order, because overrides are matched
    // by index. Rows beyond the shorter list keep the template's feedback.
    const size_t overrides = std::min(_slots.size(), _overrideFeedbacks.size());
    for (size_t i = 0; i < overrides; ++i) {
        FeedbackSingleSO* feedback = _overrideFeedbacks[i];
        UpgradeSlot* slot = _slots[i].Get();
        if (!feedback || !slot || !slot->ButtonBuy()) continue;
        if (auto* click = slot->ButtonBuy()->GetComponent<FeedbackButtonClick>())
            click->SetFeedback(feedback);
    }

    Sort();
}

void UpgradesList::Sort() {
    struct Keyed {
        int key;
        platform::ObjectRef<UpgradeSlot> slot;
    };
    std::vector<Keyed> rows;
    for (const auto& ref : _slots) {
        UpgradeSlot* slot = ref.Get();
        if (!slot) continue;
        Upgrade* u = slot->GetUpgrade();
        const auto at = std::find(_upgrades.begin(), _upgrades.end(), u);
        // An upgrade missing from _upgrades gets the list's size as its key, one past the last
        // listed position.
        int key = static_cast<int>(at - _upgrades.begin());
        // With four upgrades and the second at its top level the keys are 0, 1001, 2, 3, so that
        // row goes last. The two groups stay apart while the list has fewer than 1000 upgrades.
        if (u && u->Level() >= u->MaxLevel()) key += MaxLevelSortOffset;
        rows.push_back({key, ref});
    }
    // Stable, so rows with equal keys, such as two for the same upgrade, do not swap places.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const Keyed& a, const Keyed& b) { return a.key < b.key; });

    _slots.clear();
    for (const Keyed& row : rows) {
        _slots.push_back(row.slot);
        platform::Transform& t = row.slot->GetTransform();
        // Each row in turn moves to the last place, which leaves the rows in sorted order after
        // any other children of the parent.
        if (t.Parent()) t.SetSiblingIndex(static_cast<int>(t.Parent()->ChildCount()) - 1);
    }
}

} // namespace game
