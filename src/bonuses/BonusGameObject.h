// BonusGameObject: a bonus pick-up floating in the world. While the ship is within `_radius`
// (horizontally, times ShipRadius::Multiplier) its button group pops up; the player pays for
// the bonus with a rewarded advert (Activate) or one ticket (ActivateForTicket), or opens the
// advert-or-ticket choice (ActivateForAdOrTicket). Which button shows follows the tickets held
// and the A/B branch. A pick-up with a life span counts it down on its fill and text and
// removes itself when it runs out; taking it starts the bonus of `_bonusType` and removes it.
//
// The tickets panel, the choice pop-up and the tickets lesson's pointer live in the UI, which
// binds the three hooks below; unbound, the step that needs them is skipped.
#pragma once

#include "bonuses/BonusType.h"
#include "platform/content/FieldBuilder.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Hook.h"
#include "platform/core/ObjectRef.h"

#include <functional>
#include <string>
#include <vector>

namespace platform {
class Animator;
class Button;
class Image;
class Text;
} // namespace platform

namespace game {

class BonusGameObject : public platform::Component {
public:
    /// How a pick-up was paid for.
    enum class Payment { Advert, Ticket };

    static void Bind(platform::FieldBuilder<BonusGameObject>& b);

    /// Bound by the tickets panel: opens it (nothing while the HUD's tickets button is hidden).
    static platform::Hook<void()> OpenTicketsPanel;
    /// Bound by the advert-or-ticket pop-up: shows it with the two choices and the pointer flag.
    static platform::Hook<void(std::function<void()>, std::function<void()>, bool)> ShowAdOrTicket;
    /// Bound by the tickets lesson: whether pick-ups point at their ticket button.
    static platform::Hook<bool()> BonusPointerActive;

    /// Raised when a pick-up was paid for, before its bonus starts.
    static platform::StaticEvent<BonusGameObject, BonusType, Payment> Taken;

    /// Pays with a rewarded advert; the bonus starts only when the advert completes.
    void Activate();
    /// Pays with one ticket; without tickets opens the tickets panel instead.
    void ActivateForTicket();
    /// Opens the advert-or-ticket choice.
    void ActivateForAdOrTicket();

    BonusType Type() const { return _bonusType; }
    float TimeLeft() const { return _time; }
    /// Whether the button group is popped up (the ship is near).
    bool Offered() const { return _offered; }
    bool TicketPointer() const { return _ticketPointer; }
    void SetTicketPointer(bool on) { _ticketPointer = on; }
    bool Tutorial() const { return _tutorial; }
    void SetTutorial(bool on) { _tutorial = on; }

    platform::Button* AdvertButton() const { return _buttonActivate.Get(); }
    platform::Button* TicketButton() const { return _buttonActivateForTicket.Get(); }
    platform::Button* ChoiceButton() const { return _buttonActivateForAdOrTicket.Get(); }

    /// The pick-ups in the scene (enabled ones), in creation order.
    static std::vector<BonusGameObject*> All();

    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

protected:
    /// Removes the pick-up (at the end of the frame) and starts its bonus.
    virtual void ActivateBonus();

private:
    static bool PointerActive();
    void RefreshButtons();
    void ReportPayment(const std::string& how) const;

    BonusType _bonusType = BonusType::Speed;
    float _radius = 5;       // world units, horizontal, before ShipRadius::Multiplier
    float _destroyDelay = 0; // seconds of life; 0 or less: never expires
    platform::ObjectRef<platform::Animator> _button; // bool "Active", state "Inactive"
    platform::ObjectRef<platform::Image> _destroyIndicator;
    platform::ObjectRef<platform::Image> _destroyIndicatorPointer; // may be empty
    platform::ObjectRef<platform::Text> _destroyText;
    platform::ObjectRef<platform::SceneObject> _destroyIndicatorParent;
    platform::ObjectRef<platform::Button> _buttonActivate;
    platform::ObjectRef<platform::Button> _buttonActivateForTicket;
    platform::ObjectRef<platform::Button> _buttonActivateForAdOrTicket;
    platform::ObjectRef<platform::SceneObject> _pointer;

    float _time = 0; // seconds of life left
    bool _offered = false;
    bool _ticketPointer = false;
    bool _tutorial = false;
    bool _taken = false; // paid for; removed at the end of the frame
    std::vector<platform::Subscription> _clicks;
};

} // namespace game
