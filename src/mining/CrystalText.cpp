#include "mining/CrystalText.h"

#include "mining/Crystal.h"

#include "platform/content/ObjectBuilder.h"
#include "platform/core/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {

void CrystalText::Instantiate() {
    if (!_text) return;
    platform::SceneObject* label = platform::Instantiate(
        GetEngine(), *_text, GetTransform().Position(), platform::Quat{1, 0, 0, 0});
    if (!label) return;
    // A crystal broken by a ship's rig went into that ship's hold: the pop-up rides over the
    // ship instead of staying behind where the crystal was while the ship flies on.
    if (const Crystal* crystal = GetComponentInParent<Crystal>())
        if (platform::SceneObject* holder = crystal->Collector()) {
            label->GetTransform().SetPosition(holder->GetTransform().Position());
            label->SetParent(holder, true);
        }
    _label.Set(label);
    GetEngine().Destroy(*label, LabelLifetime);
    if (auto* t = label->GetComponentInChildren<platform::Text>(true)) t->SetText("Collected");
    if (auto* image = label->GetComponentInChildren<platform::Image>(true))
        image->SetSprite(_sprite);
}

void CrystalText::SetAmount(int amount) {
    SetAmounts(amount, amount);
}

void CrystalText::SetAmounts(int minAmount, int maxAmount) {
    _minAmount = minAmount;
    _maxAmount = maxAmount;
    Refresh();
}

void CrystalText::Refresh() {
    platform::SceneObject* label = _label.Get();
    if (!label) return;
    if (auto* t = label->GetComponentInChildren<platform::Text>(true)) t->SetText("Collected");
}

} // namespace game
