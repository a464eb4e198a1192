/*
 * Binds a step's fields for content and runs the step by its kind, which decides the one reference
 * that is read; the other two are ignored.
 */
#include "mining/SceneAction.h"

#include "mining/CrystalText.h"
#include "platform/core/SceneObject.h"
#include "platform/render/ParticleSystem.h"

namespace game {

void SceneAction::Bind(platform::FieldBuilder<SceneAction>& b) {
    // All three references are bound whatever the kind, so one list in content can mix kinds.
    b.Field("_kind", &SceneAction::_kind)
        .Field("_target", &SceneAction::_target)
        .Field("_effect", &SceneAction::_effect)
        .Field("_text", &SceneAction::_text);
}

void SceneAction::Run() const {
    switch (_kind) {
    case SceneActionKind::Activate:
        if (auto* o = _target.Get()) o->SetActive(true);
        break;
    case SceneActionKind::Deactivate:
        if (auto* o = _target.Get()) o->SetActive(false);
        break;
    case SceneActionKind::PlayEffect:
        if (auto* e = _effect.Get()) e->Play();
        break;
    case SceneActionKind::ShowCollectedText:
        if (auto* t = _text.Get()) t->Instantiate();
        break;
    }
}

void SceneAction::RunAll(const std::vector<SceneAction>& actions) {
    // Order matters when steps share a target: Activate followed by Deactivate leaves it inactive.
    for (const SceneAction& a : actions)
        a.Run();
}

} // namespace game
