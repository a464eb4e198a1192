// RenderSettings: the scene-wide look (ambient light, linear fog, sky). One per scene; game code
// finds it with RenderSettings::Find(engine). The sky is the scene's own SkyMaterial instance,
// copied from the authored asset when created, so property writes never touch the asset.
#pragma once

#include "platform/content/FieldBuilder.h"
#include "platform/core/Component.h"
#include "platform/render/SkyMaterial.h"

namespace platform {

class RenderSettings : public Component {
public:
    /// The first running RenderSettings of the engine's scene, or null (a cached type search,
    /// cheap enough for every frame).
    static RenderSettings* Find(const Engine& engine);

    Color AmbientColor() const { return _ambientColor; }
    void SetAmbientColor(const Color& c) { _ambientColor = c; }
    bool FogEnabled() const { return _fog; }
    void SetFogEnabled(bool on) { _fog = on; }
    Color FogColor() const { return _fogColor; }
    void SetFogColor(const Color& c) { _fogColor = c; }
    /// World units from the camera where fog begins; fully fogged at FogEndDistance.
    float FogStartDistance() const { return _fogStartDistance; }
    void SetFogStartDistance(float d) { _fogStartDistance = d; }
    float FogEndDistance() const { return _fogEndDistance; }
    void SetFogEndDistance(float d) { _fogEndDistance = d; }
    /// The scene's sky instance (valid for the component's lifetime).
    SkyMaterial& Skybox() { return _sky; }
    const SkyMaterial& Skybox() const { return _sky; }
    /// Replaces the scene's sky look by a copy of `material`.
    void SetSkybox(const SkyMaterial& material) { _sky.CopyLookFrom(material); }

    void OnCreate() override;
    static void Bind(FieldBuilder<RenderSettings>& b);

private:
    Color _ambientColor{0.22f, 0.24f, 0.32f, 1};
    bool _fog = true;
    Color _fogColor{0.10f, 0.09f, 0.20f, 1};
    float _fogStartDistance = 40;        // world units
    float _fogEndDistance = 160;         // world units
    SkyMaterial* _skyboxAsset = nullptr; // authored look; copied into _sky
    SkyMaterial _sky;
};

} // namespace platform
