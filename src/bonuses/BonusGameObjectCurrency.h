// BonusGameObjectCurrency: the currency bonus's pick-up. Its sum is fixed when it is first run
// (the currency bonus's offer at that moment, so upgrades bought later do not change it), shown
// as "+sum$", and exactly that sum is paid when it is taken.
#pragma once

#include "bonuses/BonusGameObject.h"

namespace game {

class BonusGameObjectCurrency : public BonusGameObject {
public:
    static void Bind(platform::FieldBuilder<BonusGameObjectCurrency>& b);

    int Amount() const { return _amount; }

    void OnStart() override;

protected:
    void ActivateBonus() override;

private:
    platform::ObjectRef<platform::Text> _text; // the offered sum
    int _amount = 0;
};

} // namespace game
