// Test fixture for gates, purchase areas and the sell station: the player fixture's engine and
// ship, an animator controller that declares every parameter and state these components use, and
// a feedback controller so one-shot feedbacks record their plays.
#pragma once

#include "feedback/FeedbackController.h"
#include "feedback/FeedbackSingleSO.h"
#include "platform/ui/Animator.h"
#include "platform/ui/AnimatorController.h"
#include "player/PlayerFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace game::testing {

class GateTest : public PlayerTest {
protected:
    static constexpr float Frame = 1.0f / 60.0f; // a display frame at 60 per second

    void SetUp() override {
        PlayerTest::SetUp();
        controller = std::make_unique<platform::AnimatorController>();
        std::vector<platform::AnimatorParameter> params;
        for (const char* name : {"Active", "Animation"})
            params.push_back({name, platform::AnimatorParameterType::Bool, false});
        for (const char* name : {"Open", "Activate", "ForceActivate"})
            params.push_back({name, platform::AnimatorParameterType::Trigger, false});
        controller->SetParameters(params);
        platform::AnimatorLayer layer;
        layer.name = "Base";
        for (const char* name : {"Idle", "Inactive", "Open"}) {
            platform::AnimatorState state;
            state.name = name;
            state.length = 1;
            layer.states.push_back(state);
        }
        controller->SetLayers({layer});
        ASSERT_EQ(controller->Resolve(), "");
        feedbacks = &engine->CreateObject("Feedback").AddComponent<FeedbackController>();
    }

    void TearDown() override {
        PlayerTest::TearDown(); // the engine goes before the assets it uses
        controller.reset();
        sounds.clear();
    }

    platform::Animator& AddAnimator(platform::SceneObject& object) {
        auto& a = object.AddComponent<platform::Animator>();
        SetField(a, "_controller", controller.get());
        return a;
    }

    /// A one-shot feedback without sound; its last play time tells whether it played.
    FeedbackSingleSO* Sound() {
        sounds.push_back(std::make_unique<FeedbackSingleSO>());
        return sounds.back().get();
    }
    static bool Played(const FeedbackSingleSO* f) { return f->_lastTimePlayed > 0; }

    PlayerController& ShipAt(const platform::Vec3& at, ShipSetup setup = {}) {
        PlayerController& pc = Ship(setup);
        MoveShip(at);
        return pc;
    }
    void MoveShip(const platform::Vec3& at) { rigidbody->SetPosition(at); }

    std::unique_ptr<platform::AnimatorController> controller;
    std::vector<std::unique_ptr<FeedbackSingleSO>> sounds;
    FeedbackController* feedbacks = nullptr;
};

} // namespace game::testing
