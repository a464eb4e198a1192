/*
 * Runs a quest pick-up from creation to removal. SetQuest supplies the quest; each frame then
 * checks whether the ship is near and counts down a life span if there is one. A click or an
 * expired timer ends in Remove, whose _removed flag covers the gap until the object is really
 * gone.
 */
#include "quests/QuestGameObject.h"

#include "bonuses/PickUpOffer.h"
#include "economy/Currency.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "quests/QuestBase.h"
#include "quests/QuestHandler.h"
#include "services/Analytics.h"
#include "services/AnalyticsContext.h"

namespace game {

void QuestGameObject::Bind(platform::FieldBuilder<QuestGameObject>& b) {
    b.Field("_radius", &QuestGameObject::_radius)
        .Field("_button", &QuestGameObject::_button)
        .Field("_activateButton", &QuestGameObject::_activateButton)
        .Field("_titleText", &QuestGameObject::_titleText)
        .Field("_descriptionText", &QuestGameObject::_descriptionText)
        .Field("_rewardText", &QuestGameObject::_rewardText)
        .Field("_destroyDelay", &QuestGameObject::_destroyDelay)
        .Field("_destroyIndicator", &QuestGameObject::_destroyIndicator)
        .Field("_destroyIndicatorPointer", &QuestGameObject::_destroyIndicatorPointer)
        .Field("_destroyText", &QuestGameObject::_destroyText)
        .Field("_destroyIndicatorParent", &QuestGameObject::_destroyIndicatorParent);
}

void QuestGameObject::OnCreate() {
    // A delay of 0 or less carries over into _time, which makes OnUpdate return before the
    // countdown, so such an offer does not expire.
    _time = _destroyDelay;
    if (_destroyDelay <= 0)
        if (platform::SceneObject* parent = _destroyIndicatorParent.Get()) parent->SetActive(false);
    if (platform::Animator* a = _button.Get()) a->Play("Inactive", 0, 1);
    if (platform::Button* b = _activateButton.Get())
        _click = b->OnClick([this] { ActivateQuest(); });
}

void QuestGameObject::SetQuest(QuestBase& quest) {
    _quest = &quest;
    if (platform::Text* t = _descriptionText.Get()) t->SetText(quest.Description());
    if (platform::Text* t = _rewardText.Get())
        t->SetText(Currency::ConvertAmount("+", quest.Reward(), "$"));
}

void QuestGameObject::OnUpdate() {
    // Done ahead of the early return below, so that the button also reacts on offers without a
    // life span.
    _offered = PickUpOffer::ShipNear(GetTransform().Position(), _radius);
    if (platform::Animator* a = _button.Get()) a->SetBool("Active", _offered);
    // Also stops an offer whose time has run out from counting further and calling Remove again.
    if (!(_time > 0)) return;

    PickUpOffer::CountDown(_time, _destroyDelay, GetTime().DeltaTime(), _destroyIndicator.Get(),
                           _destroyIndicatorPointer.Get(), _destroyText.Get());
    if (_time <= 0) Remove();
}

void QuestGameObject::Remove() {
    _removed = true;
    GetEngine().Destroy(Object());
}

void QuestGameObject::ActivateQuest() {
    // Ignores a second click, or one that arrives after expiry, while the object still awaits its
    // destruction; a pick-up without a quest does nothing.
    if (_removed || !_quest) return;
    // Destruction waits for the end of the frame, so the members stay usable below. Setting the
    // flag first also makes a nested call from an activation handler return at once.
    Remove();
    if (QuestHandler* handler = QuestHandler::Instance()) handler->ActivateQuest(*_quest);
    const std::string& key = _quest->SaveKey();
    // Each event is sent only if the context yields a path or parameters for it; the quest has
    // been activated by then either way.
    if (auto path = AnalyticsContext::Path("Quest_Activated", key))
        Analytics::NewDesignEvent(*path);
    if (auto parameters = AnalyticsContext::Parameters({Parameter("Quest", key)}))
        Analytics::NewAppEvent("Quest_Activated", *parameters);
}

} // namespace game
