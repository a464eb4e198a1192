// TutorialTicket: the tickets lesson. Until it has given its free ticket ("TutorialTicket"
// stored) the HUD's tickets button and every tickets counter stay hidden. The tickets quest
// starts it (QuestTicket::StartTicketsLesson): the button and counters show, a hand points at
// the HUD button while the tickets panel is shut and at the free-ticket slot while it is open.
// Claiming the free ticket ends the lesson and drops a bonus pick-up beside the ship, in the
// ship's battle area, to spend the ticket on; while the tickets quest then waits for that spend,
// bonus pick-ups point at their ticket button. Without internet the free ticket cannot come:
// once the open panel has shown "no internet" for `_offlineTicketDelay` real seconds, the lesson
// gives its own ticket (once per profile, as the lesson itself) and ends the same way, so the
// tickets quest never waits on a network. The device clock is never read for it.
#pragma once

#include "platform/content/FieldBuilder.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Hook.h"
#include "platform/core/ObjectRef.h"

namespace platform {
class Engine;
class Template;
} // namespace platform

namespace game {

class InAppSlotFreeTicket;
class QuestBase;

class TutorialTicket : public platform::Component {
public:
    static constexpr const char* StoredKey = "TutorialTicket";

    static void Bind(platform::FieldBuilder<TutorialTicket>& b);

    static TutorialTicket* Instance() { return _instance.Get(); }

    /// In a scene without the lesson (a portal level): hides every tickets counter while the
    /// lesson has not yet been given, as the lesson does where it lives.
    static void HideCountersWhileLocked(platform::Engine& engine);

    /// Starts the lesson unless it was given before.
    void Activate();
    /// A free ticket was claimed: ends a running lesson with the bonus drop.
    void TicketReceived();
    bool IsActive() const { return _active; }
    /// Whether bonus pick-ups point at their ticket button.
    bool BonusPointerActive() const;

    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    static platform::InstanceSlot<TutorialTicket> _instance;

    void ShowTickets(bool shown);
    static void ShowCounters(platform::Engine& engine, bool shown);
    void ShowHands(bool shop, bool slot);
    void DropBonus();
    /// The lesson's own ticket, given when the free ticket cannot be had offline.
    void GiveOfflineTicket();

    platform::ObjectRef<platform::SceneObject> _shopPanel;  // the tickets panel
    platform::ObjectRef<platform::SceneObject> _shopButton; // the HUD button that opens it
    platform::ObjectRef<InAppSlotFreeTicket> _slot;
    platform::ObjectRef<platform::SceneObject> _pointerSlot;
    platform::ObjectRef<platform::SceneObject> _pointerShop;
    platform::Template* _bonus = nullptr;     // pick-up dropped after the claim
    platform::Template* _bonusHint = nullptr; // attached to that pick-up
    float _bonusSpawnRaidus = 6;              // world units, horizontal, from the ship
    QuestBase* _questTutorialTicket = nullptr;
    float _offlineTicketDelay = 3; // real seconds of "no internet" in the open panel
    float _offlineWait = 0;        // real seconds the open panel has waited for a time

    bool _active = false;
    platform::Subscription _ticketReceived;
    platform::Hook<void()>::Binding _start;
    platform::Hook<bool()>::Binding _pointer;
};

} // namespace game
