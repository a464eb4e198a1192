// FadingLabel: a short-lived pop-up label (a crystal's "Collected") that rises by `_rise` canvas
// units and fades out over `_duration` seconds of game time, so pop-ups do not pile up around a
// moving ship. It moves its object's UISetTarget through the screen offset and fades every
// graphic below its object from its own colour to transparent.
#pragma once

#include "platform/content/FieldBuilder.h"
#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/math/Types.h"
#include "platform/ui/GraphicFade.h"

namespace game {

class UISetTarget;

class FadingLabel : public platform::Component {
public:
    static void Bind(platform::FieldBuilder<FadingLabel>& b) {
        b.Field("_duration", &FadingLabel::_duration).Field("_rise", &FadingLabel::_rise);
    }

    /// 1 when created, 0 once faded out.
    float Alpha() const { return _alpha; }

    void OnCreate() override;
    void OnUpdate() override;

private:
    void Apply();

    float _duration = 1; // seconds from shown to gone
    float _rise = 60;    // canvas units risen over _duration

    float _age = 0; // seconds
    float _alpha = 1;
    platform::ObjectRef<UISetTarget> _follower;
    platform::Vec2 _offsetUI{0, 0}; // the follower's own screen offset
    platform::GraphicFade _fade;    // the graphics below, faded by _alpha
};

} // namespace game
