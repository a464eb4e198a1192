#include "ui/InAppSlotFreeTicket.h"

#include "economy/Tickets.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/services/HttpClient.h"
#include "platform/services/HttpDate.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/Analytics.h"
#include "ui/InAppsPanel.h"

#include <charconv>
#include <cmath>
#include <fmt/format.h>

namespace game {

void InAppSlotFreeTicket::Bind(platform::FieldBuilder<InAppSlotFreeTicket>& b) {
    b.Field("_hours", &InAppSlotFreeTicket::_hours)
        .Field("_textTimer", &InAppSlotFreeTicket::_textTimer)
        .Field("_textClaim", &InAppSlotFreeTicket::_textClaim)
        .Field("_noInternet", &InAppSlotFreeTicket::_noInternet)
        .Field("_button", &InAppSlotFreeTicket::_button)
        .Field("_timeSource", &InAppSlotFreeTicket::_timeSource);
}

platform::Hook<std::string()> InAppSlotFreeTicket::TimeSourceOverride{
    "InAppSlotFreeTicket.TimeSourceOverride",
    platform::OptionalHook{"only a run given another time source binds it"}};

namespace {

// The stored last claim: decimal Unix seconds; absent or unreadable reads as 0.
int64_t StoredLastClaim(const platform::KeyValueStore& store) {
    const std::string text = store.GetString(InAppSlotFreeTicket::LastClaimKey, "");
    int64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() ? value : 0;
}

} // namespace

std::string InAppSlotFreeTicket::TimeSource() const {
    // Asked again for each request, so an override bound later takes effect at the next retry.
    if (auto address = TimeSourceOverride(); address && !address->empty()) return *address;
    return _timeSource;
}

void InAppSlotFreeTicket::OnCreate() {
    _inAppsPanel = GetComponentInParent<InAppsPanel>();
    if (platform::Button* b = _button.Get()) _click = b->OnClick([this] { Claim(); });
}

void InAppSlotFreeTicket::OnDestroy() {
    _click.Reset();
}

void InAppSlotFreeTicket::OnEnable() {
    _timer = 0;
    StartRoutine(RetryRoutine());
}

void InAppSlotFreeTicket::OnDisable() {
    _currentTimeReceived = false;
    ++_round; // answers still on their way were asked for by the closed panel
}

platform::Routine InAppSlotFreeTicket::RetryRoutine() {
    // The wait does not depend on the reply, so several requests can be pending at once.
    while (!_currentTimeReceived) {
        UpdateCurrentTime();
        co_await platform::WaitRealtime{RetryInterval};
    }
}

void InAppSlotFreeTicket::UpdateCurrentTime() {
    if (_currentTimeReceived) return;
    auto* client = GetEngine().GetModule<platform::HttpClient>();
    if (!client) return; // no network facility: the slot keeps showing "no internet"
    platform::ObjectRef<InAppSlotFreeTicket> self(this);
    client->Get(TimeSource(), [self, round = _round](const platform::HttpResponse& response) {
        InAppSlotFreeTicket* slot = self.Get();
        // An answer to a request sent before the last claim or the last closing of the panel
        // would count from a claim that is no longer the last one, or mark a time as received
        // for a panel that is not shown: it is dropped.
        if (!slot || slot->_round != round) return;
        // A failed request, an error status, a missing or unreadable Date: no time this round.
        if (!response.Succeeded()) return;
        const auto date = response.Header("Date");
        if (!date) return;
        const auto now = platform::ParseHttpDate(*date);
        if (!now) {
            // Asked again every second: one line says it, not one a second.
            if (!slot->_warnedBadDate)
                platform::Log::Warn("tickets", "the time source's Date header is not an HTTP "
                                               "date; asking again every second");
            slot->_warnedBadDate = true;
            return;
        }
        slot->TimeArrived(*now);
    });
}

void InAppSlotFreeTicket::TimeArrived(int64_t now) {
    if (_currentTimeReceived) return; // only the first answer counts
    _currentTime = now;
    _timerAtTime = _timer;
    int64_t lastClaim = StoredLastClaim(platform::StoreOf(GetEngine()));
    if (lastClaim > now) {
        // A claim later than the internet time came from a clock that ran ahead (a server that
        // once answered year 9999): it counts as claimed now, so the wait is one period at
        // most and the slot does not stay locked once the clock is right again.
        lastClaim = now;
        platform::StoreOf(GetEngine()).SetString(LastClaimKey, std::to_string(now));
    }
    const int64_t elapsed = now - lastClaim;
    _remainingTime = Seconds() < elapsed ? 0.0f : static_cast<float>(Seconds() - elapsed);
    _currentTimeReceived = true;
}

void InAppSlotFreeTicket::OnUpdate() {
    const float dt = GetEngine().GetTime().UnscaledDeltaTime();
    _timer += dt;
    if (_remainingTime > 0) {
        _remainingTime -= dt;
        if (platform::Text* t = _textTimer.Get()) t->SetText(GetTime());
    }
    // Runs after the countdown step, so the frame that uses up the wait already swaps the timer
    // for the claim label.
    RefreshLabels();
}

// Exactly one of the three conditions holds at a time: waiting, ready, or no time received.
void InAppSlotFreeTicket::RefreshLabels() {
    if (platform::Text* t = _textTimer.Get())
        t->Object().SetActive(_remainingTime > 0 && _currentTimeReceived);
    if (platform::Text* t = _textClaim.Get())
        t->Object().SetActive(_remainingTime <= 0 && _currentTimeReceived);
    if (platform::Text* t = _noInternet.Get()) t->Object().SetActive(!_currentTimeReceived);
}

std::string InAppSlotFreeTicket::GetTime() const {
    return FormatTime(_remainingTime);
}

// Takes off whole hours, then whole minutes, and drops the fraction of a second: 3725.9 gives
// 01:02:05.
std::string InAppSlotFreeTicket::FormatTime(float seconds) {
    const double r = seconds;
    const int64_t h = static_cast<int64_t>(std::floor(r / 3600));
    const int64_t m = static_cast<int64_t>(std::floor((r - 3600.0 * h) / 60));
    const int64_t s = static_cast<int64_t>(std::floor(r - 3600.0 * h - 60.0 * m));
    return fmt::format("{:02}:{:02}:{:02}", h, m, s);
}

void InAppSlotFreeTicket::Claim() {
    if (!CanClaim()) return;
    ++_round;
    Tickets::Add(1);
    _remainingTime = static_cast<float>(Seconds());
    Activated.Raise();
    if (InAppsPanel* panel = _inAppsPanel.Get()) panel->ShowPurchase("+1", true);
    // Whole seconds since the time arrived, not since the slot was shown: the seconds spent
    // waiting for an answer are already in the answer.
    const int64_t claimedAt = _currentTime + static_cast<int64_t>(_timer - _timerAtTime);
    platform::StoreOf(GetEngine()).SetString(LastClaimKey, std::to_string(claimedAt));
    Analytics::NewDesignEvent("InAppFreeTicket_Claimed");
    Analytics::NewAppEvent("InAppFreeTicket_Claimed");
    RefreshLabels();
}

} // namespace game
