// LevelController: the central component that knows the player's world level in the main scene.
// The level rises with the lifetime earned currency (Currency::TotalValue): each Level record is
// reached at its threshold and opens its gates. The level is never stored; when created the
// controller counts the records the restored total has reached and opens their gates at once.
// Afterwards every currency change may move the progress bar, send the "Middle" upgrade
// analytics half-way, and at a threshold start the level-up presentation (a real-time routine
// that holds game time, hides the HUD and shows each newly opening gate with the camera; a
// second level-up during one waits for it to end, and time and HUD come back after the last).
// `CurrentLevel` is 1-based (levels reached + 1); while the controller lives analytics read it
// through AnalyticsContext::LevelNumber. The HUD and performance management come later in the
// build order: the presentation reaches them through the hooks below.
#pragma once

#include "platform/content/FieldBuilder.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Hook.h"
#include "platform/core/ObjectRef.h"
#include "platform/core/Time.h"
#include "world/Level.h"

#include <string>
#include <vector>

namespace platform {
class Image;
class Text;
} // namespace platform

namespace game {

class UpgradesCSVConverter;

class LevelController : public platform::Component {
public:
    static void Bind(platform::FieldBuilder<LevelController>& b);

    /// The level controller of the running scene; null when there is none.
    static LevelController* Instance() { return _instance.Get(); }

    /// Bound by the HUD: hide and show all of it around a presentation.
    static platform::Hook<void()> HideHud;
    static platform::Hook<void()> ShowHud;
    /// Bound by performance management: the object that presentations (this one's and the
    /// last-gate one's) switch off while they run and back on at their end.
    static platform::Hook<platform::SceneObject*()> PresentationSwitchOff;

    int CurrentLevel() const { return _currentLevel + 1; }
    /// Sets the number of levels reached (0 = level 1).
    void SetLevelsReached(int count) { _currentLevel = count; }
    /// The progress bar's fill, 0..1.
    float Value() const { return _value; }
    /// The bar's texts: earned total and next threshold, and the level number.
    const std::string& Text() const { return _textValue; }
    const std::string& TextLevel() const { return _textLevelValue; }
    /// The object shown as the world's last gate: the current world's exit teleport when there
    /// is a world controller, else the first gate of the last level; null when neither exists.
    platform::SceneObject* LastGate() const;
    const std::vector<Level>& Levels() const { return _levels; }
    /// Number of level-up presentations started and not yet ended (showing or waiting their turn).
    int PresentationsRunning() const { return _presentations; }

    /// Opens every gate of the level at once (no sound, no presentation).
    void ActivateForce(const Level& level);
    /// The level-up presentation for a newly reached level; all its waits are real time. One
    /// shows at a time; a later one waits its turn, and game time and the HUD come back when
    /// the last has ended.
    platform::Routine Activate(Level level);
    /// Sends the "LevelUpgrade" events of every upgrade for a level and stage.
    void AddEventUpgrades(int level, const std::string& stage);

    /// Raised after every handled currency change (progress may have moved).
    platform::Event<LevelController> Updated;
    /// Raised after each level-up.
    platform::Event<LevelController> LevelChanged;

    void OnCreate() override;
    void OnStart() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnCurrencyChanged();
    void RefreshIndicator();
    /// Writes the current level number into the level label.
    void ShowLevelNumber();
    /// Thresholds below and at the next level (valid while a level is left).
    int PreviousThreshold() const;
    int NextThreshold() const;
    /// The end of the presentation: game time, feedbacks, HUD and optimisation back on, and
    /// (unless the presentation was cut short) the game-start report.
    void EndPresentation(bool reportStart);

    static platform::InstanceSlot<LevelController> _instance;

    std::vector<Level> _levels;
    float _initialDelay = 0;       // real seconds
    float _startDelay = 0;         // real seconds
    float _delayBeforeOpening = 0; // real seconds
    float _delayAfterOpening = 0;  // real seconds
    float _endDelay = 0;           // real seconds
    platform::ObjectRef<platform::Image> _indicator;
    platform::ObjectRef<platform::Text> _text;
    platform::ObjectRef<platform::Text> _textLevel;
    std::string _textMaxLevel; // the bar's text once every level is reached ("MAX")
    UpgradesCSVConverter* _upgradesCSVConverter = nullptr;
    std::vector<platform::ObjectRef<platform::SceneObject>> _teleports; // per world index

    int _currentLevel = 0;   // levels reached
    int _lastTotalValue = 0; // lifetime total at the last check
    float _value = 0;
    std::string _textValue;
    std::string _textLevelValue;
    int _presentations = 0;   // started, not yet ended
    bool _presenting = false; // one of them is past its initial delay and on screen
    platform::ObjectRef<platform::SceneObject> _optimization; // switched off by a presentation
    platform::TimeHold _timeHold; // held from the first presentation's start to the last's end
    platform::Subscription _currencyChanged;
    platform::Hook<int()>::Binding _levelNumber;
};

} // namespace game
