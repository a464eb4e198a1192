// Beacon: the sell station. Each frame the ship is within `_radius` (3-D distance) with cargo in
// its hold, the whole cargo is sold (CrystalMining::Sell) and a floating text shows the amount:
// "+" and the short form of the value times the income multiplier, with " (X1.5)" beside it in
// `_textColorMultiplier` while an income bonus runs. The text instance is made from `_prefab` at
// `_target` under `_parent` before the sale (the sale empties the hold it reads) and removed
// after five seconds.
#pragma once

#include "platform/content/FieldBuilder.h"
#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/math/Types.h"

#include <string>

namespace platform {
class Template;
class Transform;
} // namespace platform

namespace game {

class PlayerController;

class Beacon : public platform::Component {
public:
    /// Reach in world units (the mini-map picture draws it).
    float Radius() const { return _radius; }
    static constexpr float TextLifetime = 5; // seconds a sale text stays

    static void Bind(platform::FieldBuilder<Beacon>& b);

    /// The multiplier label: " (X2)" for a whole multiplier, " (X1.5)" with one decimal.
    static std::string MultiplierText(float multiplier);

    /// Creates the floating text of a sale of `value` (the cargo value before the multiplier).
    void ShowSaleText(int value);
    /// The ship is within the station's reach.
    bool ShipWithin() const;
    /// The sale text created last; null once removed or before the first sale.
    platform::SceneObject* LastText() const { return _lastText.Get(); }

    void OnCreate() override;
    void OnUpdate() override;

private:
    PlayerController* Ship();

    float _radius = 6;                     // world units
    platform::Template* _prefab = nullptr; // text labels: the amount, then the multiplier
    platform::ObjectRef<platform::Transform> _parent;        // the texts are created under it
    platform::ObjectRef<platform::Transform> _target;        // position and rotation of a new text
    platform::Color _textColorMultiplier{1, 0.85f, 0.2f, 1}; // both texts during an income bonus

    platform::ObjectRef<PlayerController> _playerController;
    platform::ObjectRef<platform::SceneObject> _lastText;
};

} // namespace game
