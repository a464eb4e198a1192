// Crystal: a minable object floating in a zone. Mining lasers (CrystalMining) and collector
// drones wear its durability down; at zero it breaks: runs its `_destroy` actions (which hide
// it), raises OnDestroyed, and drops its holder. Its spawner may bring it back with Respawn:
// after `RespawnTime` it reappears at the chosen place, runs its `_respawn` actions, raises
// OnRespawned, and becomes minable `_delayedMiningAfterRespawning` seconds later. While held, it
// shows its progress bar and is drawn toward its holder. Every enabled crystal is in List().
#pragma once

#include "economy/CrystalData.h"
#include "mining/SceneAction.h"
#include "platform/content/FieldBuilder.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Hook.h"
#include "platform/core/ObjectRef.h"
#include "platform/render/Material.h"

#include <vector>

namespace platform {
class Animator;
class Image;
class Text;
} // namespace platform

namespace game {

class FeedbackSingleSO;
class RandomObject;

class Crystal : public platform::Component {
public:
    static void Bind(platform::FieldBuilder<Crystal>& b);

    /// Raised when a crystal breaks.
    static platform::StaticEvent<Crystal, Crystal&> OnDestroyed;
    /// Raised when a crystal reappears after Respawn.
    static platform::StaticEvent<Crystal, Crystal&> OnRespawned;
    /// Every crystal that is currently enabled, in the order they were enabled.
    static const std::vector<Crystal*>& List() { return _list; }
    /// Empties List() (scene start).
    static void ClearList() { _list.clear(); }

    const CrystalData* Data() const { return _data; }
    bool UseRespawn() const { return _useRespawn; }
    bool IsDestroyed() const { return _durability <= 0; }
    float Durability() const { return _durability; }
    float MaxDurability() const { return _maxDurability; }
    float Capacity() const { return _data ? _data->Capacity() : 0; }
    int Value() const { return _data ? _data->Value() : 0; }
    const platform::Material& Material() const { return _material; }

    /// The collector holding the crystal (the ship's rig or a drone); null when free.
    platform::SceneObject* Collector() const { return _collector.Get(); }
    /// Sets or clears the holder. Taking hold of an intact crystal records where the pull
    /// toward the holder starts.
    void SetCollector(platform::SceneObject* collector);

    /// Adds `value` (negative wears it down; 0 refreshes the display) and breaks the crystal
    /// when its durability reaches 0. Ignored once broken.
    void ChangeDurability(float value);
    /// Full durability back, display refreshed, holder cleared (an abandoned or reset crystal).
    void Restore();
    /// Brings the broken crystal back at `position` after its RespawnTime.
    void Respawn(const platform::Vec3& position);

    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void RefreshDisplay();
    void ShowCanvas(bool shown);
    void Break();
    void Reappear();

    static std::vector<Crystal*> _list;
    // Start-up's call to empty the list (Initialization::ResetCrystalList), bound by the first
    // crystal enabled since the last reset: before that the list is empty anyway.
    static platform::Hook<void()>::Binding _listReset;
    static const bool _registered;

    CrystalData* _data = nullptr;
    bool _useRespawn = true;
    float _delayedMiningAfterRespawning = 0; // seconds after reappearing before it can be mined
    platform::ObjectRef<RandomObject> _randomCrystal;
    std::vector<SceneAction> _destroy;
    std::vector<SceneAction> _respawn;
    platform::ObjectRef<platform::Image> _indicator;
    platform::ObjectRef<platform::Text> _progressText;
    platform::ObjectRef<platform::Text> _priceText;
    platform::ObjectRef<platform::SceneObject> _canvas;
    FeedbackSingleSO* _feedbackDestroy = nullptr;
    float _minForceRotation = 0; // spin impulse range given when created
    float _maxForceRotation = 0;
    float _minScale = 1; // uniform scale range given when created
    float _maxScale = 1;
    platform::Material _material;
    float _positionToPlayer = 0; // 0..1 of the way toward the holder

    platform::ObjectRef<platform::Animator> _animator; // found when created; optional
    float _durability = 0;
    float _maxDurability = 0;
    platform::Vec3 _startPosition{0, 0, 0};
    platform::Quat _startRotation{1, 0, 0, 0};
    platform::ObjectRef<platform::SceneObject> _collector;
};

} // namespace game
