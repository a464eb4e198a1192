#include "platform/render/RenderSettings.h"

#include "platform/core/Engine.h"

#include <vector>

namespace platform {

namespace {

// Enabled instances in enable order; an instance leaves the list when disabled or destroyed
// (destruction disables first), so the list never holds a dead pointer.
std::vector<RenderSettings*>& EnabledSettings() {
    static std::vector<RenderSettings*> list;
    return list;
}

} // namespace

RenderSettings* RenderSettings::Find(const Engine& engine) {
    for (RenderSettings* s : EnabledSettings())
        if (&s->GetEngine() == &engine && s->IsRunning()) return s;
    return nullptr;
}

void RenderSettings::OnEnable() {
    EnabledSettings().push_back(this);
}

void RenderSettings::OnDisable() {
    std::erase(EnabledSettings(), this);
}

void RenderSettings::OnCreate() {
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
