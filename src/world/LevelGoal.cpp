/*
 * Counts broken crystals from the start of a quest and turns that count, with the state of an
 * optional object, into goal text, a claim button and a single payout. StartLevelQuest resets the
 * state and begins counting. OnUpdate then keeps the display current until the claim, and Claim,
 * from the button or a direct call, pays and announces it.
 */
#include "world/LevelGoal.h"

#include "economy/Currency.h"
#include "mining/Crystal.h"
#include "platform/core/TextFormat.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <fmt/format.h>

namespace game {

void LevelGoal::Bind(platform::FieldBuilder<LevelGoal>& b) {
    b.Field("_crystals", &LevelGoal::_crystals)
        .Field("_completeObject", &LevelGoal::_completeObject)
        .Field("_description", &LevelGoal::_description,
               platform::TextFormat::Rule<int, int>("{0} crystals broken, {1} to break"))
        .Field("_completeDescription", &LevelGoal::_completeDescription)
        .Field("_text", &LevelGoal::_text)
        .Field("_rewardText", &LevelGoal::_rewardText)
        .Field("_claimButton", &LevelGoal::_claimButton);
}

void LevelGoal::OnCreate() {
    // Remembered so that a reference that later reads null blocks completion instead of passing as
    // no object required.
    _needsObject = _completeObject.Get() != nullptr;
    if (auto* o = _claimButton.Get()) {
        o->SetActive(false);
        if (auto* button = o->GetComponent<platform::Button>())
            _click = button->OnClick([this] { Claim(); });
    }
}

void LevelGoal::OnDestroy() {
    _crystalBroken.Reset();
    _click.Reset();
}

bool LevelGoal::StartLevelQuest(int reward) {
    _started = true;
    _claimed = false;
    _broken = 0;
    _rewardValue = reward;
    _crystalBroken = Crystal::OnDestroyed.Subscribe([this](Crystal&) {
        if (!_claimed) ++_broken;
    });
    if (auto* t = _rewardText.Get()) t->SetText(fmt::format("+{}$", reward));
    Refresh();
    return true;
}

bool LevelGoal::Completed() const {
    if (!_started || _broken < _crystals) return false;
    const platform::SceneObject* o = _completeObject.Get();
    // The object must still be active when asked, so a met goal can lapse before the claim if it
    // is switched off.
    return !_needsObject || (o && o->ActiveInHierarchy());
}

bool LevelGoal::Claim() {
    if (_claimed || !Completed()) return false;
    // Set before paying, so a nested Claim set off by the payment returns false and pays nothing.
    _claimed = true;
    Currency::AddOnlyCurrency(_rewardValue);
    if (auto* o = _claimButton.Get()) o->SetActive(false);
    Refresh();
    RewardClaimed.Raise();
    return true;
}

void LevelGoal::OnUpdate() {
    // The object can be switched on without any event reaching this class, hence the polling.
    if (_started && !_claimed) Refresh();
}

void LevelGoal::Refresh() {
    const bool done = Completed();
    if (auto* t = _text.Get()) {
        if (_claimed)
            t->SetText("Level complete! Fly to the return teleport");
        else if (_broken < _crystals)
            t->SetText(platform::TextFormat::Format(_description, std::min(_broken, _crystals),
                                                    _crystals));
        else if (!done)
            t->SetText(_completeDescription);
        else
            t->SetText("Goal reached: claim your reward");
    }
    if (auto* o = _claimButton.Get())
        if (o->ActiveSelf() != (done && !_claimed)) o->SetActive(done && !_claimed);
}

} // namespace game
