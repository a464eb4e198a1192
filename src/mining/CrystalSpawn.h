// CrystalSpawn: one line of a spawner's list: which crystal template and how many copies.
#pragma once

#include "platform/content/FieldBuilder.h"

namespace platform {
class Template;
}

namespace game {

class CrystalSpawn {
public:
    static void Bind(platform::FieldBuilder<CrystalSpawn>& b) {
        b.Field("_crystal", &CrystalSpawn::_crystal).Field("_count", &CrystalSpawn::_count);
    }

    CrystalSpawn() = default;
    CrystalSpawn(platform::Template* crystal, int count) : _crystal(crystal), _count(count) {}

    /// A template whose root carries a Crystal.
    platform::Template* Crystal() const { return _crystal; }
    int Count() const { return _count; }

private:
    platform::Template* _crystal = nullptr;
    int _count = 0;
};

} // namespace game
