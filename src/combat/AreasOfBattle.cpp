/*
 * Finds the battle area of a point by testing it against axis-aligned boxes copied from the area
 * colliders. TakeBoxes makes the copy at creation and again after SetAreas, and the queries read
 * just that copy, so they do not follow a collider that changes later. While the component lives,
 * its hooks pass the same-area test to the weapons and the ship's area number to analytics.
 */
#include "combat/AreasOfBattle.h"

#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "player/AttackController.h"
#include "player/PlayerController.h"
#include "services/AnalyticsContext.h"

namespace game {

using platform::Vec3;
using platform::detail::Aabb;

platform::InstanceSlot<AreasOfBattle> AreasOfBattle::_instance;

namespace {

bool Contains(const Aabb& box, const Vec3& p) {
    return p.x >= box.min.x && p.x <= box.max.x && p.y >= box.min.y && p.y <= box.max.y &&
           p.z >= box.min.z && p.z <= box.max.z;
}

// The point moved to the box's own centre height: membership over the box's horizontal extent.
bool ContainsFlat(const Aabb& box, Vec3 p) {
    // For a box from height 0 to 10, a point at height 50 is tested at height 5, so the vertical
    // test passes.
    p.y = (box.min.y + box.max.y) * 0.5f;
    return Contains(box, p);
}

} // namespace

void AreasOfBattle::OnCreate() {
    _instance.Set(this);
    // The boxes are taken before the hooks are bound, so the first answer already has them.
    TakeBoxes();
    _weaponsLink = AttackController::InSameBattleArea.Bind(
        [this](const Vec3& a, const Vec3& b) { return IsInSameArea(a, b); });
    _analyticsLink = AnalyticsContext::BattleAreaNumber.Bind([this] { return GetPlayerArea(); });
}

void AreasOfBattle::OnDestroy() {
    // Both lambdas capture this, so they must be unbound before the object goes.
    _weaponsLink.Reset();
    _analyticsLink.Reset();
    _instance.ClearIf(this);
}

void AreasOfBattle::SetAreas(std::vector<AreasList> areas) {
    _areas = std::move(areas);
    TakeBoxes();
}

void AreasOfBattle::TakeBoxes() {
    _boxes.clear();
    for (const AreasList& area : _areas) {
        // An area without a live box still gets an empty entry, which keeps the area numbers equal
        // to the indices in _areas.
        auto& boxes = _boxes.emplace_back();
        for (const auto& ref : area.List())
            if (const platform::BoxCollider* box = ref.Get()) boxes.push_back(box->Bounds());
    }
}

int AreasOfBattle::GetArea(const Vec3& p) const {
    for (size_t i = 0; i < _boxes.size(); ++i)
        for (const Aabb& box : _boxes[i])
            if (Contains(box, p)) return static_cast<int>(i);
    return -1;
}

int AreasOfBattle::GetPlayerArea() const {
    PlayerController* ship = PlayerController::Instance();
    if (!ship) return 0;
    // The -1 for no area becomes 0, the same answer as without a ship.
    return GetArea(ship->GetTransform().Position()) + 1;
}

int AreasOfBattle::FlatArea(const Vec3& p) const {
    for (size_t i = 0; i < _boxes.size(); ++i)
        for (const Aabb& box : _boxes[i])
            if (ContainsFlat(box, p)) return static_cast<int>(i);
    return -1;
}

bool AreasOfBattle::FlatInArea(int area, const Vec3& p) const {
    // The index is not checked here; the caller must pass a number FlatArea found.
    for (const Aabb& box : _boxes[static_cast<size_t>(area)])
        if (ContainsFlat(box, p)) return true;
    return false;
}

bool AreasOfBattle::IsInSameArea(const Vec3& a, const Vec3& b) const {
    // The order of the points can matter where areas overlap: with a in areas 0 and 1 and b in 1
    // alone, (a, b) gives false and (b, a) gives true.
    const int area = FlatArea(a);
    return area >= 0 && FlatInArea(area, b);
}

bool AreasOfBattle::IsInSameArea(const platform::Transform& a, const platform::Transform& b) const {
    return IsInSameArea(a.Position(), b.Position());
}

} // namespace game
