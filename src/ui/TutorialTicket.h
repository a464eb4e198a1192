// TutorialTicket: the tickets lesson. Until it has given its free ticket ("TutorialTicket"
// stored) the HUD's tickets button and every tickets counter stay hidden. The tickets quest
// starts it (QuestTicket::StartTicketsLesson): the button and counters show, a hand points at
// the HUD button while the tickets panel is shut and at the free-ticket slot while it is open.
// Claiming the free ticket ends the lesson and drops a bonus pick-up beside the ship, in the
// ship's battle area, to spend the ticket on; while the tickets quest then waits for that spend,
// bonus pick-ups point at their ticket button.
#pragma once

#include "platform/content/FieldBuilder.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Hook.h"
#include "platform/core/ObjectRef.h"

namespace platform {
class Template;
}

namespace game {

class InAppSlotFreeTicket;
class QuestBase;

class TutorialTicket : public platform::Component {
public:
    static constexpr const char* StoredKey = "TutorialTicket";

    static void Bind(platform::FieldBuilder<TutorialTicket>& b);

    static TutorialTicket* Instance() { return _instance.Get(); }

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
    void ShowHands(bool shop, bool slot);
    void DropBonus();

    platform::ObjectRef<platform::SceneObject> _shopPanel;  // the tickets panel
    platform::ObjectRef<platform::SceneObject> _shopButton; // the HUD button that opens it
    platform::ObjectRef<InAppSlotFreeTicket> _slot;
    platform::ObjectRef<platform::SceneObject> _pointerSlot;
    platform::ObjectRef<platform::SceneObject> _pointerShop;
    platform::Template* _bonus = nullptr;     // pick-up dropped after the claim
    platform::Template* _bonusHint = nullptr; // attached to that pick-up
    float _bonusSpawnRaidus = 6;              // world units, horizontal, from the ship
    QuestBase* _questTutorialTicket = nullptr;

    bool _active = false;
    platform::Subscription _ticketReceived;
    platform::Hook<void()>::Binding _start;
    platform::Hook<bool()>::Binding _pointer;
};

} // namespace game
