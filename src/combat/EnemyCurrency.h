// EnemyCurrency: pays for every destroyed enemy ship and turret: a random amount between its
// bounds (the upper one excluded) goes into the wallet with a floating "+amount" text where it
// was, marked with the income multiplier while one above 1 runs. Earnings are summed per level
// for analytics and reported (and cleared) when the app goes to the background or quits. One per
// scene is running at a time: it pays only while enabled, so a switched-off world's payer stays
// silent. The per-level totals live for the whole run.
#pragma once

#include "platform/content/FieldBuilder.h"
#include "platform/content/Template.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/math/Types.h"

#include <map>
#include <string>

namespace platform {
class Template;
class Transform;
} // namespace platform

namespace game {

class EnemyController;

class EnemyCurrency : public platform::Component {
public:
    static constexpr float TextLifetime = 5; // seconds the floating text stays

    static void Bind(platform::FieldBuilder<EnemyCurrency>& b) {
        b.Field("_text", &EnemyCurrency::_text)
            .Field("_textColorMultiplier", &EnemyCurrency::_textColorMultiplier);
    }

    /// The amount a destroyed ship pays: uniform in [min, max), min when the bounds are equal.
    static int DrawAmount(platform::Random& random, int min, int max);
    /// The multiplier label, " (X1.5)" or " (X2)".
    static std::string MultiplierText(float multiplier);

    /// Raised after each payout with the amount paid (before the income multiplier).
    static platform::StaticEvent<EnemyCurrency, int> OnPaid;

    /// Pays `amount` with a floating text at `target`.
    void AddCurrency(const platform::Transform& target, int amount);
    /// Reports and clears the per-level totals.
    static void AddEvents();
    /// Currency from enemies per level since the last report.
    static const std::map<int, int>& AnalyticCurrency();

    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    void ShowText(const platform::Vec3& position, int amount);

    platform::Template* _text = nullptr;
    platform::Color _textColorMultiplier{1, 0.85f, 0.2f, 1};
    platform::Subscription _enemyDestroyed;
    platform::Subscription _turretDestroyed;
};

} // namespace game
