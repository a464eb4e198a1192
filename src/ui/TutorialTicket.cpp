/*
 * Starts, guides and ends the tickets lesson, with _active marking a running one and StoredKey a
 * finished one. OnCreate hides the button and counters of a profile without the key, then listens
 * for the quest's start call and the slot's claim. Activate shows them again and lets OnUpdate
 * move the hands and time the wait for a ticket. A claim or the timed-out wait both end in
 * TicketReceived, which drops the bonus and stores the key.
 */
#include "ui/TutorialTicket.h"

#include "bonuses/BonusGameObject.h"
#include "combat/AreasOfBattle.h"
#include "economy/Tickets.h"
#include "economy/TicketsText.h"
#include "platform/content/ObjectBuilder.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/math/Mathf.h"
#include "platform/store/KeyValueStore.h"
#include "player/PlayerController.h"
#include "quests/QuestBase.h"
#include "quests/QuestHandler.h"
#include "quests/QuestTicket.h"
#include "ui/InAppSlotFreeTicket.h"
#include "ui/InAppsPanel.h"

namespace game {

// Filled in OnCreate and emptied in OnDestroy; HideCountersWhileLocked takes an empty slot to mean
// that the scene has no lesson.
platform::InstanceSlot<TutorialTicket> TutorialTicket::_instance;

void TutorialTicket::Bind(platform::FieldBuilder<TutorialTicket>& b) {
    b.Binds(QuestTicket::StartTicketsLesson).Binds(BonusGameObject::BonusPointerActive);
    b.Field("_shopPanel", &TutorialTicket::_shopPanel)
        .Field("_shopButton", &TutorialTicket::_shopButton)
        .Field("_slot", &TutorialTicket::_slot)
        .Field("_pointerSlot", &TutorialTicket::_pointerSlot)
        .Field("_pointerShop", &TutorialTicket::_pointerShop)
        .Field("_bonus", &TutorialTicket::_bonus)
        .Field("_bonusHint", &TutorialTicket::_bonusHint)
        .Field("_bonusSpawnRaidus", &TutorialTicket::_bonusSpawnRaidus)
        .Field("_questTutorialTicket", &TutorialTicket::_questTutorialTicket)
        .Field("_offlineTicketDelay", &TutorialTicket::_offlineTicketDelay);
}

void TutorialTicket::OnCreate() {
    _instance.Set(this);
    ShowHands(false, false);
    // A lesson that is already running keeps its button and counters visible.
    if (!platform::StoreOf(GetEngine()).HasKey(StoredKey) && !_active) ShowTickets(false);
    if (InAppSlotFreeTicket* slot = _slot.Get())
        _ticketReceived = slot->Activated.Subscribe([this] { TicketReceived(); });
    _start = QuestTicket::StartTicketsLesson.Bind([this] { Activate(); });
    _pointer = BonusGameObject::BonusPointerActive.Bind([this] { return BonusPointerActive(); });
    // A tickets quest restored before the lesson existed could not start it.
    const QuestHandler* handler = QuestHandler::Instance();
    if (handler && _questTutorialTicket && handler->CurrentQuest() == _questTutorialTicket)
        Activate();
}

// The claim handler and both hook bindings capture this, so they are released along with the
// component.
void TutorialTicket::OnDestroy() {
    _ticketReceived.Reset();
    _start.Reset();
    _pointer.Reset();
    _instance.ClearIf(this);
}

void TutorialTicket::ShowTickets(bool shown) {
    if (platform::SceneObject* button = _shopButton.Get()) button->SetActive(shown);
    ShowCounters(GetEngine(), shown);
}

// Switches each counter's parent, so whatever sits beside the number goes with it; a counter
// without a parent is left alone. Showing has to reach counters hidden by an earlier call, hence
// the true argument to the search.
void TutorialTicket::ShowCounters(platform::Engine& engine, bool shown) {
    for (TicketsText* counter : engine.FindObjectsOfType<TicketsText>(true))
        if (platform::Transform* parent = counter->GetTransform().Parent())
            parent->Object().SetActive(shown);
}

void TutorialTicket::HideCountersWhileLocked(platform::Engine& engine) {
    if (Instance() || platform::StoreOf(engine).HasKey(StoredKey)) return;
    ShowCounters(engine, false);
}

void TutorialTicket::ShowHands(bool shop, bool slot) {
    if (platform::SceneObject* hand = _pointerShop.Get()) hand->SetActive(shop);
    if (platform::SceneObject* hand = _pointerSlot.Get()) hand->SetActive(slot);
}

// Only the presence of the key matters, not its value. Calling this again during a running lesson
// changes nothing.
void TutorialTicket::Activate() {
    if (platform::StoreOf(GetEngine()).HasKey(StoredKey)) return;
    _active = true;
    ShowTickets(true);
}

void TutorialTicket::OnUpdate() {
    if (!_active) return;
    const platform::SceneObject* panel = _shopPanel.Get();
    const bool open = panel && panel->ActiveInHierarchy();
    ShowHands(!open, open);
    const InAppSlotFreeTicket* slot = _slot.Get();
    // The wait must be unbroken: closing the panel or receiving a time sets it back to 0, so two
    // waits of 2 s do not add up to a delay of 3 s.
    if (!open || !slot || slot->TimeReceived()) {
        _offlineWait = 0;
        return;
    }
    // Unscaled time keeps the wait in real seconds even when game time is slowed or paused.
    _offlineWait += GetEngine().GetTime().UnscaledDeltaTime();
    if (_offlineWait >= _offlineTicketDelay) GiveOfflineTicket();
}

void TutorialTicket::GiveOfflineTicket() {
    _offlineWait = 0;
    Tickets::Add(1);
    if (InAppsPanel* panel = InAppsPanel::Instance()) panel->ShowPurchase("+1", true);
    // This ticket does not come through the slot, so the lesson is ended directly. That clears
    // _active, which stops OnUpdate from giving another.
    TicketReceived();
}

void TutorialTicket::TicketReceived() {
    // The slot can be claimed again long after the lesson; those claims must not drop further
    // bonuses.
    if (!_active) return;
    _active = false;
    ShowHands(false, false);
    DropBonus();
    platform::StoreOf(GetEngine()).SetInt(StoredKey, 1);
}

void TutorialTicket::DropBonus() {
    PlayerController* ship = PlayerController::Instance();
    if (!ship || !_bonus) return;
    const platform::Vec3 shipPosition = ship->GetTransform().Position();
    const platform::Vec3 v = GetRandom().OnUnitSphere();
    // Dropping y flattens the random direction, so the radius is the farthest the bonus can land:
    // (0.6, 0.64, 0.48) with radius 6 gives (3.6, 0, 2.88), about 4.6 units away.
    const platform::Vec3 offset{v.x * _bonusSpawnRaidus, 0, v.z * _bonusSpawnRaidus};
    const AreasOfBattle* areas = AreasOfBattle::Instance();
    const int shipArea = areas ? areas->GetPlayerArea() : 0;
    // Eight turns of 45 degrees cover the full circle at one distance, and the first point in the
    // ship's area wins. If none fits, nothing is dropped and TicketReceived still stores the key.
    for (int step = 0; step < 8; ++step) {
        const platform::Quat turn = platform::math::AngleAxis(45.0f * step, {0, 1, 0});
        const platform::Vec3 point = shipPosition + turn * offset;
        // The + 1 brings GetArea to the numbering of GetPlayerArea, so a result of 2 matches a
        // ship in area 3. Without areas both sides are 0 and the first point is taken.
        const int area = areas ? areas->GetArea(point) + 1 : 0;
        if (area != shipArea) continue;
        platform::SceneObject* bonus =
            platform::Instantiate(GetEngine(), *_bonus, point, platform::Quat{1, 0, 0, 0});
        if (!bonus) return;
        if (auto* pickUp = bonus->GetComponent<BonusGameObject>()) {
            pickUp->SetTicketPointer(true);
            pickUp->SetTutorial(true);
        }
        if (_bonusHint)
            platform::Instantiate(GetEngine(), *_bonusHint, point, platform::Quat{1, 0, 0, 0},
                                  bonus);
        return;
    }
}

// Answers true only after the lesson has ended and while its quest is short of its target: 0 of 1
// points, 1 of 1 does not. The null check keeps an unset quest field from matching when there is
// no current quest.
bool TutorialTicket::BonusPointerActive() const {
    if (_active) return false;
    const QuestHandler* handler = QuestHandler::Instance();
    const QuestBase* quest = handler ? handler->CurrentQuest() : nullptr;
    return quest && quest == _questTutorialTicket && quest->CurrentAmount() < quest->TargetAmount();
}

} // namespace game
