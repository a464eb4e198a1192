/*
 * Runs the model swap as a small state machine around _next. The key opens a swap in BeginSwap,
 * ApplyScales copies the two animated scales to the models while it runs, and FinishSwap closes it
 * when OnUpdate sees the animation flag fall.
 */
#include "player/SkinKey.h"

#include "platform/content/ObjectBuilder.h"
#include "platform/core/Engine.h"
#include "platform/input/InputModule.h"
#include "platform/ui/Animator.h"
#include "player/PlayerController.h"

namespace game {

void SkinKey::OnStart() {
    for (size_t i = 0; i < _skins.size(); ++i)
        if (_skins[i]) _skins[i]->SetActive(static_cast<int>(i) == _current);
    // Taking the starting state here keeps the first update from reporting a change that did not
    // happen.
    _lastAnimation = _animation > 0.5f;
}

void SkinKey::OnUpdate() {
    auto* input = GetEngine().GetModule<platform::InputModule>();
    // A key press during a swap is dropped, not queued, and a single model has nothing to swap to.
    if (input && input->GetKeyDown(_key) && _next < 0 && _skins.size() > 1) BeginSwap();

    if (_player && _speed != 0)
        _player->Move(GetTransform().Forward(), _speed * GetEngine().GetTime().DeltaTime());

    bool animation = _animation > 0.5f;
    if (animation != _lastAnimation) {
        _lastAnimation = animation;
        if (_player) _player->Stop(animation);
        if (!animation && _next >= 0) FinishSwap();
    }
    // Tested after FinishSwap may have reset _next, so the scale of 1 it sets is not overwritten
    // in the same frame.
    if (_next >= 0) ApplyScales();
}

void SkinKey::BeginSwap() {
    _next = (_current + 1) % static_cast<int>(_skins.size());
    if (_skins[_next]) _skins[_next]->SetActive(true);
    if (!_animator) {
        FinishSwap();
        return;
    }
    _animator->SetTrigger("Animation");
    ApplyScales();
}

void SkinKey::FinishSwap() {
    if (_skins[_current]) {
        _skins[_current]->SetActive(false);
        // The hidden model gets its full scale back, ready for when the cycle returns to it.
        _skins[_current]->GetTransform().SetLocalScale({1, 1, 1});
    }
    _current = _next;
    _next = -1;
    if (_skins[_current]) _skins[_current]->GetTransform().SetLocalScale({1, 1, 1});
}

void SkinKey::ApplyScales() {
    if (_skins[_current]) _skins[_current]->GetTransform().SetLocalScale(platform::Vec3(_scale1));
    if (_skins[_next]) _skins[_next]->GetTransform().SetLocalScale(platform::Vec3(_scale2));
}

void SkinKey::InstantiateEffect() {
    if (!_effect) return;
    const platform::Transform& at = _effectSpawnPoint ? *_effectSpawnPoint : GetTransform();
    platform::Instantiate(GetEngine(), *_effect, at.Position(), at.Rotation());
}

} // namespace game
