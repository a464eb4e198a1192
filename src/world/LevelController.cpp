/*
 * Turns the lifetime earned total into a level, opens the gates of each level reached and keeps
 * the progress bar in step. At creation the levels already earned are counted and their gates
 * forced open; after that, currency changes drive everything. A change that reaches the next
 * threshold raises the level at once and starts a coroutine that presents the gates, so the level
 * count can run ahead of what is on screen. Presentations queue up through a counter and a flag,
 * and the last one gives back game time, feedbacks and HUD.
 */
#include "world/LevelController.h"

#include "economy/Currency.h"
#include "economy/UpgradesCSVConverter.h"
#include "feedback/FeedbackController.h"
#include "platform/core/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/CameraFollow.h"
#include "services/Analytics.h"
#include "services/AnalyticsContext.h"
#include "services/Publisher.h"
#include "world/WorldController.h"

namespace game {

namespace {

// The controller counts the levels reached in list order, so a threshold below the one before
// it would be passed unseen.
std::string ThresholdsRise(const std::vector<Level>& levels) {
    // Starts at 1 so that there is always a predecessor. Equal neighbours pass, and
    // RefreshIndicator handles them; lists with fewer than two levels pass too.
    for (size_t i = 1; i < levels.size(); ++i)
        if (levels[i].RequiredCoins() < levels[i - 1].RequiredCoins())
            return "the thresholds must rise: _levels[" + std::to_string(i) + "]._requiredCoins " +
                   std::to_string(levels[i].RequiredCoins()) + " is below _levels[" +
                   std::to_string(i - 1) + "]._requiredCoins " +
                   std::to_string(levels[i - 1].RequiredCoins());
    return {};
}

} // namespace

void LevelController::Bind(platform::FieldBuilder<LevelController>& b) {
    b.Calls(HideHud).Calls(ShowHud).Calls(PresentationSwitchOff);
    b.Field("_levels", &LevelController::_levels, ThresholdsRise)
        .Field("_initialDelay", &LevelController::_initialDelay)
        .Field("_startDelay", &LevelController::_startDelay)
        .Field("_delayBeforeOpening", &LevelController::_delayBeforeOpening)
        .Field("_delayAfterOpening", &LevelController::_delayAfterOpening)
        .Field("_endDelay", &LevelController::_endDelay)
        .Field("_indicator", &LevelController::_indicator)
        .Field("_text", &LevelController::_text)
        .Field("_textLevel", &LevelController::_textLevel)
        .Field("_textMaxLevel", &LevelController::_textMaxLevel)
        .Field("_upgradesCSVConverter", &LevelController::_upgradesCSVConverter)
        .Field("_teleports", &LevelController::_teleports);
}

platform::InstanceSlot<LevelController> LevelController::_instance;
platform::Hook<void()> LevelController::HideHud{"LevelController.HideHud"};
platform::Hook<void()> LevelController::ShowHud{"LevelController.ShowHud"};
platform::Hook<platform::SceneObject*()> LevelController::PresentationSwitchOff{
    "LevelController.PresentationSwitchOff"};

void LevelController::OnCreate() {
    _instance.Set(this);
    // Lets analytics ask for the level at the moment it is needed; the binding captures this
    // object, so OnDestroy resets it.
    _levelNumber = AnalyticsContext::LevelNumber.Bind([this] { return CurrentLevel(); });
    _currencyChanged = Currency::OnChanged.Subscribe([this] { OnCurrencyChanged(); });

    const int total = Currency::TotalValue();
    for (size_t i = 0; i < _levels.size(); ++i) {
        const Level& level = _levels[i];
        // Each record is tested on its own; thresholds are authored in rising order.
        if (total >= level.RequiredCoins()) {
            _currentLevel += 1;
            ActivateForce(level);
        }
        // Play begins on level 1 with no threshold reached, so the gates of _levels[0] open on
        // reaching level 2 and their sign says 2. Gates that are already open get their number as
        // well.
        for (const auto& gate : level.Gates())
            if (Gate* g = gate.Get()) g->SetLevel(static_cast<int>(i) + 2);
    }
    // Gives OnCurrencyChanged its starting point; without it, the total earned in earlier sessions
    // would look like a fresh gain.
    _lastTotalValue = total;
    RefreshIndicator();
}

void LevelController::OnStart() {
    Publisher::OnGameStarted(_currentLevel + 1);
}

void LevelController::OnDisable() {
    // Switching the object off or destroying it stops the presentation routines midway; give
    // game time, feedbacks and the HUD back rather than leave the game frozen.
    if (_presentations > 0 && (!Object().ActiveInHierarchy() || Object().IsDestroyPending())) {
        _presentations = 0;
        _presenting = false;
        EndPresentation(false);
    }
}

void LevelController::OnDestroy() {
    _currencyChanged.Reset();
    _instance.ClearIf(this);
    _levelNumber.Reset();
}

// With a world controller the answer is the entry of _teleports at the current world's index, and
// null if there is none; the gates are not tried as a substitute. Without one it is the first gate
// of the last level.
platform::SceneObject* LevelController::LastGate() const {
    if (WorldController* world = WorldController::Instance()) {
        const int i = world->Index();
        if (i < 0 || i >= static_cast<int>(_teleports.size())) return nullptr;
        return _teleports[static_cast<size_t>(i)].Get();
    }
    if (_levels.empty() || _levels.back().Gates().empty()) return nullptr;
    Gate* gate = _levels.back().Gates().front().Get();
    return gate ? &gate->Object() : nullptr;
}

void LevelController::ActivateForce(const Level& level) {
    for (const auto& gate : level.Gates())
        if (Gate* g = gate.Get()) g->Open(true);
}

// Start of the current level's span. The first level has no threshold before it and starts at 0.
int LevelController::PreviousThreshold() const {
    return _currentLevel < 1 ? 0 : _levels[static_cast<size_t>(_currentLevel - 1)].RequiredCoins();
}

// Valid only while a level is left to reach: _currentLevel is used as an index unchecked, so
// callers compare it with the list size first.
int LevelController::NextThreshold() const {
    return _levels[static_cast<size_t>(_currentLevel)].RequiredCoins();
}

void LevelController::RefreshIndicator() {
    if (_currentLevel < static_cast<int>(_levels.size())) {
        const int prev = PreviousThreshold();
        const int next = NextThreshold();
        // The bar covers only the current span: with thresholds 100 and 300 and a total of 150 it
        // fills to 50 / 200 = 0.25, while the text shows the full figures, 150 and 300.
        const int total = Currency::TotalValue();
        // Thresholds equal to their predecessor would divide by zero: such a bar reads full.
        _value =
            next > prev ? static_cast<float>(total - prev) / static_cast<float>(next - prev) : 1.0f;
        _textValue = Currency::ConvertAmount(total) + "/" + Currency::ConvertAmount(next);
        if (auto* image = _indicator.Get()) image->SetFillAmount(_value);
        if (auto* text = _text.Get()) text->SetText(_textValue);
        ShowLevelNumber();
        return;
    }
    // Every level reached: a full bar that says so, and the level number reached.
    _value = 1;
    _textValue = _textMaxLevel;
    if (auto* image = _indicator.Get()) image->SetFillAmount(_value);
    if (auto* text = _text.Get()) text->SetText(_textValue);
    ShowLevelNumber();
}

void LevelController::ShowLevelNumber() {
    _textLevelValue = std::to_string(_currentLevel + 1);
    if (auto* text = _textLevel.Get()) text->SetText(_textLevelValue);
}

// Compares the new total with the last one seen to find out which marks were crossed. Once every
// level is reached there is nothing left to follow, and the thresholds could no longer be indexed.
void LevelController::OnCurrencyChanged() {
    if (_currentLevel >= static_cast<int>(_levels.size())) return;
    const int total = Currency::TotalValue();
    if (_lastTotalValue == total) return; // a purchase, or an amount that does not count

    const int prev = PreviousThreshold();
    const int next = NextThreshold();
    // "Middle" is sent only by the change that crosses the halfway mark. With thresholds 100 and
    // 300, half is 100, so going from 150 to 220 sends it (50 is below 100, 120 is not) and going
    // on to 250 does not.
    const int half = (next - prev) / 2;
    if (_lastTotalValue - prev < half && total - prev >= half)
        AddEventUpgrades(_currentLevel + 1, "Middle");
    _lastTotalValue = total;

    if (total >= next) {
        // The level is passed before the counter moves on, while _currentLevel still indexes the
        // one just reached.
        StartRoutine(Activate(_levels[static_cast<size_t>(_currentLevel)]));
        _currentLevel += 1;
        Publisher::OnGameFinished(true, 0);
        // After the increment _currentLevel is the number of the level just finished: going from 0
        // to 1 ends level 1 and starts level 2.
        AddEventUpgrades(_currentLevel, "End");
        AddEventUpgrades(_currentLevel + 1, "Start");
        LevelChanged.Raise();
    }

    // Done after the level may have risen, so the bar uses the new span, and before Updated is
    // raised, so its listeners find the indicator current.
    RefreshIndicator();
    Updated.Raise();
}

void LevelController::AddEventUpgrades(int level, const std::string& stage) {
    // The level is the one the stage belongs to, not always the current one.
    const std::optional<int> world = AnalyticsContext::WorldNumber();
    // Sends nothing without an upgrade list or a world number, since each event carries both.
    if (!_upgradesCSVConverter || !world) return;
    const int w = *world;
    for (Upgrade* u : _upgradesCSVConverter->Upgrades()) {
        if (!u) continue;
        // Sends one event per upgrade with the upgrade's level as its value; in world 1 the
        // halfway mark of level 2 gives an id that begins
        // "LevelUpgrade:World_1:Level_2:Stage_Middle:".
        Analytics::NewDesignEvent("LevelUpgrade:World_" + std::to_string(w) + ":Level_" +
                                      std::to_string(level) + ":Stage_" + stage + ":" + u->Id(),
                                  static_cast<float>(u->Level()));
        Analytics::NewAppEvent("LevelUpgrade",
                               {Parameter("Upgrade", u->Id()), Parameter("Value", u->Level()),
                                Parameter("World", w), Parameter("Level", level),
                                Parameter("Stage", stage)});
    }
}

// Owns a copy of the level, so the gate list it walks stays valid across the waits.
platform::Routine LevelController::Activate(Level level) {
    // Counted before the first wait, so a presentation that ends meanwhile sees that another is
    // pending and leaves time and HUD as they are.
    _presentations += 1;
    co_await platform::WaitRealtime{_initialDelay};
    // One presentation shows at a time: a level reached while another is on screen waits for it
    // to end, with game time still frozen and the HUD still hidden, so the camera, time and HUD
    // are handed back only by the last one.
    co_await platform::WaitUntil{[this] { return !_presenting; }};
    _presenting = true;

    // The hook may give no object; _optimization then keeps what an earlier queued presentation
    // stored, so that object is still switched on again at the end.
    if (platform::SceneObject* switchOff = PresentationSwitchOff().value_or(nullptr)) {
        _optimization = switchOff;
        switchOff->SetActive(false);
    }
    // Game time stands still from here on, which is why the waits in this routine run on real
    // time.
    _timeHold = GetEngine().GetTime().Hold("level-up");
    if (auto* feedback = FeedbackController::Instance()) feedback->Pause();
    HideHud();
    co_await platform::WaitRealtime{CameraFollow::FlyOverTime(_startDelay)};

    for (const auto& ref : level.Gates()) {
        Gate* gate = ref.Get();
        if (!gate) continue;
        if (gate->Object().ActiveInHierarchy()) {
            if (auto* camera = CameraFollow::Instance())
                camera->SetTarget(&gate->GetTransform(), false, false);
            co_await platform::WaitRealtime{CameraFollow::FlyOverTime(_delayBeforeOpening)};
            // The gate can be destroyed during the wait, which would leave the plain pointer
            // dangling; the reference is tested again before it is used.
            if (!ref) continue;
            gate->Open(false);
            co_await platform::WaitRealtime{CameraFollow::FlyOverTime(_delayAfterOpening)};
        } else {
            // The gate lies in an inactive world: open it without showing it.
            gate->Open(false);
        }
    }

    // The camera is released before the final wait, so it has that time to travel back while the
    // game is still frozen.
    if (auto* camera = CameraFollow::Instance()) camera->ResetTarget();
    co_await platform::WaitRealtime{CameraFollow::FlyOverTime(_endDelay)};

    // The count drops before it is tested, so 0 means that nobody is waiting. Clearing _presenting
    // lets the next queued presentation begin.
    _presentations -= 1;
    _presenting = false;
    if (_presentations == 0)
        EndPresentation(true);
    else
        Publisher::OnGameStarted(_currentLevel + 1);
}

// Undoes what Activate set up, both at the regular end and when OnDisable cuts a presentation
// short. The switched-off object may have been destroyed in between, so its reference is tested.
void LevelController::EndPresentation(bool reportStart) {
    _timeHold.Release();
    if (auto* feedback = FeedbackController::Instance()) feedback->Resume();
    ShowHud();
    if (auto* o = _optimization.Get()) o->SetActive(true);
    if (reportStart) Publisher::OnGameStarted(_currentLevel + 1);
}

} // namespace game
