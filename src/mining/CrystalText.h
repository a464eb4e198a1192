// CrystalText: the "Collected" pop-up of a crystal. Instantiate() creates the floating label
// template at the crystal (over the ship that holds the crystal, moving with it, when there is
// one), removed again after 5 seconds; the harvested amount is stored by
// the miner (SetAmount or the two fields) but the label shows only "Collected". Every crystal
// template carries one; the rig cannot harvest a crystal without it.
#pragma once

#include "platform/content/FieldBuilder.h"
#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"

#include <string>

namespace platform {
class Template;
}

namespace game {

class CrystalText : public platform::Component {
public:
    static constexpr float LabelLifetime = 5; // seconds a created label stays

    static void Bind(platform::FieldBuilder<CrystalText>& b) {
        b.Field("_text", &CrystalText::_text)
            .Field("_minAmount", &CrystalText::_minAmount)
            .Field("_maxAmount", &CrystalText::_maxAmount)
            .Field("_sprite", &CrystalText::_sprite);
    }

    /// Creates the label at the component's position and removes it 5 seconds later.
    void Instantiate();
    /// Stores the amount as both bounds and refreshes the label.
    void SetAmount(int amount);
    /// Sets the bounds as the miner does and refreshes the label.
    void SetAmounts(int minAmount, int maxAmount);
    int MinAmount() const { return _minAmount; }
    int MaxAmount() const { return _maxAmount; }
    /// The label created last; null once removed or before the first.
    platform::SceneObject* Label() const { return _label.Get(); }

private:
    void Refresh();

    platform::Template* _text = nullptr; // floating label: a Text and an Image below its root
    int _minAmount = 0;
    int _maxAmount = 0;
    std::string _sprite;                               // sprite name for the label's image
    platform::ObjectRef<platform::SceneObject> _label; // the label created last
};

} // namespace game
