// PanelUpgradeForAdOrTicket: the pop-up that lets the player take an offer (an upgrade level, a
// bonus) for a rewarded advert or for a ticket. One per scene, shared by the shop rows and the
// bonus pick-ups; it may start inactive, so Instance finds it with inactive objects included and
// caches it. Show remembers what each choice runs; a choice runs its action once, forgets it and
// closes the pop-up. Bonus pick-ups reach it through BonusGameObject::ShowAdOrTicket, which the
// pop-up binds while it lives.
#pragma once

#include "platform/content/FieldBuilder.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Hook.h"
#include "platform/core/ObjectRef.h"

#include <functional>
#include <vector>

namespace platform {
class Button;
class Text;
} // namespace platform

namespace game {

class PanelUpgradeForAdOrTicket : public platform::Component {
public:
    static void Bind(platform::FieldBuilder<PanelUpgradeForAdOrTicket>& b);

    /// The scene's pop-up: cached, else searched (inactive objects too) and cached; null when
    /// the scene has none.
    static PanelUpgradeForAdOrTicket* Instance();

    /// Remembers both choices, shows the tickets held and opens the pop-up; `ticketPointer`
    /// shows the pointer at the ticket button (tickets lesson).
    void Show(std::function<void()> buyForAd, std::function<void()> buyForTicket,
              bool ticketPointer);
    /// Runs the advert choice (if any), forgets it and closes.
    void UpgradeForAd();
    /// Runs the ticket choice (if any), forgets it and closes.
    void UpgradeForTicket();
    /// Hides the pop-up; the choice not taken stays until the next Show.
    void Close();

    platform::Button* ButtonAd() const { return _buttonAd.Get(); }
    platform::Button* ButtonTicket() const { return _buttonTicket.Get(); }

    void OnCreate() override;
    void OnDestroy() override;

private:
    static platform::InstanceSlot<PanelUpgradeForAdOrTicket> _instance;

    platform::ObjectRef<platform::Button> _buttonTicket;
    platform::ObjectRef<platform::Button> _buttonAd;    // runs UpgradeForAd
    platform::ObjectRef<platform::Button> _buttonClose; // may be empty
    platform::ObjectRef<platform::Text> _textTicket;    // "Available: " + tickets
    platform::ObjectRef<platform::SceneObject> _ticketPointer;
    bool _disableInAwake = true; // hide the pop-up when it is created

    std::function<void()> _upgradedForAd;
    std::function<void()> _upgradedForTicket;
    std::vector<platform::Subscription> _clicks;
    platform::Hook<void(std::function<void()>, std::function<void()>, bool)>::Binding _bonusOffers;
};

} // namespace game
