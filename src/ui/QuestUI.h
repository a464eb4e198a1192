// QuestUI: the HUD panel of the current quest: icon, task, progress as "current/target" and a
// bar, and a completion panel once the target is reached. Its reward panel claims the reward
// plainly, doubled for a rewarded advert, or multiplied for one ticket; which of these show and
// the ticket's factor follow the player's A/B version and whether the tickets panel is
// available. The panel shows exactly while a quest is current.
#pragma once

#include "platform/content/FieldBuilder.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/ObjectRef.h"
#include "platform/math/Types.h"

#include <vector>

namespace platform {
class Button;
class Image;
class RectTransform;
class Text;
} // namespace platform

namespace game {

class QuestBase;
class QuestHandler;

class QuestUI : public platform::Component {
public:
    static void Bind(platform::FieldBuilder<QuestUI>& b);

    void OpenRewardPanel();
    void CloseRewardPanel();
    void ClaimReward();
    void ClaimRewardForAd();
    void ClaimRewardForTicket();

    /// The ticket claim's factor: 2 for OnlyTickets, 3 for Control.
    static int TicketMultiplier();

    bool RewardPanelOpen() const;
    bool CompletePanelShown() const;
    platform::Button* OpenRewardButton() const { return _buttonOpenReward.Get(); }
    platform::Button* ClaimButton() const { return _buttonClaim.Get(); }
    platform::Button* AdsButton() const { return _buttonActivateForAds.Get(); }
    platform::Button* TicketButton() const { return _buttonActivateForTicket.Get(); }

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void Subscribe(QuestBase& quest);
    void Unsubscribe();
    void Refresh();
    void RefreshRewardPanel();
    void SetPanelWidth(float width);
    void AfterClaim(const std::string& designEvent, const std::string& appEvent,
                    const std::string& key);

    platform::ObjectRef<platform::Text> _titleText;
    platform::ObjectRef<platform::Text> _descriptionText;
    platform::ObjectRef<platform::Text> _progressText;
    platform::ObjectRef<platform::Image> _progressImage;
    platform::ObjectRef<platform::Image> _icon;
    platform::ObjectRef<platform::SceneObject> _completePanel;
    platform::ObjectRef<platform::SceneObject> _rewardPanel;
    platform::ObjectRef<platform::Text> _rewardText;
    platform::ObjectRef<platform::Button> _buttonOpenReward;  // on the completion panel
    platform::ObjectRef<platform::Button> _buttonCloseReward; // may be empty
    platform::ObjectRef<platform::Button> _buttonClaim;       // the plain claim
    platform::ObjectRef<platform::Button> _buttonActivateForAds;
    platform::ObjectRef<platform::Button> _buttonActivateForTicket;
    platform::ObjectRef<platform::Text> _buttonActivateForTicketText;
    platform::Color _buttonActivateForTicketUnavailableColor{0.45f, 0.45f, 0.5f, 1};
    platform::ObjectRef<platform::RectTransform> _panel;
    float _defaultPanelSizeX = 900; // canvas units, with the ticket option in Control
    float _abtestPanelSizeX = 640;  // canvas units, otherwise

    platform::ObjectRef<QuestHandler> _questHandler;
    platform::Color _buttonActivateForTicketDefaultColor{1, 1, 1, 1};
    QuestBase* _quest = nullptr; // the quest subscribed to
    platform::Subscription _progressChanged;
    platform::Subscription _completed;
    platform::Subscription _activated;
    platform::Subscription _claimed;
    platform::Subscription _closed;
    platform::Subscription _ticketsChanged;
    std::vector<platform::Subscription> _clicks;
};

} // namespace game
