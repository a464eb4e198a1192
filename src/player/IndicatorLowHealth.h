// IndicatorLowHealth: a warning sign shown exactly while the ship's health is low.
#pragma once

#include "platform/content/FieldBuilder.h"
#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"

namespace game {

class IndicatorLowHealth : public platform::Component {
public:
    static void Bind(platform::FieldBuilder<IndicatorLowHealth>& b) {
        b.Field("_indicator", &IndicatorLowHealth::_indicator);
    }

    void OnUpdate() override;

private:
    platform::ObjectRef<platform::SceneObject> _indicator;
};

} // namespace game
