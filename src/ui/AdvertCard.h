// AdvertCard: the rewarded advert as the player sees it in the window: a full-screen card over
// everything with one of the game's tips, a countdown to the reward and a close control. The
// publisher services run the advert's clock (real time) and grant the reward at its end;
// closing the card before then ends the advert without a reward. Headless adverts complete at
// once and the card never shows. The component sits on an always-active root and shows its
// `_card` child while an advert is on.
#pragma once

#include "platform/content/FieldBuilder.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/ObjectRef.h"

#include <string>
#include <vector>

namespace platform {
class Button;
class Text;
} // namespace platform

namespace game {

class AdvertCard : public platform::Component {
public:
    static void Bind(platform::FieldBuilder<AdvertCard>& b);

    bool Showing() const { return _showing; }
    /// Ends the advert now, without its reward.
    void Close();

    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    platform::ObjectRef<platform::SceneObject> _card;
    platform::ObjectRef<platform::Text> _countdown;
    platform::ObjectRef<platform::Text> _tip;
    platform::ObjectRef<platform::Button> _close;
    std::vector<std::string> _tips;              // one is shown per advert, in turn
    std::string _countdownPrefix = "Reward in "; // then the whole seconds left, rounded up

    bool _showing = false;
    size_t _nextTip = 0;
    platform::Subscription _closeClick;
};

} // namespace game
