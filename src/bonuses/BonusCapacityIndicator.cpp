/*
 * Restyles the cargo bar by listening to the capacity bonus. OnStart records the bar's own width
 * and colours before it subscribes, because both handlers work from those records. Activation
 * widens and tints the bar, the stop event writes the records back, and OnDestroy ends both
 * subscriptions.
 */
#include "bonuses/BonusCapacityIndicator.h"

#include "bonuses/BonusCapacity.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace game {

void BonusCapacityIndicator::Bind(platform::FieldBuilder<BonusCapacityIndicator>& b) {
    b.Field("_colorBonus", &BonusCapacityIndicator::_colorBonus)
        .Field("_indicators", &BonusCapacityIndicator::_indicators);
}

void BonusCapacityIndicator::OnStart() {
    _rectTransform = GetComponent<platform::RectTransform>();
    if (platform::RectTransform* rect = _rectTransform.Get()) _initialWidth = rect->Size().x;
    _initialColors.clear();
    // An empty entry still gets a placeholder colour, so that index i means the same indicator in
    // both lists when BonusStopped pairs them.
    for (auto& indicator : _indicators)
        _initialColors.push_back(indicator ? indicator->GetColor() : platform::Color{1, 1, 1, 1});
    if (BonusCapacity* bonus = BonusCapacity::Instance()) {
        _activated = bonus->Activated.Subscribe([this] { BonusActivated(); });
        _stopped = bonus->Stopped.Subscribe([this] { BonusStopped(); });
        // A run restored before this bar first ran has already raised its activation.
        if (bonus->Active()) BonusActivated();
    }
}

void BonusCapacityIndicator::OnDestroy() {
    _activated.Reset();
    _stopped.Reset();
}

void BonusCapacityIndicator::BonusActivated() {
    BonusCapacity* bonus = BonusCapacity::Instance();
    if (!bonus) return;
    // Scaling starts from the recorded width, not the current one, so a second activation during a
    // run does not compound: 200 at multiplier 2 gives 400 both times.
    if (platform::RectTransform* rect = _rectTransform.Get())
        rect->SetSizeWithCurrentAnchors(platform::RectAxis::Horizontal,
                                        _initialWidth * bonus->CapacityMultiplier());
    for (auto& indicator : _indicators) {
        if (!indicator) continue;
        platform::Color c = _colorBonus;
        c.a = indicator->GetColor().a;
        indicator->SetColor(c);
    }
}

void BonusCapacityIndicator::BonusStopped() {
    if (platform::RectTransform* rect = _rectTransform.Get())
        rect->SetSizeWithCurrentAnchors(platform::RectAxis::Horizontal, _initialWidth);
    for (size_t i = 0; i < _indicators.size() && i < _initialColors.size(); ++i)
        if (platform::Image* indicator = _indicators[i].Get())
            indicator->SetColor(_initialColors[i]);
}

} // namespace game
