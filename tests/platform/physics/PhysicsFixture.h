// A small scene builder for physics tests: an engine with a PhysicsWorld, helpers that place
// sphere and box colliders and bodies, and a component that records trigger callbacks.
#pragma once

#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace physics_test {

using namespace platform;

/// Appends "<object>:enter:<other object>" / ":exit:" lines to a shared log.
class TriggerRecorder : public Component {
public:
    explicit TriggerRecorder(std::vector<std::string>& log) : _log(&log) {}
    void OnTriggerEnter(Collider& other) override {
        _log->push_back(Name() + ":enter:" + other.Name());
    }
    void OnTriggerExit(Collider& other) override {
        _log->push_back(Name() + ":exit:" + other.Name());
    }

private:
    std::vector<std::string>* _log;
};

class PhysicsFixture : public ::testing::Test {
protected:
    static constexpr float Step = 0.02f;

    SceneObject& Sphere(const std::string& name, Vec3 pos, float radius, bool trigger = false,
                        SceneObject* parent = nullptr) {
        auto& o = engine.CreateObject(name, parent);
        o.GetTransform().SetPosition(pos);
        auto& c = o.AddComponent<SphereCollider>();
        c.SetRadius(radius);
        c.SetTrigger(trigger);
        return o;
    }
    SceneObject& Box(const std::string& name, Vec3 pos, Vec3 size, bool trigger = false,
                     Quat rot = Quat(1, 0, 0, 0)) {
        auto& o = engine.CreateObject(name);
        o.GetTransform().SetPositionAndRotation(pos, rot);
        auto& c = o.AddComponent<BoxCollider>();
        c.SetSize(size);
        c.SetTrigger(trigger);
        return o;
    }
    Rigidbody& Body(SceneObject& o) { return o.AddComponent<Rigidbody>(); }
    TriggerRecorder& Record(SceneObject& o) { return o.AddComponent<TriggerRecorder>(log); }
    /// One frame of exactly one physics step.
    void StepOnce() { engine.Frame(Step); }
    std::vector<std::string> TakeLog() {
        auto out = std::move(log);
        log.clear();
        return out;
    }

    Engine engine;
    PhysicsWorld& world = engine.AddModule<PhysicsWorld>();
    std::vector<std::string> log;
};

inline std::vector<std::string> Names(const std::vector<Collider*>& cs) {
    std::vector<std::string> out;
    for (auto* c : cs)
        out.push_back(c->Name());
    return out;
}

} // namespace physics_test
