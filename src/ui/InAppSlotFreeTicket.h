// InAppSlotFreeTicket: the free-ticket slot of the tickets panel: one ticket every `_hours`
// hours, measured against a time taken from the internet (the "Date" header of a plain GET of
// `_timeSource`, or the --time-source address). While the slot is shown and no time has come,
// it asks again every real second and shows "no internet"; once a time has come it counts the
// hours down in real time and then shows its claim caption. Claiming adds a ticket, stores the
// claim time (the internet time plus the real seconds since it arrived, so answers that took
// long to come do not move the claim into the future) and starts the next period. Hiding the slot
// forgets the time, so each opening of the panel asks again; claiming stays blocked until the
// answer. Answers to requests sent before the last claim or closing are dropped, and a stored
// claim later than the internet time counts as made at that time (the wait never exceeds one
// period).
#pragma once

#include "platform/content/FieldBuilder.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Hook.h"
#include "platform/core/ObjectRef.h"

#include <cstdint>
#include <optional>
#include <string>

namespace platform {
class Button;
class Text;
} // namespace platform

namespace game {

class InAppsPanel;

class InAppSlotFreeTicket : public platform::Component {
public:
    static constexpr const char* LastClaimKey = "InAppSlotFreeTicketTimeLastClaim";
    static constexpr float RetryInterval = 1; // real seconds between requests

    static void Bind(platform::FieldBuilder<InAppSlotFreeTicket>& b);

    /// Bound by the game's start-up with the --time-source address; unbound or empty, the
    /// slot's own `_timeSource` is asked.
    static platform::Hook<std::string()> TimeSourceOverride;

    /// Adds a ticket when one can be claimed (a time has come and the period is over).
    void Claim();
    bool CanClaim() const { return _currentTimeReceived && _remainingTime <= 0; }
    /// The remaining time as "hh:mm:ss".
    std::string GetTime() const;
    static std::string FormatTime(float seconds);

    int Seconds() const { return _hours * 3600; }
    float RemainingTime() const { return _remainingTime; }
    bool TimeReceived() const { return _currentTimeReceived; }
    int64_t CurrentTime() const { return _currentTime; }
    platform::Button* ClaimButton() const { return _button.Get(); }
    /// The address asked for the time.
    std::string TimeSource() const;

    /// Raised after each claim.
    platform::Event<InAppSlotFreeTicket> Activated;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    platform::Routine RetryRoutine();
    void UpdateCurrentTime();
    void TimeArrived(int64_t now);
    void RefreshLabels();

    int _hours = 4;
    platform::ObjectRef<platform::Text> _textTimer;
    platform::ObjectRef<platform::Text> _textClaim;
    platform::ObjectRef<platform::Text> _noInternet;
    platform::ObjectRef<platform::Button> _button; // runs Claim
    std::string _timeSource;                       // plain-HTTP address answering with a Date

    float _remainingTime = 0; // seconds to the next claim; 0 or less: claimable
    float _timer = 0;         // real seconds since the slot was last enabled
    float _timerAtTime = 0;   // _timer when the internet time arrived
    int64_t _currentTime = 0; // Unix seconds (UTC) of the internet time last received
    bool _currentTimeReceived = false;
    uint64_t _round = 0;         // moves at each claim and closing; older answers are dropped
    bool _warnedBadDate = false; // the time source's unreadable Date was reported
    platform::ObjectRef<InAppsPanel> _inAppsPanel;
    platform::Subscription _click;
};

} // namespace game
