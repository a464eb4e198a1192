// Gate: a barrier in the world that opens when the player's world level reaches it. The level
// controller labels every gate with the level it needs and opens it: forced (no sound, opening
// pose at once) at scene start, with its presentation at a level-up. So far the gate keeps its
// open flag and level; the barrier, sign, sound and animation join it with the gate logic.
#pragma once

#include "platform/content/FieldBuilder.h"
#include "platform/core/Component.h"

namespace game {

class Gate : public platform::Component {
public:
    static void Bind(platform::FieldBuilder<Gate>&) {}

    /// Opens the gate; `force` skips the sound and jumps to the open pose.
    virtual void Open(bool force);
    /// The level shown on the gate's sign ("Level {0} required!").
    virtual void SetLevel(int level) { _level = level; }

    bool IsOpen() const { return _active; }
    int RequiredLevel() const { return _level; }

protected:
    bool _active = false;
    int _level = 0;
};

} // namespace game
