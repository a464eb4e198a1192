/*
 * Moves one effect object back and forth between its projectile and the world. Set records the
 * parent and local pose that TakeBack later restores, so it has to run while the effect still
 * hangs under the projectile. The _left flag tells which side the effect is on: TakeBack and Drop
 * act only on an effect that was left behind.
 */
#include "player/DetachedEffect.h"

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/render/ParticleSystem.h"

namespace game {

void DetachedEffect::Set(platform::SceneObject* child) {
    _object.Set(child);
    platform::SceneObject* parent = child ? child->Parent() : nullptr;
    _parent.Set(parent);
    if (!child) return;
    _localPosition = child->GetTransform().LocalPosition();
    _localRotation = child->GetTransform().LocalRotation();
}

void DetachedEffect::Leave() {
    platform::SceneObject* effect = _object.Get();
    if (!effect) return;
    if (_left) TakeBack(); // a projectile that hits twice leaves its particles at the last hit
    effect->GetTransform().SetParent(nullptr, true);
    effect->SetActive(true);
    _left = true;
    if (auto* particles = effect->GetComponent<platform::ParticleSystem>()) {
        particles->Clear();
        particles->Play();
    }
    // The hide runs on the effect itself, which stays active in the world while the projectile
    // waits in the pool.
    if (!effect->Components().empty()) {
        // The callback holds a reference instead of a pointer, because Drop may destroy the effect
        // before the time is up.
        platform::ObjectRef<platform::SceneObject> self(effect);
        effect->Components().front()->Invoke(
            [self] {
                if (platform::SceneObject* o = self.Get()) o->SetActive(false);
            },
            EffectLifetime);
    }
}

void DetachedEffect::TakeBack() {
    platform::SceneObject* effect = _object.Get();
    platform::SceneObject* parent = _parent.Get();
    if (!effect || !_left) return;
    _left = false;
    if (!parent) return;
    // Without this, the hide pending from the previous shot could switch the effect off during the
    // next one.
    if (!effect->Components().empty()) effect->Components().front()->CancelInvoke();
    effect->GetTransform().SetParent(&parent->GetTransform(), false);
    // The effect was left at some world pose, so its recorded local pose has to be written back
    // for the next shot to start from the right place.
    effect->GetTransform().SetLocalPosition(_localPosition);
    effect->GetTransform().SetLocalRotation(_localRotation);
    effect->SetActive(true);
    if (auto* particles = effect->GetComponent<platform::ParticleSystem>()) {
        particles->Stop();
        particles->Clear();
    }
}

void DetachedEffect::Drop() {
    platform::SceneObject* effect = _object.Get();
    if (effect && _left) effect->GetEngine().Destroy(*effect);
    _left = false;
}

} // namespace game
