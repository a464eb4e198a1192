#include "world/LevelUpBanner.h"

#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "world/LevelController.h"

#include <algorithm>

namespace game {

void LevelUpBanner::Bind(platform::FieldBuilder<LevelUpBanner>& b) {
    b.Field("_text", &LevelUpBanner::_text)
        .Field("_format", &LevelUpBanner::_format)
        .Field("_fadeIn", &LevelUpBanner::_fadeIn)
        .Field("_fadeOut", &LevelUpBanner::_fadeOut)
        .Field("_minDuration", &LevelUpBanner::_minDuration);
}

void LevelUpBanner::OnCreate() {
    // A canvas inside the HUD's would be hidden with it: the banner's canvas becomes a root.
    if (Object().Parent()) Object().SetParent(nullptr, false);
    _canvas = GetComponent<platform::Canvas>();
    _fade.Capture(Object());
    Apply();
}

void LevelUpBanner::OnStart() {
    if (auto* levels = LevelController::Instance())
        _levelChanged =
            levels->LevelChanged.Subscribe([this, levels] { Show(levels->CurrentLevel()); });
}

void LevelUpBanner::Show(int level) {
    if (auto* text = _text.Get()) {
        std::string words = _format;
        if (const auto at = words.find("{0}"); at != std::string::npos)
            words.replace(at, 3, std::to_string(level));
        text->SetText(words);
    }
    // A second level-up while the banner is up keeps it up without fading it in again.
    _shown = _shown > 0 ? std::min(_shown, _fadeIn) : 1e-6f;
    Apply();
}

void LevelUpBanner::OnUpdate() {
    if (_shown <= 0) return;
    _shown += GetTime().UnscaledDeltaTime();
    const auto* levels = LevelController::Instance();
    const bool presenting = levels && levels->PresentationsRunning() > 0;
    if (!presenting && _shown >= _minDuration) {
        // Fade out from whatever is left of the banner, then hide it.
        _alpha -= _fadeOut > 0 ? GetTime().UnscaledDeltaTime() / _fadeOut : 1;
        if (_alpha <= 0) _shown = 0;
    } else {
        _alpha = _fadeIn > 0 ? std::min(_shown / _fadeIn, 1.0f) : 1.0f;
    }
    Apply();
}

void LevelUpBanner::Apply() {
    _alpha = std::clamp(_alpha, 0.0f, 1.0f);
    if (_shown <= 0) _alpha = 0;
    if (auto* canvas = _canvas.Get()) canvas->SetEnabled(_shown > 0);
    _fade.Apply(_alpha);
}

} // namespace game
