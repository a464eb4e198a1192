// DisableObject: makes a second object follow this component's running state: when it is enabled
// the other object is activated, when it is disabled (its own object switched off included) the
// other object is deactivated. Without an object set it does nothing.
#pragma once

#include "platform/content/FieldBuilder.h"
#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"

namespace game {

class DisableObject : public platform::Component {
public:
    static void Bind(platform::FieldBuilder<DisableObject>& b) {
        b.Field("_object", &DisableObject::_object);
    }

    void OnEnable() override;
    void OnDisable() override;

private:
    platform::ObjectRef<platform::SceneObject> _object; // optional
};

} // namespace game
