/*
 * Polls the publisher services on each update and turns changes in their showing state into card,
 * tip and countdown changes. The services own the advert: Close only asks them to finish it, and
 * the card goes away at the next update that finds no advert showing.
 */
#include "ui/AdvertCard.h"

#include "platform/services/PublisherServices.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/Publisher.h"

#include <algorithm>
#include <cmath>

namespace game {

void AdvertCard::Bind(platform::FieldBuilder<AdvertCard>& b) {
    b.Field("_card", &AdvertCard::_card)
        .Field("_countdown", &AdvertCard::_countdown)
        .Field("_tip", &AdvertCard::_tip)
        .Field("_close", &AdvertCard::_close)
        .Field("_tips", &AdvertCard::_tips)
        .Field("_countdownPrefix", &AdvertCard::_countdownPrefix);
}

void AdvertCard::OnCreate() {
    if (platform::Button* b = _close.Get()) _closeClick = b->OnClick([this] { Close(); });
    // Matches _showing starting as false; OnUpdate touches the card only when that state changes.
    if (platform::SceneObject* card = _card.Get()) card->SetActive(false);
}

void AdvertCard::OnDestroy() {
    _closeClick.Reset();
}

void AdvertCard::Close() {
    if (platform::PublisherServices* services = Publisher::Services())
        services->FinishAdvert(false);
}

void AdvertCard::OnUpdate() {
    platform::PublisherServices* services = Publisher::Services();
    const bool showing = services && services->IsShowingAdvert();
    // A tip is picked only on the update where the advert appears. The index wraps, so with 3 tips
    // the fourth advert shows the first one again.
    if (showing && !_showing && !_tips.empty()) {
        if (platform::Text* t = _tip.Get()) t->SetText(_tips[_nextTip % _tips.size()]);
        ++_nextTip;
    }
    if (showing != _showing)
        if (platform::SceneObject* card = _card.Get()) card->SetActive(showing);
    _showing = showing;
    if (!showing) return;
    // Rounded up and held at zero or above: 4.2 seconds left reads 5.
    const int left = static_cast<int>(std::ceil(std::max(0.0, services->AdvertSecondsLeft())));
    if (platform::Text* t = _countdown.Get()) t->SetText(_countdownPrefix + std::to_string(left));
}

} // namespace game
