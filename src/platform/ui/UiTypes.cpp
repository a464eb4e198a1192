/*
 * Ties each UI component class, and the animator controller asset, to the string under which the
 * given registry knows it.
 */
#include "platform/ui/UiTypes.h"

#include "platform/content/TypeRegistry.h"
#include "platform/ui/Animator.h"
#include "platform/ui/AnimatorController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace platform {

void RegisterUiTypes(TypeRegistry& r) {
    r.Component<Canvas>("Canvas");
    r.Component<RectTransform>("RectTransform");
    r.Component<Image>("Image");
    r.Component<Text>("Text");
    r.Component<Button>("Button");
    r.Component<VerticalLayoutGroup>("VerticalLayoutGroup");
    r.Component<ScrollRect>("ScrollRect");
    r.Component<Joystick>("Joystick");
    r.Component<Animator>("Animator");
    r.Asset<AnimatorController>("AnimatorController");
    // The second argument repeats the asset name registered just above, so the two strings must
    // stay equal for the folder to refer to that type.
    r.AssetFolder("animators", "AnimatorController");
}

} // namespace platform
