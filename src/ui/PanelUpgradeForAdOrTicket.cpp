/*
 * Holds one offer at a time as a pair of callbacks and lets a button click choose which one runs.
 * Direct callers reach the pop-up through Instance, bonus objects through the hook bound in
 * OnCreate, and both routes end in Show, which stores the pair and activates the object. The
 * ticket count is only read here, so the ticket callback has to do any spending itself.
 */
#include "ui/PanelUpgradeForAdOrTicket.h"

#include "bonuses/BonusGameObject.h"
#include "economy/Tickets.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace game {

void PanelUpgradeForAdOrTicket::Bind(platform::FieldBuilder<PanelUpgradeForAdOrTicket>& b) {
    b.Binds(BonusGameObject::ShowAdOrTicket);
    b.Field("_buttonTicket", &PanelUpgradeForAdOrTicket::_buttonTicket)
        .Field("_buttonAd", &PanelUpgradeForAdOrTicket::_buttonAd)
        .Field("_buttonClose", &PanelUpgradeForAdOrTicket::_buttonClose)
        .Field("_textTicket", &PanelUpgradeForAdOrTicket::_textTicket)
        .Field("_ticketPointer", &PanelUpgradeForAdOrTicket::_ticketPointer)
        .Field("_disableInAwake", &PanelUpgradeForAdOrTicket::_disableInAwake);
}

platform::InstanceSlot<PanelUpgradeForAdOrTicket> PanelUpgradeForAdOrTicket::_instance;

PanelUpgradeForAdOrTicket* PanelUpgradeForAdOrTicket::Instance() {
    // A search that finds nothing leaves the slot empty, so each later call searches the scene
    // again until a pop-up exists.
    if (PanelUpgradeForAdOrTicket* cached = _instance.Get()) return cached;
    platform::Engine* engine = platform::Engine::Current();
    if (!engine) return nullptr;
    auto* found = engine->FindObjectOfType<PanelUpgradeForAdOrTicket>(true);
    _instance.Set(found);
    return found;
}

void PanelUpgradeForAdOrTicket::OnCreate() {
    if (platform::Button* b = _buttonAd.Get())
        _clicks.push_back(b->OnClick([this] { UpgradeForAd(); }));
    if (platform::Button* b = _buttonTicket.Get())
        _clicks.push_back(b->OnClick([this] { UpgradeForTicket(); }));
    if (platform::Button* b = _buttonClose.Get())
        _clicks.push_back(b->OnClick([this] { Close(); }));
    _bonusOffers = BonusGameObject::ShowAdOrTicket.Bind(
        [this](std::function<void()> forAd, std::function<void()> forTicket, bool pointer) {
            Show(std::move(forAd), std::move(forTicket), pointer);
        });
    if (_disableInAwake) Object().SetActive(false);
}

void PanelUpgradeForAdOrTicket::OnDestroy() {
    _bonusOffers.Reset();
    _clicks.clear();
    _instance.ClearIf(this);
}

void PanelUpgradeForAdOrTicket::Show(std::function<void()> buyForAd,
                                     std::function<void()> buyForTicket, bool ticketPointer) {
    _upgradedForAd = std::move(buyForAd);
    _upgradedForTicket = std::move(buyForTicket);
    // The count is read once per opening: text and button do not follow later changes until the
    // next Show. With 0 tickets the button stays visible but cannot be clicked.
    const int tickets = Tickets::Value();
    if (platform::Text* t = _textTicket.Get()) t->SetText("Available: " + std::to_string(tickets));
    if (platform::Button* b = _buttonTicket.Get()) b->SetInteractable(tickets >= 1);
    if (platform::SceneObject* p = _ticketPointer.Get()) p->SetActive(ticketPointer);
    // A first activation runs OnCreate, which must not hide the pop-up again.
    _disableInAwake = false;
    Object().SetActive(true);
}

void PanelUpgradeForAdOrTicket::UpgradeForAd() {
    // The callback is taken out and the member emptied before the call, so a second click arriving
    // while it runs finds nothing to repeat. The explicit null is needed because a moved-from
    // std::function is left in an unspecified state.
    std::function<void()> action = std::move(_upgradedForAd);
    _upgradedForAd = nullptr;
    if (action) action();
    Close();
}

void PanelUpgradeForAdOrTicket::UpgradeForTicket() {
    std::function<void()> action = std::move(_upgradedForTicket);
    _upgradedForTicket = nullptr;
    if (action) action();
    Close();
}

void PanelUpgradeForAdOrTicket::Close() {
    Object().SetActive(false);
}

} // namespace game
