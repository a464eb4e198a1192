// IndicatorFullSpace: shows its sign while the ship's hold is full.
#pragma once

#include "platform/content/FieldBuilder.h"
#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"

namespace game {

class IndicatorFullSpace : public platform::Component {
public:
    static void Bind(platform::FieldBuilder<IndicatorFullSpace>& b) {
        b.Field("_indicator", &IndicatorFullSpace::_indicator);
    }

    void OnUpdate() override;

private:
    platform::ObjectRef<platform::SceneObject> _indicator;
};

} // namespace game
