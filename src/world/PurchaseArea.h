// PurchaseArea: a circle on the ground with a price that unlocks part of the world. While the
// ship waits inside `_radius` for `_delay` seconds, currency drains from the wallet into the area
// at `_speed` per second; the wallet is charged in whole units, once more than one unit has
// drained. What has been paid is stored under "PurchaseArea_ReceivedCurrency" + `_id`, so the
// player can pay over several visits and app runs. When the price is paid the area runs its
// `_action` steps, triggers "Activate" on `_animator`, reports the purchase and switches itself
// off; an area found fully paid when the scene starts does the same silently ("ForceActivate",
// no sound, no analytics), so everything it unlocked is restored. A destroyed ship and an empty
// wallet pay nothing.
#pragma once

#include "platform/content/FieldBuilder.h"
#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "world/GateAction.h"

#include <string>
#include <vector>

namespace platform {
class Animator;
class Image;
class Text;
} // namespace platform

namespace game {

class FeedbackContinuingSO;
class FeedbackSingleSO;
class PlayerController;

class PurchaseArea : public platform::Component {
public:
    /// Reach in world units (the mini-map picture draws it).
    float Radius() const { return _radius; }
    static constexpr const char* StoreKeyPrefix = "PurchaseArea_ReceivedCurrency";

    static void Bind(platform::FieldBuilder<PurchaseArea>& b);

    /// Completes the area: runs the actions, sets the animator trigger ("ForceActivate" with
    /// `force`, else "Activate" and the completion sound) and switches the area off.
    void Action(bool force);

    const std::string& Id() const { return _id; }
    int Price() const { return _price; }
    /// Price still to pay, counted down smoothly.
    float CurrentPrice() const { return _currentPrice; }
    /// Currency taken from the wallet so far.
    int ReceivedCurrency() const { return _receivedCurrency; }
    /// Seconds waited inside the radius, 0 ... `_delay`.
    float WaitTime() const { return _time; }
    /// The stored key of this area.
    std::string StoreKey() const { return StoreKeyPrefix + _id; }
    /// The same key, written into a string the caller keeps (no allocation once it has grown).
    void StoreKey(std::string& out) const { out.assign(StoreKeyPrefix).append(_id); }

    void OnCreate() override;
    void OnUpdate() override;
    void OnDisable() override;

private:
    PlayerController* Ship();
    /// Not paying this frame: the flow's sound and animation stop.
    void Idle();
    void SetText();
    void ReportPurchase() const;

    // editor-authored
    std::string _id;
    float _radius = 3;                                     // world units, 3-D distance to the ship
    int _price = 100;                                      // total price
    float _speed = 10;                                     // currency per second
    float _delay = 1;                                      // seconds inside before paying starts
    platform::ObjectRef<platform::Text> _text;             // remaining price
    platform::ObjectRef<platform::Image> _indicator;       // fill: waiting time / _delay
    platform::ObjectRef<platform::Animator> _animator;     // may be empty
    platform::ObjectRef<platform::Animator> _animatorText; // bool "Animation" while paying
    std::vector<GateAction> _action;                       // run when bought (also restored)
    FeedbackContinuingSO* _feedback = nullptr;             // while currency flows
    FeedbackSingleSO* _feedbackComplete = nullptr;         // bought during play

    // run-time
    platform::ObjectRef<PlayerController> _playerController;
    float _currentPrice = 0;
    int _receivedCurrency = 0;
    float _time = 0;
};

} // namespace game
