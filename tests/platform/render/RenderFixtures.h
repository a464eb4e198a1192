// Small scenes for the render tests, built in code: a camera, a light, the scene's render
// settings and primitive meshes.
#pragma once

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"

#include <string>

namespace rendertest {

using namespace platform;

/// A camera at `position` looking at `target`.
inline Camera& AddCamera(Engine& engine, Vec3 position, Vec3 target, float fov = 60) {
    SceneObject& o = engine.CreateObject("Camera");
    o.GetTransform().SetPosition(position);
    o.GetTransform().LookAt(target);
    Camera& c = o.AddComponent<Camera>();
    c.SetFieldOfView(fov);
    return c;
}

/// A sun shining along `direction`.
inline Light& AddLight(Engine& engine, Vec3 direction, Color color = {1, 1, 1, 1}) {
    SceneObject& o = engine.CreateObject("Sun");
    o.GetTransform().SetRotation(math::LookRotation(direction));
    Light& l = o.AddComponent<Light>();
    l.SetColor(color);
    return l;
}

inline MeshRenderer& AddMesh(Engine& engine, MeshKind kind, Vec3 position, Color color,
                             Vec3 scale = {1, 1, 1}, const std::string& name = "Mesh") {
    SceneObject& o = engine.CreateObject(name);
    o.GetTransform().SetPosition(position);
    o.GetTransform().SetLocalScale(scale);
    MeshRenderer& m = o.AddComponent<MeshRenderer>();
    m.SetKind(kind);
    m.GetMaterial().color = color;
    return m;
}

inline RenderSettings& AddRenderSettings(Engine& engine) {
    return engine.CreateObject("RenderSettings").AddComponent<RenderSettings>();
}

} // namespace rendertest
