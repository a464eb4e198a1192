#include "player/ShipSwitch.h"

#include "economy/UpgradeShip.h"
#include "feedback/FeedbackSingleSO.h"
#include "platform/content/ObjectBuilder.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/ui/Animator.h"
#include "player/PlayerController.h"

#include <algorithm>

namespace game {

namespace {
constexpr float PopInStartScale = 0.01f; // the new model's size before the animation grows it
constexpr const char* AnimationTrigger = "Animation"; // starts the pop-in
} // namespace

void ShipSwitch::Bind(platform::FieldBuilder<ShipSwitch>& b) {
    b.Field("_skins", &ShipSwitch::_skins)
        .Field("_effect", &ShipSwitch::_effect)
        .Field("_effectSpawnPoint", &ShipSwitch::_effectSpawnPoint)
        .Field("_ship", &ShipSwitch::_ship)
        .Field("_feedback", &ShipSwitch::_feedback)
        .Field("_scale", &ShipSwitch::_scale);
}

int ShipSwitch::Index() const {
    return _ship ? std::max(0, _ship->Level() - 1) : 0;
}

platform::SceneObject* ShipSwitch::CurrentSkin() const {
    if (_skins.empty()) return nullptr;
    // A ship level beyond the models keeps the last model.
    const int last = static_cast<int>(_skins.size()) - 1;
    return _skins[static_cast<size_t>(std::min(Index(), last))].Get();
}

platform::SceneObject* ShipSwitch::ShowCurrent() {
    platform::SceneObject* current = CurrentSkin();
    for (const auto& skin : _skins)
        if (platform::SceneObject* s = skin.Get(); s && s != current) s->SetActive(false);
    if (current) current->SetActive(true);
    return current;
}

void ShipSwitch::OnCreate() {
    if (platform::SceneObject* current = ShowCurrent())
        _defaultScale = current->GetTransform().LocalScale();
    Updated.Raise();
    if (_ship) _bought = _ship->OnBought.Subscribe([this] { ShipBought(); });
}

void ShipSwitch::OnStart() {
    if (PlayerController* player = PlayerController::Instance()) player->UpdateShip(Index());
}

void ShipSwitch::OnUpdate() {
    if (platform::SceneObject* current = CurrentSkin())
        current->GetTransform().SetLocalScale(_defaultScale * _scale);
}

void ShipSwitch::OnDestroy() {
    _bought.Reset();
}

void ShipSwitch::ShipBought() {
    platform::SceneObject* next = CurrentSkin();
    if (next) _defaultScale = next->GetTransform().LocalScale();
    // The animator grows `_scale` from nothing; without one the model shows at full size
    // from the next frame on.
    if (auto* animator = GetComponent<platform::Animator>()) {
        animator->SetTrigger(AnimationTrigger);
        // The animator first writes after this frame's updates; until then the new model
        // stays as small as the animation starts it.
        _scale = PopInStartScale;
    }
    ShowCurrent();
    if (_effect && _effectSpawnPoint)
        platform::Instantiate(GetEngine(), *_effect, _effectSpawnPoint->Position(),
                              _effectSpawnPoint->Rotation());
    Updated.Raise();
    if (next) next->GetTransform().SetLocalScale(platform::Vec3{PopInStartScale});
    if (_feedback) _feedback->Play(&GetTransform());
    if (PlayerController* player = PlayerController::Instance()) player->UpdateShip(Index());
}

} // namespace game
