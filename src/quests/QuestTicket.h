// QuestTicket: spend one ticket. Only a fall of the balance while tracking counts, never a gain;
// the count is stored under the save key. Initialising it starts the scene's tickets lesson,
// which lives in the UI and binds StartTicketsLesson.
#pragma once

#include "platform/core/Hook.h"
#include "quests/QuestBase.h"

namespace game {

class QuestTicket : public QuestBase {
public:
    static void Bind(platform::FieldBuilder<QuestTicket>& b) { b.Inherit<QuestBase>(); }

    /// Bound by the tickets lesson: starts it (nothing once it has been given).
    static platform::Hook<void()> StartTicketsLesson;

    int CurrentAmount() const override { return _tickets; }
    int TargetAmount() const override { return 1; }
    void Initialize(platform::Engine& engine) override;

protected:
    void StartTracking() override;
    void StopTracking() override { _ticketsChanged.Reset(); }

private:
    void OnTicketsChanged();

    int _currentTickets = 0; // the balance last seen
    int _tickets = 0;        // tickets spent while tracking
    platform::Subscription _ticketsChanged;
};

} // namespace game
