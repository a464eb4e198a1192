// QuestGameObject: a quest offered in the world. It shows the quest's task and reward; while the
// ship is within `_radius` (horizontally, times ShipRadius::Multiplier) its button pops up, and
// pressing it makes the quest current and removes the pick-up. An offer with a life span counts
// it down on its fills and text and removes itself when it runs out.
#pragma once

#include "platform/content/FieldBuilder.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/ObjectRef.h"

namespace platform {
class Animator;
class Button;
class Image;
class Text;
} // namespace platform

namespace game {

class QuestBase;

class QuestGameObject : public platform::Component {
public:
    static void Bind(platform::FieldBuilder<QuestGameObject>& b);

    void SetQuest(QuestBase& quest);
    /// Makes the offered quest current and removes the pick-up.
    void ActivateQuest();

    QuestBase* Quest() const { return _quest; }
    float TimeLeft() const { return _time; }
    /// Whether the button is popped up (the ship is near).
    bool Offered() const { return _offered; }
    /// Activated or expired: gone for the spawner, though removed only at the end of the frame.
    bool Removed() const { return _removed; }
    platform::Button* ActivateButton() const { return _activateButton.Get(); }

    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override { _click.Reset(); }

private:
    void Remove();

    float _radius = 5;       // world units, horizontal, before ShipRadius::Multiplier
    float _destroyDelay = 0; // seconds of life; 0 or less: never expires
    platform::ObjectRef<platform::Animator> _button;       // bool "Active", state "Inactive"
    platform::ObjectRef<platform::Button> _activateButton; // runs ActivateQuest
    platform::ObjectRef<platform::Text> _titleText;
    platform::ObjectRef<platform::Text> _descriptionText;
    platform::ObjectRef<platform::Text> _rewardText;
    platform::ObjectRef<platform::Image> _destroyIndicator;
    platform::ObjectRef<platform::Image> _destroyIndicatorPointer; // may be empty
    platform::ObjectRef<platform::Text> _destroyText;
    platform::ObjectRef<platform::SceneObject> _destroyIndicatorParent;

    QuestBase* _quest = nullptr;
    float _time = 0; // seconds of life left
    bool _offered = false;
    bool _removed = false;
    platform::Subscription _click;
};

} // namespace game
