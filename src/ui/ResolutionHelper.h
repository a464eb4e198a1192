// ResolutionHelper: once per run, asks the device for full screen at `_multiplier` of the
// current screen size (truncated to whole pixels); helpers in later scenes change nothing.
#pragma once

#include "platform/content/FieldBuilder.h"
#include "platform/core/Component.h"

namespace game {

class ResolutionHelper : public platform::Component {
public:
    static void Bind(platform::FieldBuilder<ResolutionHelper>& b) {
        b.Field("_multiplier", &ResolutionHelper::_multiplier);
    }

    void OnCreate() override;

private:
    static bool _initialized;
    static const bool _registered;
    float _multiplier = 0.5f; // share of the current width and height
};

} // namespace game
