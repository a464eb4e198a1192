// SceneAction: one step wired in content that a component runs on a moment of its own (a
// crystal breaking or reappearing). It switches an object on or off, plays an effect, or shows
// a crystal's "Collected" label. Missing targets skip the step.
#pragma once

#include "platform/content/FieldBuilder.h"
#include "platform/core/ObjectRef.h"

#include <array>
#include <utility>
#include <vector>

namespace platform {
class ParticleSystem;
class SceneObject;
} // namespace platform

namespace game {

class CrystalText;

enum class SceneActionKind { Activate, Deactivate, PlayEffect, ShowCollectedText };

constexpr auto EnumNames(SceneActionKind) {
    return std::array{std::pair{"Activate", SceneActionKind::Activate},
                      std::pair{"Deactivate", SceneActionKind::Deactivate},
                      std::pair{"PlayEffect", SceneActionKind::PlayEffect},
                      std::pair{"ShowCollectedText", SceneActionKind::ShowCollectedText}};
}

class SceneAction {
public:
    static void Bind(platform::FieldBuilder<SceneAction>& b);

    void Run() const;
    /// Runs every action in order.
    static void RunAll(const std::vector<SceneAction>& actions);

    SceneActionKind _kind = SceneActionKind::Activate;
    platform::ObjectRef<platform::SceneObject> _target;    // Activate / Deactivate
    platform::ObjectRef<platform::ParticleSystem> _effect; // PlayEffect
    platform::ObjectRef<CrystalText> _text;                // ShowCollectedText
};

} // namespace game
