#include "bonuses/BonusBase.h"

#include "feedback/FeedbackSingleSO.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/Analytics.h"
#include "services/AnalyticsContext.h"
#include "services/Publisher.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fmt/format.h>

namespace game {

void BonusBase::Bind(platform::FieldBuilder<BonusBase>& b) {
    b.Field("_type", &BonusBase::_type)
        .Field("_duration", &BonusBase::_duration)
        .Field("_text", &BonusBase::_text)
        .Field("_indicator", &BonusBase::_indicator)
        .Field("_eventIndex", &BonusBase::_eventIndex)
        .Field("_feedbackStop", &BonusBase::_feedbackStop);
}

platform::StaticEvent<BonusBase, BonusType> BonusBase::ActivatedStatic;

platform::InstanceSlot<BonusBase>& BonusBase::Slot(BonusType kind) {
    static std::array<platform::InstanceSlot<BonusBase>, BonusTypeCount> slots;
    return slots[std::clamp(static_cast<int>(kind), 0, BonusTypeCount - 1)];
}

BonusBase* BonusBase::InstanceOf(BonusType type) {
    const int index = static_cast<int>(type);
    if (index < 0 || index >= BonusTypeCount) return nullptr;
    return Slot(type).Get();
}

void BonusBase::OnCreate() {
    Slot(_kind).Set(this);
}

void BonusBase::OnDestroy() {
    // Leaving the scene takes the effect away (the income factor is process-wide and would
    // otherwise outlive the timer); the stored time stays, so the next scene's widget resumes
    // the run, or drops it when 2 seconds or less were left.
    if (Active()) Stop();
    Slot(_kind).ClearIf(this);
}

void BonusBase::OnStart() {
    Activate(true);
    if (!(_timeRemaining > 0)) Object().SetActive(false);
}

void BonusBase::Activate(bool useSavedTime) {
    const std::string key = BonusTypeName(_type);
    // The currency bonus's key holds the integer wallet, which reads as no float.
    const float saved = platform::StoreOf(GetEngine()).GetFloat(key, 0);
    // A time that is not a finite number can only come from a damaged store: no run.
    if (useSavedTime && !(std::isfinite(saved) && saved > RestoreThreshold)) return;
    if (NeedTimer()) {
        const float time = useSavedTime ? saved : _duration + std::max(_timeRemaining, 0.0f);
        _timeRemaining = time;
        _currentDuration = time;
        Object().SetActive(true);
        StopAllRoutines();
        StartRoutine(SaveRoutine());
    }
    ActivateBonus();
    Activated.Raise();
    // A run resumed at a scene start is the same use of the bonus, not another one: quests that
    // count uses must not advance at every restart or portal return.
    if (!useSavedTime) {
        ActivatedStatic.Raise(_type);
        ReportActivation();
    }
}

void BonusBase::ReportActivation() const {
    Publisher::AddCustomEvent(_eventIndex, 1);
    const std::string name = BonusTypeName(_type);
    if (auto path = AnalyticsContext::Path("Bonus_Activated", name))
        Analytics::NewDesignEvent(*path);
    if (auto parameters = AnalyticsContext::Parameters({Parameter("Bonus", name)}))
        Analytics::NewAppEvent("Bonus_Activated", *parameters);
}

platform::Routine BonusBase::SaveRoutine() {
    const std::string key = BonusTypeName(_type);
    for (;;) {
        platform::StoreOf(GetEngine()).SetFloat(key, _timeRemaining);
        co_await platform::WaitSeconds{SaveInterval};
    }
}

void BonusBase::OnUpdate() {
    if (!(_timeRemaining > 0)) return;
    if (platform::Text* t = _text.Get())
        t->SetText(fmt::format("{}s", platform::math::RoundToInt(_timeRemaining)));
    if (platform::Image* i = _indicator.Get())
        i->SetFillAmount(_currentDuration > 0 ? _timeRemaining / _currentDuration : 0);
    _timeRemaining -= GetTime().DeltaTime();
    if (_timeRemaining <= 0) RunOut();
}

void BonusBase::RunOut() {
    Stop();
    Stopped.Raise();
    platform::StoreOf(GetEngine()).SetFloat(BonusTypeName(_type), 0);
    Object().SetActive(false); // ends the save routine
    if (_feedbackStop) _feedbackStop->Play(nullptr);
}

} // namespace game
