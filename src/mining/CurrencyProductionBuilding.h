// CurrencyProductionBuilding: a refinery that fills with currency on its own, `_income` per
// minute (times the income multiplier while a bonus runs) up to `_capacity`, and shows its stock
// on two fill images and a label. Collect pays the whole units held into the wallet, reports
// them and keeps the fraction; the ship collects by flying into the building's trigger, and again
// every `_collectInterval` seconds while it stays inside; a floating "+N" rises from `_textPoint`.
// It fills on real frame time and stands still while game time is held. The stock lives only in
// memory: every scene starts at 0.
#pragma once

#include "platform/content/FieldBuilder.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/ObjectRef.h"

namespace platform {
class Collider;
class Image;
class Template;
class Text;
class Transform;
} // namespace platform

namespace game {

class FeedbackSingleSO;
class UpgradeParameterF;

class CurrencyProductionBuilding : public platform::Component {
public:
    static constexpr float TextLifetime = 5; // seconds the floating "+N" stays

    static void Bind(platform::FieldBuilder<CurrencyProductionBuilding>& b);

    /// Raised after a collection, with the currency that entered the wallet.
    static platform::StaticEvent<CurrencyProductionBuilding, CurrencyProductionBuilding&, int>
        OnCollected;

    /// Pays out the whole units held; nothing below one unit.
    void Collect();
    float CurrentCurrency() const { return _currentCurrency; }
    float Capacity() const;

    void OnUpdate() override;
    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;

private:
    void Report(int amount) const;
    void ShowCollectText(int amount);
    void CollectWhileInside(float dt);

    // editor-authored
    UpgradeParameterF* _income = nullptr;   // currency per minute
    UpgradeParameterF* _capacity = nullptr; // most currency held
    platform::ObjectRef<platform::Image> _indicator;
    platform::ObjectRef<platform::Image> _indicator2;
    platform::ObjectRef<platform::Text> _text;
    FeedbackSingleSO* _feedbackCollect = nullptr;
    platform::Template* _collectTextPrefab = nullptr;    // optional floating "+N"
    platform::ObjectRef<platform::Transform> _textPoint; // where it appears; the building without
    float _collectInterval = 1; // seconds between payouts while the ship stays inside

    // run-time
    float _currentCurrency = 0;
    platform::ObjectRef<platform::SceneObject> _ship; // inside the trigger; none outside
    float _insideTime = 0;                            // seconds since the last payout inside
    platform::ObjectRef<platform::SceneObject> _lastText;
};

} // namespace game
