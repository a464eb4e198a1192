/*
 * Switches a pop-up on and off through its own scene object and plays a text with an optional
 * icon. Creation binds the hook that opens the panel and then, by default, hides it, so the
 * binding has to outlast deactivation and is released only on destruction. Opening is gated on a
 * separate HUD object being visible; closing has no such condition.
 */
#include "ui/InAppsPanel.h"

#include "bonuses/BonusGameObject.h"
#include "platform/core/Engine.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/Analytics.h"

namespace game {

void InAppsPanel::Bind(platform::FieldBuilder<InAppsPanel>& b) {
    b.Binds(BonusGameObject::OpenTicketsPanel);
    b.Field("_textPurchase", &InAppsPanel::_textPurchase)
        .Field("_animatorTextPurchase", &InAppsPanel::_animatorTextPurchase)
        .Field("_button", &InAppsPanel::_button)
        .Field("_ticket", &InAppsPanel::_ticket)
        .Field("_closeButton", &InAppsPanel::_closeButton)
        .Field("_textPositionXDefault", &InAppsPanel::_textPositionXDefault)
        .Field("_textPositionXTicket", &InAppsPanel::_textPositionXTicket)
        .Field("_hideWhenCreated", &InAppsPanel::_hideWhenCreated);
}

platform::InstanceSlot<InAppsPanel> InAppsPanel::_instance;

InAppsPanel* InAppsPanel::Instance() {
    if (InAppsPanel* cached = _instance.Get()) return cached;
    platform::Engine* engine = platform::Engine::Current();
    if (!engine) return nullptr;
    // Inactive objects are searched too, since the panel spends its closed time inactive. When
    // nothing is found the slot stays empty and the next call searches again.
    auto* found = engine->FindObjectOfType<InAppsPanel>(true);
    _instance.Set(found);
    return found;
}

void InAppsPanel::OnCreate() {
    _instance.Set(this);
    _opener = BonusGameObject::OpenTicketsPanel.Bind([this] { Open(); });
    if (platform::Button* b = _closeButton.Get()) _close = b->OnClick([this] { Close(); });
    if (platform::Animator* a = _animatorTextPurchase.Get()) a->Object().SetActive(false);
    if (_hideWhenCreated) Object().SetActive(false);
}

void InAppsPanel::OnDestroy() {
    _opener.Reset();
    _close.Reset();
    _instance.ClearIf(this);
}

bool InAppsPanel::Active() const {
    const platform::SceneObject* button = _button.Get();
    // An inactive parent counts as well, and a missing button makes the panel unavailable, so Open
    // does nothing.
    return button && button->ActiveInHierarchy();
}

bool InAppsPanel::IsOpen() const {
    return Object().ActiveInHierarchy();
}

void InAppsPanel::Open() {
    if (!Active()) return;
    // A first activation runs OnCreate, which must not hide the panel again.
    _hideWhenCreated = false;
    Object().SetActive(true);
    Analytics::NewDesignEvent("InAppsPanel_Open");
    Analytics::NewAppEvent("InAppsPanel_Open");
}

void InAppsPanel::Close() {
    Object().SetActive(false);
}

void InAppsPanel::ShowPurchase(const std::string& text, bool ticket) {
    platform::Animator* animator = _animatorTextPurchase.Get();
    // OnCreate switched this object off, so it has to be active again before the animation is
    // started below.
    if (animator) animator->Object().SetActive(true);
    if (platform::Text* t = _textPurchase.Get()) {
        t->SetText(text);
        if (auto* rect = t->GetComponent<platform::RectTransform>()) {
            platform::Vec2 p = rect->AnchoredPosition();
            // Only x changes, leaving the authored height alone. With the header's defaults the
            // text sits at 40 beside the ticket icon and at 0 without it.
            p.x = ticket ? _textPositionXTicket : _textPositionXDefault;
            rect->SetAnchoredPosition(p);
        }
    }
    if (animator) animator->Play("Animation", 0, 0);
    if (platform::SceneObject* icon = _ticket.Get()) icon->SetActive(ticket);
}

} // namespace game
