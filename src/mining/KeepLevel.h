// KeepLevel: keeps its object lying level under its parent whatever the parent turns: each frame
// after the updates it sits at the parent's position plus its own authored offset (scaled with
// the parent, not turned) with no rotation. The kind mark under a tumbling crystal uses it, so
// the mark's shape always faces the camera the same way.
#pragma once

#include "platform/content/FieldBuilder.h"
#include "platform/core/Component.h"
#include "platform/math/Types.h"

namespace game {

class KeepLevel : public platform::Component {
public:
    static void Bind(platform::FieldBuilder<KeepLevel>&) {}

    void OnCreate() override;
    void OnLateUpdate() override;

private:
    platform::Vec3 _offset{0, 0, 0}; // the authored local position, taken when created
};

} // namespace game
