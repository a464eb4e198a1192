// SkinKey: development aid for presenting ship models (not part of play on phones). Its key
// cycles the models in `_skins`: the next model appears and the animator's "Animation" trigger
// plays the swap, which drives `_scale1` (the current model's scale) and `_scale2` (the next
// one's) and the `_animation` flag; when the flag drops the old model is hidden. Without an
// animator the swap is immediate. While `_speed`
// is not 0 the ship moves forward at that speed every frame, and every change of `_animation`
// is passed to the ship's stop state so the ship holds still during a swap.
// InstantiateEffect spawns `_effect` at `_effectSpawnPoint` (an animation event calls it).
#pragma once

#include "platform/content/FieldBuilder.h"
#include "platform/content/Template.h"
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Key.h"
#include "platform/ui/Animator.h"
#include "player/PlayerController.h"

#include <vector>

namespace game {

class SkinKey : public platform::Component {
public:
    static void Bind(platform::FieldBuilder<SkinKey>& b) {
        b.Field("_key", &SkinKey::_key)
            .Field("_skins", &SkinKey::_skins)
            .Field("_animator", &SkinKey::_animator)
            .Field("_player", &SkinKey::_player)
            .Field("_scale1", &SkinKey::_scale1)
            .Field("_scale2", &SkinKey::_scale2)
            .Field("_animation", &SkinKey::_animation)
            .Field("_effect", &SkinKey::_effect)
            .Field("_effectSpawnPoint", &SkinKey::_effectSpawnPoint)
            .Field("_speed", &SkinKey::_speed);
    }

    /// Index of the model shown (the outgoing one while a swap runs).
    int Current() const { return _current; }
    /// Index of the incoming model while a swap runs; -1 otherwise.
    int Next() const { return _next; }

    /// Spawns `_effect` at `_effectSpawnPoint` (its own position when unset).
    void InstantiateEffect();

    void OnStart() override;
    void OnUpdate() override;

private:
    void BeginSwap();
    void FinishSwap();
    void ApplyScales();

    platform::Key _key = platform::Key::N;
    std::vector<platform::ObjectRef<platform::SceneObject>> _skins;
    platform::ObjectRef<platform::Animator> _animator;
    platform::ObjectRef<PlayerController> _player;
    float _scale1 = 1; ///< animated: scale of the current model
    float _scale2 = 0; ///< animated: scale of the next model
    float _animation =
        0; ///< animated flag (an animator drives floats): above 0.5 while a swap runs
    platform::Template* _effect = nullptr;
    platform::ObjectRef<platform::Transform> _effectSpawnPoint;
    float _speed = 0;

    int _current = 0;
    int _next = -1;
    bool _lastAnimation = false;
};

} // namespace game
