// CustomEnemyRespawnTime: shared numbers for a group of enemy ships, on the group's parent
// object. Every ship of the group gets its respawn delay, and optionally its detection distance,
// patrol radius and currency bounds. A ship reads the currency and detection overrides at its
// own set-up; when first run the group pushes all of them through the ships' setters, so the
// group wins over the table whatever the order of creation.
#pragma once

#include "platform/content/FieldBuilder.h"
#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"

#include <vector>

namespace game {

class EnemyController;

class CustomEnemyRespawnTime : public platform::Component {
public:
    static void Bind(platform::FieldBuilder<CustomEnemyRespawnTime>& b);

    bool UseDetectionRadius() const { return _useDetectionRadius; }
    float DetectionRadius() const { return _detectionRadius; }
    bool UsePatrolRadius() const { return _usePatrolRadius; }
    float PatrolRadius() const { return _patrolRadius; }
    bool UseCurrency() const { return _useCurrency; }
    int MinCurrency() const { return _minCurrency; }
    int MaxCurrency() const { return _maxCurrency; }
    float RespawnTime() const { return _respawnTime; }

    /// The group the overrides went to (after the first run).
    const std::vector<platform::ObjectRef<EnemyController>>& Enemies() const { return _enemies; }

    void OnStart() override;

private:
    float _respawnTime = 30; // seconds
    std::vector<platform::ObjectRef<EnemyController>> _enemies;
    bool _useChildrens = true;
    bool _useDetectionRadius = false;
    float _detectionRadius = 12; // world units
    bool _usePatrolRadius = false;
    float _patrolRadius = 8; // world units
    bool _useCurrency = false;
    int _minCurrency = 0;
    int _maxCurrency = 0; // excluded from the draw
};

} // namespace game
