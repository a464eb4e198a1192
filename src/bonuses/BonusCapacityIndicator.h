// BonusCapacityIndicator: the cargo bar's look during the capacity bonus. While the bonus runs
// the bar is as much wider as the hold is bigger (its width times the bonus's multiplier) and
// its indicators take `_colorBonus` (each keeping its own alpha); when the bonus stops the bar
// gets its own width and colours back. A bonus already running when the bar first runs (a run
// restored at start) is shown at once.
#pragma once

#include "platform/content/FieldBuilder.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/ObjectRef.h"
#include "platform/math/Types.h"

#include <vector>

namespace platform {
class Image;
class RectTransform;
} // namespace platform

namespace game {

class BonusCapacityIndicator : public platform::Component {
public:
    static void Bind(platform::FieldBuilder<BonusCapacityIndicator>& b);

    void OnStart() override;
    void OnDestroy() override;

private:
    void BonusActivated();
    void BonusStopped();

    platform::Color _colorBonus{1, 0.8f, 0.2f, 1};
    std::vector<platform::ObjectRef<platform::Image>> _indicators;

    platform::ObjectRef<platform::RectTransform> _rectTransform;
    float _initialWidth = 0;
    std::vector<platform::Color> _initialColors;
    platform::Subscription _activated;
    platform::Subscription _stopped;
};

} // namespace game
