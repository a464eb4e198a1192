#include "mining/CrystalCollectorsBuilding.h"

#include "economy/UpgradeParameterI.h"
#include "platform/content/ObjectBuilder.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"

namespace game {

void CrystalCollectorsBuilding::Bind(platform::FieldBuilder<CrystalCollectorsBuilding>& b) {
    b.Field("_numberOfCollectors", &CrystalCollectorsBuilding::_numberOfCollectors)
        .Field("_collectorPrefab", &CrystalCollectorsBuilding::_collectorPrefab);
}

void CrystalCollectorsBuilding::OnCreate() {
    if (_numberOfCollectors)
        _bought = _numberOfCollectors->OnBought.Subscribe([this] { CreateCollectors(); });
    CreateCollectors();
}

void CrystalCollectorsBuilding::OnDestroy() {
    _bought.Reset();
}

void CrystalCollectorsBuilding::CreateCollectors() {
    if (!_numberOfCollectors || !_collectorPrefab) return;
    while (_currentNumberOfCollectors < _numberOfCollectors->Value()) {
        // A template that fails to build is not counted, but is not retried in a loop either:
        // the next purchase tries again.
        if (!platform::Instantiate(GetEngine(), *_collectorPrefab, GetTransform().Position(),
                                   platform::Quat{1, 0, 0, 0}, &Object()))
            return;
        ++_currentNumberOfCollectors;
    }
}

} // namespace game
