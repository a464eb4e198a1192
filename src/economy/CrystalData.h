// CrystalData: the numbers of one crystal kind, written from the crystal table at every scene
// start and read by crystals and the cargo hold.
#pragma once

#include "platform/content/Asset.h"
#include "platform/content/FieldBuilder.h"

namespace game {

class CrystalData : public platform::Asset {
public:
    static void Bind(platform::FieldBuilder<CrystalData>&) {}

    float Durability() const { return _durability; }   ///< mining work to break it
    float Capacity() const { return _capacity; }       ///< cargo space its yield takes
    int Value() const { return _value; }               ///< currency its yield sells for
    float RespawnTime() const { return _respawnTime; } ///< seconds until a broken one returns

    void SetParameters(float durability, float capacity, int value, float respawnTime) {
        _durability = durability;
        _capacity = capacity;
        _value = value;
        _respawnTime = respawnTime;
    }

private:
    float _durability = 0;
    float _capacity = 0;
    int _value = 0;
    float _respawnTime = 0;
};

} // namespace game
