// AreasOfBattle: divides the world into numbered battle areas made of boxes; weapons on both
// sides only engage a target in their own area, so fights stay inside a zone. One per scene,
// found through Instance(). GetArea is the plain 3-D membership (first area in order wins);
// IsInSameArea ignores height: a point counts as inside a box when it lies within the box's
// horizontal extent, and only the first area found for the first point is considered, even
// where areas overlap. The boxes are taken when created and are fixed for the scene's life.
// While it lives it answers the ship's weapons, the ship's loss report and the analytics
// context through their hooks.
#pragma once

#include "combat/AreasList.h"
#include "platform/core/Component.h"
#include "platform/core/Hook.h"
#include "platform/physics/ShapeMath.h"
#include "player/AttackController.h"
#include "services/AnalyticsContext.h"

#include <vector>

namespace platform {
class Transform;
}

namespace game {

class AreasOfBattle : public platform::Component {
public:
    static void Bind(platform::FieldBuilder<AreasOfBattle>& b) {
        b.Binds(AttackController::InSameBattleArea).Binds(AnalyticsContext::BattleAreaNumber);
        b.Field("_areas", &AreasOfBattle::_areas);
    }

    static AreasOfBattle* Instance() { return _instance.Get(); }

    /// 0-based number of the first area with a box containing `p`; -1 when none does.
    int GetArea(const platform::Vec3& p) const;
    /// The ship's area counted from 1; 0 outside every area or without a ship.
    int GetPlayerArea() const;
    bool IsInSameArea(const platform::Vec3& a, const platform::Vec3& b) const;
    bool IsInSameArea(const platform::Transform& a, const platform::Transform& b) const;

    void SetAreas(std::vector<AreasList> areas);
    size_t AreaCount() const { return _boxes.size(); }

    void OnCreate() override;
    void OnDestroy() override;

private:
    void TakeBoxes();
    /// Area of the first box whose horizontal extent holds `p`; -1 when none.
    int FlatArea(const platform::Vec3& p) const;
    bool FlatInArea(int area, const platform::Vec3& p) const;

    static platform::InstanceSlot<AreasOfBattle> _instance;

    std::vector<AreasList> _areas;
    std::vector<std::vector<platform::detail::Aabb>> _boxes; // per area, world bounds
    platform::Hook<bool(const platform::Vec3&, const platform::Vec3&)>::Binding _weaponsLink;
    platform::Hook<int()>::Binding _analyticsLink;
};

} // namespace game
