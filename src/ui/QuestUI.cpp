/*
 * Keeps the quest HUD in step with the handler's current quest and turns clicks on the reward
 * panel into claims. OnCreate prepares panels and buttons, then OnStart subscribes to the handler,
 * whose events switch the per-quest subscriptions and end in Refresh. Both refresh methods ask the
 * handler for the current quest each time instead of relying on the stored pointer. The claims
 * share one path: check completion, copy the save key, pay through the handler, then let
 * AfterClaim close the panel and report the event.
 */
#include "ui/QuestUI.h"

#include "economy/Currency.h"
#include "economy/Tickets.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "quests/QuestBase.h"
#include "quests/QuestHandler.h"
#include "services/ABTest.h"
#include "services/AdsManager.h"
#include "services/Analytics.h"
#include "ui/InAppsPanel.h"

#include <algorithm>
#include <fmt/format.h>

namespace game {

void QuestUI::Bind(platform::FieldBuilder<QuestUI>& b) {
    b.Field("_titleText", &QuestUI::_titleText)
        .Field("_descriptionText", &QuestUI::_descriptionText)
        .Field("_progressText", &QuestUI::_progressText)
        .Field("_progressImage", &QuestUI::_progressImage)
        .Field("_icon", &QuestUI::_icon)
        .Field("_completePanel", &QuestUI::_completePanel)
        .Field("_rewardPanel", &QuestUI::_rewardPanel)
        .Field("_rewardText", &QuestUI::_rewardText)
        .Field("_buttonOpenReward", &QuestUI::_buttonOpenReward)
        .Field("_buttonCloseReward", &QuestUI::_buttonCloseReward)
        .Field("_buttonClaim", &QuestUI::_buttonClaim)
        .Field("_buttonActivateForAds", &QuestUI::_buttonActivateForAds)
        .Field("_buttonActivateForTicket", &QuestUI::_buttonActivateForTicket)
        .Field("_buttonActivateForTicketText", &QuestUI::_buttonActivateForTicketText)
        .Field("_buttonActivateForTicketUnavailableColor",
               &QuestUI::_buttonActivateForTicketUnavailableColor)
        .Field("_panel", &QuestUI::_panel)
        .Field("_defaultPanelSizeX", &QuestUI::_defaultPanelSizeX)
        .Field("_abtestPanelSizeX", &QuestUI::_abtestPanelSizeX);
}

static bool OnlyTickets() {
    return ABTest::Version() == ABTestVersion::OnlyTickets;
}

// The button label in OnCreate and the event names in ClaimRewardForTicket spell this factor out
// as text, so a change here must be made there too.
int QuestUI::TicketMultiplier() {
    return OnlyTickets() ? 2 : 3;
}

void QuestUI::OnCreate() {
    _questHandler = GetEngine().FindObjectOfType<QuestHandler>(true);
    if (auto* o = _completePanel.Get()) o->SetActive(false);
    if (auto* o = _rewardPanel.Get()) {
        o->SetActive(false);
        // Only root canvases draw by their own sorting order: a pop-up with a canvas of its own
        // leaves the HUD, so it covers the labels of the world made after the HUD.
        if (o->GetComponent<platform::Canvas>()) o->GetTransform().SetParent(nullptr, false);
    }
    // This is a starting width: outside OnlyTickets, RefreshRewardPanel picks the narrow one when
    // InAppsPanel is absent or inactive.
    SetPanelWidth(OnlyTickets() ? _abtestPanelSizeX : _defaultPanelSizeX);
    if (auto* t = _buttonActivateForTicketText.Get()) t->SetText(OnlyTickets() ? "2X" : "3X");
    // The normal tint is captured here, before RefreshRewardPanel can recolour the image; read
    // later, it could pick up the unavailable colour as the default.
    if (auto* b = _buttonActivateForTicket.Get())
        if (auto* image = b->GetComponent<platform::Image>())
            _buttonActivateForTicketDefaultColor = image->GetColor();

    const std::pair<platform::Button*, void (QuestUI::*)()> buttons[] = {
        {_buttonOpenReward.Get(), &QuestUI::OpenRewardPanel},
        {_buttonCloseReward.Get(), &QuestUI::CloseRewardPanel},
        {_buttonClaim.Get(), &QuestUI::ClaimReward},
        {_buttonActivateForAds.Get(), &QuestUI::ClaimRewardForAd},
        {_buttonActivateForTicket.Get(), &QuestUI::ClaimRewardForTicket}};
    // Buttons left unset are skipped. The method pointer is copied by an init-capture because a
    // structured binding cannot be captured by plain name in C++17.
    for (const auto& [button, action] : buttons)
        if (button) _clicks.push_back(button->OnClick([this, call = action] { (this->*call)(); }));
}

void QuestUI::OnStart() {
    // The handler may come after the HUD in the scene.
    if (!_questHandler.Get()) _questHandler = GetEngine().FindObjectOfType<QuestHandler>(true);
    if (QuestHandler* handler = _questHandler.Get()) {
        _activated = handler->QuestActivated.Subscribe([this](QuestBase*, QuestBase& quest) {
            Unsubscribe();
            Subscribe(quest);
            Refresh();
        });
        _claimed = handler->RewardClaimed.Subscribe([this](QuestBase&) {
            Unsubscribe();
            Refresh();
        });
        _closed = handler->QuestClosed.Subscribe([this](QuestBase&) {
            Unsubscribe();
            Refresh();
        });
        // A quest activated before this point has already sent its event, so it is picked up
        // directly.
        if (QuestBase* quest = handler->CurrentQuest()) Subscribe(*quest);
    }
    // The ticket count can change while the reward panel is open, and its buttons and tint depend
    // on it.
    _ticketsChanged = Tickets::Changed.Subscribe([this] { RefreshRewardPanel(); });
    Refresh();
}

void QuestUI::OnDestroy() {
    Unsubscribe();
    _activated.Reset();
    _claimed.Reset();
    _closed.Reset();
    _ticketsChanged.Reset();
    _clicks.clear();
}

void QuestUI::Subscribe(QuestBase& quest) {
    _quest = &quest;
    _progressChanged = quest.ProgressChanged.Subscribe([this] { Refresh(); });
    _completed = quest.Completed.Subscribe([this] { Refresh(); });
}

void QuestUI::Unsubscribe() {
    _quest = nullptr;
    _progressChanged.Reset();
    _completed.Reset();
}

void QuestUI::Refresh() {
    QuestHandler* handler = _questHandler.Get();
    QuestBase* quest = handler ? handler->CurrentQuest() : nullptr;
    // Hiding the HUD keeps the handler subscriptions, which are released only in OnDestroy, so a
    // later QuestActivated can show it again.
    Object().SetActive(quest != nullptr);
    if (!quest) return;
    if (auto* i = _icon.Get()) i->SetSprite(quest->Icon());
    if (auto* t = _descriptionText.Get()) t->SetText(quest->Description());
    const int current = quest->CurrentAmount();
    const int target = quest->TargetAmount();
    // The count is capped at the target: 12 of 10 reads "10/10".
    if (auto* t = _progressText.Get())
        t->SetText(fmt::format("{}/{}", std::min(current, target), target));
    // The cast avoids integer division: 3 of 12 fills 0.25, not 0. A target of 0 or less gives a
    // full bar instead of a division by zero.
    if (auto* i = _progressImage.Get())
        i->SetFillAmount(target > 0 ? std::clamp(static_cast<float>(current) / target, 0.0f, 1.0f)
                                    : 1.0f);
    // This goes by the amounts alone, while the claim methods ask the quest's own IsCompleted.
    if (auto* o = _completePanel.Get()) o->SetActive(current >= target);
}

void QuestUI::SetPanelWidth(float width) {
    if (platform::RectTransform* rect = _panel.Get())
        rect->SetSizeDelta({width, rect->SizeDelta().y});
}

bool QuestUI::RewardPanelOpen() const {
    const platform::SceneObject* o = _rewardPanel.Get();
    // A panel that is switched on under an inactive parent counts as closed.
    return o && o->ActiveInHierarchy();
}

bool QuestUI::CompletePanelShown() const {
    const platform::SceneObject* o = _completePanel.Get();
    return o && o->ActiveInHierarchy();
}

void QuestUI::OpenRewardPanel() {
    if (auto* o = _rewardPanel.Get()) o->SetActive(true);
    // Refilled on each opening because the state of InAppsPanel is polled, with no subscription
    // here to report its changes.
    RefreshRewardPanel();
}

void QuestUI::CloseRewardPanel() {
    if (auto* o = _rewardPanel.Get()) o->SetActive(false);
}

void QuestUI::RefreshRewardPanel() {
    QuestHandler* handler = _questHandler.Get();
    QuestBase* quest = handler ? handler->CurrentQuest() : nullptr;
    if (!quest) return;
    if (auto* t = _rewardText.Get()) t->SetText(Currency::ConvertAmount("+", quest->Reward()));
    const int tickets = Tickets::Value();
    platform::Button* ticketButton = _buttonActivateForTicket.Get();
    platform::Button* adsButton = _buttonActivateForAds.Get();
    if (OnlyTickets()) {
        SetPanelWidth(_abtestPanelSizeX);
        // The two buttons replace each other: with 1 ticket only the ticket button shows, with 0
        // only the advert button.
        if (ticketButton) ticketButton->Object().SetActive(tickets > 0);
        if (adsButton) adsButton->Object().SetActive(tickets == 0);
    } else {
        const InAppsPanel* ticketsPanel = InAppsPanel::Instance();
        // Here the ticket button depends on the panel being available, not on the count, because a
        // click without tickets leads to that panel. The advert button is left as it is.
        const bool available = ticketsPanel && ticketsPanel->Active();
        SetPanelWidth(available ? _defaultPanelSizeX : _abtestPanelSizeX);
        if (ticketButton) ticketButton->Object().SetActive(available);
    }
    // Having no tickets only changes the colour; the button must stay clickable so that
    // ClaimRewardForTicket can open the tickets panel.
    if (ticketButton)
        if (auto* image = ticketButton->GetComponent<platform::Image>())
            image->SetColor(tickets <= 0 ? _buttonActivateForTicketUnavailableColor
                                         : _buttonActivateForTicketDefaultColor);
}

// Runs after the handler has paid. It takes the key as a string, not the quest, because the
// claimed quest may no longer be the current one.
void QuestUI::AfterClaim(const std::string& designEvent, const std::string& appEvent,
                         const std::string& key) {
    CloseRewardPanel();
    Refresh();
    Analytics::NewDesignEvent(designEvent + key);
    Analytics::NewAppEvent(appEvent, "Quest", key);
}

void QuestUI::ClaimReward() {
    QuestHandler* handler = _questHandler.Get();
    QuestBase* quest = handler ? handler->CurrentQuest() : nullptr;
    if (!quest || !quest->IsCompleted()) return;
    // Copied before the claim so that the quest need not be touched once the handler has dealt
    // with it.
    const std::string key = quest->SaveKey();
    handler->ClaimReward();
    AfterClaim("Quest_Reward:Claimed:", "Quest_Reward_Claim", key);
}

void QuestUI::ClaimRewardForAd() {
    QuestHandler* handler = _questHandler.Get();
    QuestBase* quest = handler ? handler->CurrentQuest() : nullptr;
    if (!quest || !quest->IsCompleted()) return;
    // The advert finishes later, and the HUD may be destroyed by then; the callback therefore goes
    // through this reference instead of capturing the raw this pointer.
    platform::ObjectRef<QuestUI> self(this);
    AdsManager::ShowReward([self, quest] {
        QuestUI* ui = self.Get();
        QuestHandler* h = ui ? ui->_questHandler.Get() : nullptr;
        // The advert may end after the quest was claimed some other way: pay only once.
        if (!h || h->CurrentQuest() != quest) return;
        const std::string key = quest->SaveKey();
        // The advert factor is 2 in every A/B version, unlike the ticket's.
        h->ClaimRewardForAd(2);
        ui->AfterClaim("Quest_Reward:Claimed2X:", "Quest_Reward_Claim_2X", key);
    });
}

void QuestUI::ClaimRewardForTicket() {
    QuestHandler* handler = _questHandler.Get();
    QuestBase* quest = handler ? handler->CurrentQuest() : nullptr;
    if (!quest || !quest->IsCompleted()) return;
    // Without a ticket nothing is claimed: the reward panel gives way to the tickets panel, and
    // the quest stays claimable.
    if (Tickets::Value() <= 0) {
        CloseRewardPanel();
        if (InAppsPanel* panel = InAppsPanel::Instance()) panel->Open();
        return;
    }
    const std::string key = quest->SaveKey();
    const std::string x = OnlyTickets() ? "2X" : "3X";
    // One ticket is spent whatever the factor. The completion and ticket checks above must come
    // first, since nothing below gives the ticket back.
    Tickets::SetValue(Tickets::Value() - 1);
    // The handler's advert claim serves tickets as well, since it takes just a factor: a ticket
    // passes 2 in OnlyTickets and 3 otherwise.
    handler->ClaimRewardForAd(TicketMultiplier());
    AfterClaim("Quest_Reward:Claimed" + x + "FotTicket:", "Quest_Reward_Claim_" + x + "ForTicket",
               key);
}

} // namespace game
