/*
 * Picks a scene's running settings component and ties its authored fields to members. The skybox
 * field must be set before OnCreate, which reads it once.
 */
#include "platform/render/RenderSettings.h"

#include "platform/core/Engine.h"

namespace platform {

RenderSettings* RenderSettings::Find(const Engine& engine) {
    for (RenderSettings* s : engine.FindObjectsOfType<RenderSettings>())
        if (s->IsRunning()) return s;
    return nullptr;
}

void RenderSettings::OnCreate() {
    // Without an authored skybox the pointer is null and _sky keeps its default look.
    if (_skyboxAsset) _sky.CopyLookFrom(*_skyboxAsset);
}

void RenderSettings::Bind(FieldBuilder<RenderSettings>& b) {
    b.Field("ambientColor", &RenderSettings::_ambientColor);
    b.Field("fog", &RenderSettings::_fog);
    b.Field("fogColor", &RenderSettings::_fogColor);
    b.Field("fogStartDistance", &RenderSettings::_fogStartDistance);
    b.Field("fogEndDistance", &RenderSettings::_fogEndDistance);
    b.Field("skybox", &RenderSettings::_skyboxAsset);
}

} // namespace platform
