/*
 * Runs a bonus pick-up from its appearance to its removal. Each frame it asks PickUpOffer whether
 * the ship is near, and a timed pick-up also counts down, swaps its payment buttons and expires. A
 * click enters one of three payment paths. The choice path leads into one of the other two, and
 * both of those raise Taken, call ActivateBonus and then report to analytics, in that order. The
 * shared _taken flag turns away a second payment while the pick-up waits for the end of the frame
 * to be removed.
 */
#include "bonuses/BonusGameObject.h"

#include "bonuses/BonusBase.h"
#include "bonuses/PickUpOffer.h"
#include "economy/Tickets.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/ABTest.h"
#include "services/AdsManager.h"
#include "services/Analytics.h"
#include "services/AnalyticsContext.h"

namespace game {

void BonusGameObject::Bind(platform::FieldBuilder<BonusGameObject>& b) {
    b.Calls(BonusPointerActive).Calls(OpenTicketsPanel).Calls(ShowAdOrTicket);
    b.Field("_bonusType", &BonusGameObject::_bonusType)
        .Field("_radius", &BonusGameObject::_radius)
        .Field("_button", &BonusGameObject::_button)
        .Field("_destroyDelay", &BonusGameObject::_destroyDelay)
        .Field("_destroyIndicator", &BonusGameObject::_destroyIndicator)
        .Field("_destroyIndicatorPointer", &BonusGameObject::_destroyIndicatorPointer)
        .Field("_destroyText", &BonusGameObject::_destroyText)
        .Field("_destroyIndicatorParent", &BonusGameObject::_destroyIndicatorParent)
        .Field("_buttonActivate", &BonusGameObject::_buttonActivate)
        .Field("_buttonActivateForTicket", &BonusGameObject::_buttonActivateForTicket)
        .Field("_buttonActivateForAdOrTicket", &BonusGameObject::_buttonActivateForAdOrTicket)
        .Field("_pointer", &BonusGameObject::_pointer);
}

platform::Hook<void()> BonusGameObject::OpenTicketsPanel{"BonusGameObject.OpenTicketsPanel"};
platform::Hook<void(std::function<void()>, std::function<void()>, bool)>
    BonusGameObject::ShowAdOrTicket{"BonusGameObject.ShowAdOrTicket"};
platform::Hook<bool()> BonusGameObject::BonusPointerActive{"BonusGameObject.BonusPointerActive"};
platform::StaticEvent<BonusGameObject, BonusType, BonusGameObject::Payment> BonusGameObject::Taken;

std::vector<BonusGameObject*> BonusGameObject::All() {
    platform::Engine* engine = platform::Engine::Current();
    return engine ? engine->FindObjectsOfType<BonusGameObject>() : std::vector<BonusGameObject*>{};
}

// An unbound hook gives no value, which counts as no pointer.
bool BonusGameObject::PointerActive() {
    return BonusPointerActive().value_or(false);
}

void BonusGameObject::OnCreate() {
    if (platform::SceneObject* p = _pointer.Get()) p->SetActive(PointerActive());
    _time = _destroyDelay;
    if (_destroyDelay <= 0)
        if (platform::SceneObject* parent = _destroyIndicatorParent.Get()) parent->SetActive(false);
    if (platform::Animator* a = _button.Get()) a->Play("Inactive", 0, 1);
    // Both ticket buttons start hidden, because RefreshButtons later touches just the one for the
    // current A/B branch and could leave the other showing.
    if (platform::Button* b = _buttonActivateForTicket.Get()) b->Object().SetActive(false);
    if (platform::Button* b = _buttonActivateForAdOrTicket.Get()) b->Object().SetActive(false);
    if (platform::Button* b = _buttonActivate.Get())
        _clicks.push_back(b->OnClick([this] { Activate(); }));
    if (platform::Button* b = _buttonActivateForTicket.Get())
        _clicks.push_back(b->OnClick([this] { ActivateForTicket(); }));
    if (platform::Button* b = _buttonActivateForAdOrTicket.Get())
        _clicks.push_back(b->OnClick([this] { ActivateForAdOrTicket(); }));
}

// The click handlers hold a bare this, so they must not outlive the pick-up.
void BonusGameObject::OnDestroy() {
    _clicks.clear();
}

void BonusGameObject::OnUpdate() {
    _offered = PickUpOffer::ShipNear(GetTransform().Position(), _radius);
    if (platform::Animator* a = _button.Get()) a->SetBool("Active", _offered);
    // A pick-up without a life span stops here: it must not reach the expiry test below, which a
    // time of 0 would pass.
    if (!(_time > 0)) return;

    // CountDown lowers _time through the reference, so the expiry test sees this frame's value:
    // 0.01 s left and a 0.02 s frame end the pick-up now.
    PickUpOffer::CountDown(_time, _destroyDelay, GetTime().DeltaTime(), _destroyIndicator.Get(),
                           _destroyIndicatorPointer.Get(), _destroyText.Get());
    RefreshButtons();
    if (platform::SceneObject* p = _pointer.Get()) p->SetActive(PointerActive());
    if (_time <= 0) GetEngine().Destroy(Object());
}

void BonusGameObject::RefreshButtons() {
    // With 0 tickets the advert button shows and the branch's ticket button hides; with 3 tickets
    // it is the other way round.
    const bool hasTickets = Tickets::Value() != 0;
    const bool onlyTickets = ABTest::Version() == ABTestVersion::OnlyTickets;
    if (platform::Button* b = _buttonActivate.Get()) b->Object().SetActive(!hasTickets);
    platform::Button* shown =
        onlyTickets ? _buttonActivateForTicket.Get() : _buttonActivateForAdOrTicket.Get();
    if (shown) shown->Object().SetActive(Tickets::Value() >= 1);
}

void BonusGameObject::Activate() {
    if (_taken) return;
    // The advert may finish after the pick-up has expired or been paid for with a ticket, so the
    // callback holds an ObjectRef and checks both it and _taken again before giving the bonus.
    platform::ObjectRef<BonusGameObject> self(this);
    AdsManager::ShowReward([self] {
        BonusGameObject* pickUp = self.Get();
        if (!pickUp || pickUp->_taken) return;
        Taken.Raise(pickUp->_bonusType, Payment::Advert);
        pickUp->ActivateBonus();
        pickUp->ReportPayment("ActivatedForReward");
    });
}

void BonusGameObject::ActivateForTicket() {
    if (_taken) return;
    if (Tickets::Value() < 1) {
        OpenTicketsPanel();
        return;
    }
    // The ticket is spent before Taken is raised, so listeners already see the lowered count.
    Tickets::SetValue(Tickets::Value() - 1);
    Taken.Raise(_bonusType, Payment::Ticket);
    ActivateBonus();
    ReportPayment("ActivatedForTicket");
}

void BonusGameObject::ActivateForAdOrTicket() {
    if (_taken) return;
    // The pop-up can outlast the pick-up, so each choice looks it up again and does nothing if it
    // is gone.
    platform::ObjectRef<BonusGameObject> self(this);
    ShowAdOrTicket(
        [self] {
            if (BonusGameObject* p = self.Get()) p->Activate();
        },
        [self] {
            if (BonusGameObject* p = self.Get()) p->ActivateForTicket();
        },
        PointerActive());
}

// Setting _taken first makes further clicks in this frame return early. Without a bonus instance
// of this type the pick-up is still removed, but nothing starts.
void BonusGameObject::ActivateBonus() {
    _taken = true;
    GetEngine().Destroy(Object());
    if (BonusBase* bonus = BonusBase::InstanceOf(_bonusType)) bonus->Activate();
}

void BonusGameObject::ReportPayment(const std::string& how) const {
    // A tutorial pick-up paid with a ticket gives "Bonus_Tutorial_ActivatedForTicket", an ordinary
    // one "Bonus_ActivatedForTicket". Either report below is left out when AnalyticsContext
    // returns no value for it.
    const std::string event = std::string(_tutorial ? "Bonus_Tutorial" : "Bonus") + "_" + how;
    const std::string name = BonusTypeName(_bonusType);
    if (auto path = AnalyticsContext::Path(event, name)) Analytics::NewDesignEvent(*path);
    if (auto parameters = AnalyticsContext::Parameters({Parameter("Bonus", name)}))
        Analytics::NewAppEvent(event, *parameters);
}

} // namespace game
