// LevelUpBanner: the "Level N" banner of a level-up. It sits on a canvas of its own, moved to the
// top of the scene when created, so it stays drawn while the level-up presentation hides every
// HUD canvas. On each LevelController::LevelChanged it writes the new level into `_text` with
// `_format` ("{0}" stands for the level), fades in, stays while the presentation runs (at least
// `_minDuration`) and fades out. All its times are real time: game time stands still during
// the presentation.
#pragma once

#include "platform/content/FieldBuilder.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/ObjectRef.h"
#include "platform/math/Types.h"
#include "platform/ui/GraphicFade.h"

#include <string>

namespace platform {
class Canvas;
class Text;
} // namespace platform

namespace game {

class LevelUpBanner : public platform::Component {
public:
    static void Bind(platform::FieldBuilder<LevelUpBanner>& b);

    /// Shows "Level `level`" now, as a level-up does.
    void Show(int level);
    /// The banner is drawn (fading included).
    bool Showing() const { return _shown > 0; }
    /// 0 … 1: how far the banner has faded in.
    float Alpha() const { return _alpha; }

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override { _levelChanged.Reset(); }

private:
    void Apply();

    // editor-authored
    platform::ObjectRef<platform::Text> _text;
    std::string _format = "Level {0}";
    float _fadeIn = 0.25f;     // real seconds
    float _fadeOut = 0.4f;     // real seconds
    float _minDuration = 1.5f; // real seconds shown before fading out, at least

    // run-time
    platform::ObjectRef<platform::Canvas> _canvas;
    platform::GraphicFade _fade; // the graphics below, faded by _alpha
    platform::Subscription _levelChanged;
    float _shown = 0; // real seconds since Show(); 0 = hidden
    float _alpha = 0;
};

} // namespace game
