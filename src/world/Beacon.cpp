/*
 * Sells the ship's cargo once the ship is near enough and shows what the sale brought. The
 * per-frame update finds the ship through a cached reference, leaves early without a ship, a hold
 * or cargo, and otherwise creates the text before it empties the hold, so staying in reach makes
 * no further text until new cargo comes in. The text step builds an instance from the template,
 * fills its labels and schedules its removal.
 */
#include "world/Beacon.h"

#include "economy/Currency.h"
#include "mining/CrystalMining.h"
#include "platform/content/ObjectBuilder.h"
#include "platform/core/Engine.h"
#include "platform/math/Mathf.h"
#include "platform/ui/Text.h"
#include "player/PlayerController.h"

#include <cmath>
#include <fmt/format.h>
#include <vector>

namespace game {

void Beacon::Bind(platform::FieldBuilder<Beacon>& b) {
    b.Field("_radius", &Beacon::_radius)
        .Field("_prefab", &Beacon::_prefab)
        .Field("_parent", &Beacon::_parent)
        .Field("_target", &Beacon::_target)
        .Field("_textColorMultiplier", &Beacon::_textColorMultiplier);
}

std::string Beacon::MultiplierText(float multiplier) {
    // Only an exact whole number drops the decimal: 2 gives " (X2)", 1.75 gives " (X1.8)" and 1.98
    // gives " (X2.0)".
    const bool whole = multiplier == std::trunc(multiplier);
    return " (X" + (whole ? fmt::format("{:.0f}", multiplier) : fmt::format("{:.1f}", multiplier)) +
           ")";
}

void Beacon::OnCreate() {
    _playerController = GetEngine().FindObjectOfType<PlayerController>(true);
}

PlayerController* Beacon::Ship() {
    // Looks the ship up again only while the cached reference is empty, so a ship that was not
    // found at creation can still be picked up later.
    if (!_playerController) _playerController = PlayerController::Instance();
    return _playerController.Get();
}

bool Beacon::ShipWithin() const {
    // Asks for the instance directly: Ship() may fill the cache, so a const method cannot call it.
    const PlayerController* ship = PlayerController::Instance();
    return ship && platform::math::Distance(GetTransform().Position(),
                                            ship->GetTransform().Position()) <= _radius;
}

void Beacon::OnUpdate() {
    PlayerController* ship = Ship();
    if (!ship) return;
    CrystalMining* hold = ship->CrystalMining();
    if (!hold || hold->CurrentCapacity() <= 0) return;
    if (platform::math::Distance(GetTransform().Position(), ship->GetTransform().Position()) >
        _radius)
        return;
    ShowSaleText(hold->ReceivedCurrency());
    hold->Sell();
}

void Beacon::ShowSaleText(int value) {
    if (!_prefab) return;
    const platform::Transform* at = _target ? _target.Get() : &GetTransform();
    platform::SceneObject* parent = _parent ? &_parent->Object() : nullptr;
    platform::SceneObject* text =
        platform::Instantiate(GetEngine(), *_prefab, at->Position(), at->Rotation(), parent);
    if (!text) return;
    _lastText = text;

    std::vector<platform::Text*> labels;
    text->GetComponentsInChildren(labels, true);
    if (labels.empty()) return;

    const float multiplier = Currency::IncomeMultiplier();
    if (multiplier > 1) {
        // A template with a single label is accepted; the bonus then shows only in the colour of
        // the amount.
        if (labels.size() > 1) {
            labels[1]->Object().SetActive(true);
            labels[1]->SetText(MultiplierText(multiplier));
            labels[1]->SetColor(_textColorMultiplier);
        }
        labels[0]->SetColor(_textColorMultiplier);
    }
    // Shown rounded (ties to even); the sale itself adds the truncated product.
    const int shown = platform::math::RoundToInt(multiplier * static_cast<float>(value));
    // With a multiplier of 1.5 and a value of 5 the product 7.5 is shown as 8, while the sale adds
    // 7.
    labels[0]->SetText(Currency::ConvertAmount("+", shown));
    GetEngine().Destroy(*text, TextLifetime);
}

} // namespace game
