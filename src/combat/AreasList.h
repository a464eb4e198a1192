// AreasList: one battle area, the union of its boxes. Each box is a (switched-off) box collider
// taken as its world-space axis-aligned bounds.
#pragma once

#include "platform/content/FieldBuilder.h"
#include "platform/core/ObjectRef.h"
#include "platform/physics/BoxCollider.h"

#include <vector>

namespace game {

class AreasList {
public:
    static void Bind(platform::FieldBuilder<AreasList>& b) {
        b.Field("_areas", &AreasList::_areas);
    }

    const std::vector<platform::ObjectRef<platform::BoxCollider>>& List() const { return _areas; }
    void Add(platform::BoxCollider& box) { _areas.emplace_back(&box); }

private:
    std::vector<platform::ObjectRef<platform::BoxCollider>> _areas;
};

} // namespace game
