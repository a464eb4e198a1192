/*
 * Drives an animator through JSON controllers and checks which state it is in and what its tracks
 * write to the scene. The shared fixture puts a window image under a panel that carries the
 * animator and a probe component. Its loader writes JSON into a temporary content folder, loads
 * that folder through an asset database and hands back the controller. A typical test then sets
 * parameters or plays a state, advances time by hand and reads back the window scale or the probe
 * field; a few run whole engine frames instead. Component types must be registered before JSON
 * that names them is loaded, and parameters must be set before the step that should react to them.
 */
#include "UiFixture.h"

#include "platform/content/AssetDatabase.h"
#include "platform/content/ContentFixtures.h"
#include "platform/content/ContentRoot.h"
#include "platform/content/TypeRegistry.h"
#include "platform/ui/Animator.h"
#include "platform/ui/UiTypes.h"

#include <filesystem>
#include <memory>

using namespace uitest;

namespace {

/// A game-like component with an animated float field (and one that is not a float).
class AnimatedProbe : public Component {
public:
    // Starts at 1 so that a test can tell an untouched field from a written one; the test for
    // skipped tracks relies on it.
    float _scale = 1;
    // Exists to be refused: a track on this field must fail the load, because it is an int.
    int32_t _count = 0;
    // The strings given here are the names that JSON tracks use in "field", so renaming one means
    // changing the controllers and the expected error texts too.
    static void Bind(FieldBuilder<AnimatedProbe>& b) {
        b.Field("_scale", &AnimatedProbe::_scale).Field("_count", &AnimatedProbe::_count);
    }
};

// Keys with matching tangents make a straight line: 0 -> 2 over half a second.
constexpr const char* Ramp =
    R"([{"time": 0, "value": 0, "inTangent": 4, "outTangent": 4},
        {"time": 0.5, "value": 2, "inTangent": 4, "outTangent": 4}])";

// Pastes the curve text in as it is, so it must be a complete JSON array. Keys may be objects with
// tangents, as in Ramp, or short [time, value] pairs. No "target" is given, so the track acts on
// the object that holds the animator.
std::string ProbeTrack(const char* curve) {
    return std::string(
               R"({"property": "Field", "component": "AnimatedProbe", "field": "_scale", "curve": )") +
           curve + "}";
}

// Hidden / Shown by the bool "Open" with a 0.2 s fade in; Pop (Ramp on the probe) by the
// trigger "Pulse" from any state and back to Idle at its end; Spin loops once a second and
// leaves at half a loop once "Stop" holds.
const std::string Controller = R"({
  "parameters": [{"name": "Open", "type": "Bool"}, {"name": "Pulse", "type": "Trigger"},
                 {"name": "Stop", "type": "Bool"}],
  "layers": [{
    "name": "Base", "defaultState": "Hidden",
    "states": [
      {"name": "Idle"},
      {"name": "Hidden", "tracks": [{"target": "Window", "property": "Scale", "curve": [[0, 0]]}]},
      {"name": "Shown", "tracks": [{"target": "Window", "property": "Scale", "curve": [[0, 1]]}]},
      {"name": "Pop", "tracks": [)" +
                               ProbeTrack(Ramp) + R"(]},
      {"name": "Spin", "loop": true, "length": 1, "tracks": [)" +
                               ProbeTrack("[[0, 5]]") + R"(]},
      {"name": "Fade", "length": 1, "tracks": [
        {"target": "Window", "property": "Alpha", "component": "Image",
         "curve": [{"time": 0, "value": 0, "outTangent": 1}, {"time": 1, "value": 1, "inTangent": 1}]}]},
      {"name": "Closing", "length": 0.3, "tracks": [{"property": "Active", "curve": [[0, 1], [0.3, 0]]}]}
    ],
    "transitions": [
      {"from": "Hidden", "to": "Shown", "duration": 0.2, "conditions": [{"parameter": "Open"}]},
      {"from": "Shown", "to": "Hidden", "conditions": [{"parameter": "Open", "value": false}]},
      {"from": "Idle", "to": "Pop", "conditions": [{"parameter": "Pulse"}]},
      {"from": "Pop", "to": "Idle", "exitTime": 1},
      {"from": "Spin", "to": "Idle", "exitTime": 0.5, "conditions": [{"parameter": "Stop"}]}
    ]}]})";

// Members with initializers are built in declaration order after the UiFixture base and before
// SetUp runs. Canvas, panel and window must keep that order, because each one is the parent of the
// next.
class AnimatorTest : public UiFixture {
public:
    void SetUp() override {
        TypeRegistry::Get().Include(&RegisterUiTypes);
        // The registered name must match the "component" text in ProbeTrack, since a track that
        // names an unknown component type stops the whole load.
        TypeRegistry::Get().Include(
            [](TypeRegistry& r) { r.Component<AnimatedProbe>("AnimatedProbe"); });
        controller = Load(Controller);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs with a
        // null controller.
        ASSERT_NE(controller, nullptr);
        animator.SetController(controller);
    }

    /// Loads a controller from its JSON text; null (with `error` set) when the content is bad.
    AnimatorController* Load(const std::string& json, std::string* error = nullptr) {
        // Every call overwrites the same file, so the folder holds just the newest JSON and the
        // asset is found as "animators/test", the path without its extension. Controllers loaded
        // earlier stay in their own databases.
        content.Write("animators/test.json", json);
        auto db = std::make_unique<AssetDatabase>(content.Root());
        ContentStatus s = db->LoadAll();
        if (!s) {
            // The message is copied out before the early return, which destroys the status and the
            // database.
            if (error) *error = s.Error().Message();
            return nullptr;
        }
        auto* c = db->Find<AnimatorController>("animators/test");
        // The caller gets a raw pointer that came from this database, so the database is kept in
        // the fixture instead of ending with this call.
        databases.push_back(std::move(db));
        return c;
    }
    float WindowScale() const { return window.GetTransform().LocalScale().x; }

    contenttest::TempContent content;
    std::vector<std::unique_ptr<AssetDatabase>> databases;
    AnimatorController* controller = nullptr;
    SceneObject& canvas = MakeCanvas();
    RectTransform& panel = Element("Panel", canvas);
    SceneObject& window = MakeImage("Window", panel.Object()).Object();
    AnimatedProbe& probe = panel.Object().AddComponent<AnimatedProbe>();
    Animator& animator = panel.Object().AddComponent<Animator>();
};

TEST_F(AnimatorTest, ABoolParameterCrossFadesIntoTheNextState) {
    // Each row acts, advances by its step and then checks. The step that takes the transition only
    // enters Shown, so the fade is still at 0 after it. The next 0.05 s gives 0.05 / 0.2 = 0.25 of
    // the way from scale 0 to 1, another 0.1 s gives 0.75, and the last 0.05 s ends the fade at 1.
    // Shown to Hidden has no duration, so it switches within one step.
    const struct {
        std::function<void(AnimatorTest&)> act;
        float step;
        const char* state;
        bool fading;
        float scale;
    } steps[] = {
        {{}, 0, "Hidden", false, 0},
        {[](AnimatorTest& t) { t.animator.SetBool("Open", true); }, 0.05f, "Shown", true, 0},
        {{}, 0.05f, "Shown", true, 0.25f},
        {{}, 0.1f, "Shown", true, 0.75f},
        {{}, 0.05f, "Shown", false, 1},
        {{}, 0.05f, "Shown", false, 1},
        // A state at rest writes its value again every frame over what the game set.
        {[](AnimatorTest& t) { t.window.GetTransform().SetLocalScale(Vec3{0.3f}); }, 0.05f, "Shown",
         false, 1},
        {[](AnimatorTest& t) { t.animator.SetBool("Open", false); }, 0.05f, "Hidden", false, 0},
        // Entered again, it fades in again rather than showing its resting value at once.
        {[](AnimatorTest& t) { t.animator.SetBool("Open", true); }, 0.05f, "Shown", true, 0},
        {{}, 0.05f, "Shown", true, 0.25f},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(i);
        // Rows without an action hold an empty std::function, and calling that would throw.
        if (steps[i].act) steps[i].act(*this);
        animator.Advance(steps[i].step);
        EXPECT_EQ(animator.CurrentStateName(), steps[i].state);
        EXPECT_EQ(animator.IsInTransition(), steps[i].fading);
        EXPECT_NEAR(WindowScale(), steps[i].scale, 1e-4f);
    }
}

TEST_F(AnimatorTest, ATriggerWaitsUntilATransitionTakesItAndFiresItOnce) {
    animator.Play("Idle");
    animator.SetTrigger("Pulse");
    animator.SetTrigger("Pulse"); // twice before a frame is still one pulse
    // Idle to Pop is taken in this step, which also consumes the trigger. Pop begins at time 0,
    // not at 0.1.
    animator.Advance(0.1f);
    EXPECT_TRUE(animator.IsInState("Pop"));
    EXPECT_FALSE(animator.IsTriggerSet("Pulse"));

    animator.SetTrigger("Pulse"); // nothing leaves Pop on a pulse: it waits
    animator.Advance(0.2f);
    EXPECT_TRUE(animator.IsInState("Pop"));
    EXPECT_TRUE(animator.IsTriggerSet("Pulse"));
    // Pop lasts 0.5 s, the time of its last key. It has run 0.2 s, so this step brings it to 0.55
    // and meets exit time 1. One step takes one transition here, which is why the pulse needs the
    // next one.
    animator.Advance(0.35f); // past the end: back to Idle, which takes the waiting pulse next
    EXPECT_TRUE(animator.IsInState("Idle"));
    animator.Advance(0.01f);
    EXPECT_TRUE(animator.IsInState("Pop"));
    EXPECT_FALSE(animator.IsTriggerSet("Pulse"));

    animator.Play("Idle");
    animator.SetTrigger("Pulse");
    // Clearing the trigger before any step means that no transition ever sees it.
    animator.ResetTrigger("Pulse");
    animator.Advance(0.1f);
    EXPECT_TRUE(animator.IsInState("Idle"));
}

TEST_F(AnimatorTest, AFloatFieldTrackDrivesTheComponentsField) {
    animator.Play("Idle");
    animator.SetTrigger("Pulse");
    animator.Advance(0.01f); // enters Pop at its start
    // The steps add up to 0, 0.125, 0.25 and 0.45 s into Pop. Ramp rises by 4 per second, which
    // gives 0, 0.5, 1 and 1.8. The first step of 0 shows that entering the state did not use up
    // time.
    const struct {
        float step, scale;
    } steps[] = {{0, 0}, {0.125f, 0.5f}, {0.125f, 1}, {0.2f, 1.8f}};
    for (const auto& s : steps) {
        animator.Advance(s.step);
        EXPECT_NEAR(probe._scale, s.scale, 1e-4f);
    }
    animator.Advance(0.1f); // the end: Pop writes its last value and hands over to Idle
    EXPECT_TRUE(animator.IsInState("Idle"));
    EXPECT_NEAR(probe._scale, 2, 1e-4f);
    probe._scale = 7; // Idle animates nothing, so the field is the game's again
    animator.Advance(0.1f);
    EXPECT_FLOAT_EQ(probe._scale, 7);
}

TEST_F(AnimatorTest, PlayJumpsToANormalizedTimeAndShowsItAtOnce) {
    // The third argument is a fraction of the state's length: 0.5 of 0.5 s is 0.25 s, where Ramp
    // is 1. The value is checked without an Advance, so Play itself has to write the tracks.
    animator.Play("Pop", 0, 0.5f);
    EXPECT_NEAR(probe._scale, 1, 1e-4f);
    EXPECT_NEAR(animator.NormalizedTime(), 0.5f, 1e-6f);
    // Time is now 0.25 + 0.125 = 0.375 s, so the value is 1.5 and the normalized time 0.375 / 0.5
    // = 0.75.
    animator.Advance(0.125f);
    EXPECT_NEAR(probe._scale, 1.5f, 1e-4f);
    EXPECT_NEAR(animator.NormalizedTime(), 0.75f, 1e-5f);

    animator.Play("Pop", 0, 1); // at its end: leaves on the next step
    EXPECT_NEAR(probe._scale, 2, 1e-4f);
    // A step of zero length still evaluates transitions, so a state that already stands at its
    // exit time leaves.
    animator.Advance(0);
    EXPECT_TRUE(animator.IsInState("Idle"));

    animator.Play("Hidden");
    animator.SetBool("Open", true);
    // This step starts the 0.2 s fade into Shown, so the Play below interrupts a fade that is
    // really running.
    animator.Advance(0.1f);
    ASSERT_TRUE(animator.IsInTransition());
    animator.Play("Hidden"); // drops the fade
    EXPECT_FALSE(animator.IsInTransition());
    EXPECT_FLOAT_EQ(WindowScale(), 0);

    // "Open" is still true, so an Advance here would start the fade again. The check below
    // therefore follows both calls directly.
    animator.Play("Nowhere");     // unknown: warned about, ignored
    animator.Play("Shown", 4, 0); // no such layer
    EXPECT_TRUE(animator.IsInState("Hidden"));
}

TEST_F(AnimatorTest, AnExitTimeOnALoopingStateComesOncePerLoop) {
    animator.Play("Spin");
    // The exit points of Spin lie at 0.5, 1.5, 2.5 loops and so on, and one counts if a step
    // crosses it while Stop holds. The rows reach 0.7, 0.9, 1.4 and 1.6 loops. Stop is set after
    // 0.5 has gone by, so the state stays until the last step passes 1.5.
    const struct {
        std::function<void(AnimatorTest&)> act;
        float step;
        const char* state;
    } steps[] = {
        {{}, 0.7f, "Spin"}, // half a loop passed, but Stop is not set
        {[](AnimatorTest& t) { t.animator.SetBool("Stop", true); }, 0.2f, "Spin"},
        {{}, 0.5f, "Spin"}, // 1.4 loops: the next chance is at 1.5
        {{}, 0.2f, "Idle"},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(i);
        if (steps[i].act) steps[i].act(*this);
        animator.Advance(steps[i].step);
        EXPECT_EQ(animator.CurrentStateName(), steps[i].state);
    }
    // Right after entering, the exit point counts even when the step lands exactly on it.
    animator.Play("Spin", 0, 0.5f);
    // Stop is still true from the last table, so the exit point alone decides here.
    animator.Advance(0);
    EXPECT_TRUE(animator.IsInState("Idle"));
}

TEST_F(AnimatorTest, AStateWaitingOnItsConditionsLeavesOnceAParameterLetsIt) {
    // Each case rests in a state for some frames, with nothing that can leave it, and then
    // changes what the transitions read: the next step must take the transition at once.
    const struct {
        const char* name;
        const char* rest;
        std::function<void(AnimatorTest&)> act;
        // Spin needs a step of 1, a whole loop, so that it passes an exit point wherever in the
        // loop it stands. The other cases can leave at any time, so a short step is enough.
        float step;
        const char* state;
    } cases[] = {
        {"a bool set", "Hidden", [](AnimatorTest& t) { t.animator.SetBool("Open", true); }, 0.05f,
         "Shown"},
        {"a bool cleared", "Shown", [](AnimatorTest& t) { t.animator.SetBool("Open", false); },
         0.05f, "Hidden"},
        {"a trigger set", "Idle", [](AnimatorTest& t) { t.animator.SetTrigger("Pulse"); }, 0.05f,
         "Pop"},
        {"a bool set in a looping state with an exit time", "Spin",
         [](AnimatorTest& t) { t.animator.SetBool("Stop", true); }, 1, "Idle"},
        {"played into a state the same parameters lead out of", "Hidden",
         [](AnimatorTest& t) { t.animator.Play("Shown"); }, 0.05f, "Hidden"},
        {"started over while off, with the bool set meanwhile", "Hidden",
         [](AnimatorTest& t) {
             t.panel.Object().SetActive(false);
             t.animator.SetBool("Open", true);
             t.panel.Object().SetActive(true);
         },
         0.05f, "Shown"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Sets the parameters so that the rest state cannot leave, and clears what the case before
        // left behind. Open must be true to rest in Shown and false to rest in Hidden, as either
        // state otherwise leaves for the other. This comes before Play so that the first step
        // already sees it.
        animator.SetBool("Open", std::string_view(c.rest) == "Shown");
        animator.SetBool("Stop", false);
        animator.ResetTrigger("Pulse");
        animator.Play(c.rest);
        // Five steps make 1.5 s, long enough for Spin to pass an exit point with Stop unset. A
        // wait that gave up after one missed chance would show in the last step.
        for (int i = 0; i < 5; ++i) {
            animator.Advance(0.3f);
            ASSERT_EQ(animator.CurrentStateName(), c.rest);
        }
        c.act(*this);
        animator.Advance(c.step);
        // The new state's name is current as soon as its fade begins, so Shown is expected
        // although the 0.2 s fade has not finished.
        EXPECT_EQ(animator.CurrentStateName(), c.state);
    }
}

TEST_F(AnimatorTest, AnAlphaTrackFadesTheNamedGraphic) {
    Image& image = *window.GetComponent<Image>();
    animator.Play("Fade");
    // The curve has slope 1 at both ends and runs from 0 to 1 in one second, so the alpha equals
    // the time: 0.5 here, and 0.25 after the replay below.
    animator.Advance(0.5f);
    EXPECT_NEAR(image.Alpha(), 0.5f, 1e-4f);
    // Past its end it holds the last value, also over a value set by hand, and played again
    // from the start it fades again.
    animator.Advance(1);
    image.SetAlpha(0.2f);
    animator.Advance(0.1f);
    EXPECT_NEAR(image.Alpha(), 1, 1e-4f);
    animator.Play("Fade");
    animator.Advance(0.25f);
    EXPECT_NEAR(image.Alpha(), 0.25f, 1e-4f);
}

TEST_F(AnimatorTest, AnActiveTrackSwitchesTheObjectOffAndItStartsOverWhenBackOn) {
    animator.SetBool("Open", true);
    animator.Play("Closing");
    animator.Advance(0.2f);
    EXPECT_TRUE(panel.Object().ActiveSelf());
    // Time reaches 0.4 s, past the key at 0.3 that holds 0, so the track switches off the very
    // object that carries the animator, and the animator stops with it.
    animator.Advance(0.2f);
    EXPECT_FALSE(panel.Object().ActiveSelf());
    EXPECT_FALSE(animator.IsRunning());
    panel.Object().SetActive(true);
    // Switching back on returns to the default state and resets parameters, so the Open set before
    // Closing is gone. The check that follows differs only in when Open is set: after the object
    // went off, not before.
    EXPECT_TRUE(animator.IsInState("Hidden"));
    EXPECT_FALSE(animator.GetBool("Open"));
    // What is set while it is off is kept for when it runs.
    panel.Object().SetActive(false);
    animator.SetBool("Open", true);
    panel.Object().SetActive(true);
    EXPECT_TRUE(animator.GetBool("Open"));
}

TEST_F(AnimatorTest, LaterLayersOverrideEarlierOnesWhereBothWrite) {
    // Neither layer names a default state, so each starts in its first one, Half and Big. Both
    // write the window scale, but only Base writes the probe, so its 3 must come through the Top
    // layer unchanged.
    std::string json = R"({"layers": [
        {"name": "Base", "states": [{"name": "Half", "tracks": [
            {"target": "Window", "property": "Scale", "curve": [[0, 0.5]]},
            {"property": "Field", "component": "AnimatedProbe", "field": "_scale", "curve": [[0, 3]]}]}]},
        {"name": "Top", "states": [
            {"name": "Big", "tracks": [{"target": "Window", "property": "Scale", "curve": [[0, 2]]}]},
            {"name": "Empty"}]}]})";
    AnimatorController* layered = Load(json);
    ASSERT_NE(layered, nullptr);
    animator.SetController(layered);
    animator.Advance(0.1f);
    EXPECT_FLOAT_EQ(WindowScale(), 2);
    EXPECT_FLOAT_EQ(probe._scale, 3);
    // The second argument picks the layer, counted from 0. Empty has no tracks, so the 0.5 of Base
    // shows again at once, without an Advance.
    animator.Play("Empty", 1);
    EXPECT_FLOAT_EQ(WindowScale(), 0.5f);
}

TEST_F(AnimatorTest, TracksWithoutTheirObjectOrComponentAreSkipped) {
    // The first track names an object that does not exist, the second a component that the window
    // does not have. The third is valid and comes last, which shows that a skipped track does not
    // stop those after it.
    std::string json = R"({"layers": [{"name": "Base", "states": [{"name": "S", "tracks": [
        {"target": "Nowhere", "property": "Scale", "curve": [[0, 9]]},
        {"target": "Window", "property": "Field", "component": "AnimatedProbe", "field": "_scale", "curve": [[0, 9]]},
        {"target": "Window", "property": "Scale", "curve": [[0, 4]]}]}]}]})";
    AnimatorController* c = Load(json);
    ASSERT_NE(c, nullptr);
    animator.SetController(c);
    animator.Advance(0.1f);
    EXPECT_FLOAT_EQ(WindowScale(), 4);
    EXPECT_FLOAT_EQ(probe._scale, 1);
    // A missing target must not fall back to the animator's own object, or the panel would have
    // scale 9.
    EXPECT_FLOAT_EQ(panel.Object().GetTransform().LocalScale().x, 1);
}

// Sets a trigger in OnUpdate and reads the animated field in OnLateUpdate.
class Driver : public Component {
public:
    // Both pointers are set by the test after AddComponent and must be in place before the first
    // engine frame, since the callbacks use them unchecked.
    Animator* animator = nullptr;
    AnimatedProbe* probe = nullptr;
    std::vector<std::pair<std::string, float>> seen;
    void OnUpdate() override {
        // The list is filled in the late update, so it is empty only during the first frame's
        // update and the trigger is sent exactly once.
        if (seen.empty()) animator->SetTrigger("Pulse");
    }
    void OnLateUpdate() override { seen.emplace_back(animator->CurrentStateName(), probe->_scale); }
};

TEST_F(AnimatorTest, RunsInTheFrameAfterUpdatesAndBeforeLateUpdates) {
    animator.Play("Idle");
    auto& driver = engine.CreateObject("Driver").AddComponent<Driver>();
    driver.animator = &animator;
    driver.probe = &probe;
    // The first frame enters Pop at time 0 and records 0. The second moves it on by 0.1 s, and 4 *
    // 0.1 gives 0.4.
    engine.Frame(0.1f);
    engine.Frame(0.1f);
    // Fatal on purpose, because the lines below index both entries.
    ASSERT_EQ(driver.seen.size(), 2u);
    EXPECT_EQ(driver.seen[0].first, "Pop"); // the trigger set this frame already shows
    EXPECT_NEAR(driver.seen[0].second, 0, 1e-4f);
    EXPECT_NEAR(driver.seen[1].second, 0.4f, 1e-4f);

    // Frozen game time holds a game-time animator; an unscaled one plays on.
    engine.GetTime().SetTimeScale(0);
    engine.Frame(0.1f);
    EXPECT_NEAR(probe._scale, 0.4f, 1e-4f);
    animator.SetUnscaledTime(true);
    // Only this frame's 0.1 s is added, giving 0.2 s and a value of 0.8. The frame spent frozen is
    // not made up for.
    engine.Frame(0.1f);
    EXPECT_NEAR(probe._scale, 0.8f, 1e-4f);
}

TEST_F(AnimatorTest, AnAnimationButtonShowsItsStatesThroughTriggers) {
    // The triggers carry the names that the button sets for its looks. The transitions start from
    // "Any", so each look can be reached from whichever one is showing.
    std::string json = R"({
      "parameters": [{"name": "Normal", "type": "Trigger"}, {"name": "Pressed", "type": "Trigger"},
                     {"name": "Disabled", "type": "Trigger"}],
      "layers": [{"name": "Base", "states": [{"name": "Normal"}, {"name": "Pressed"}, {"name": "Disabled"}],
        "transitions": [
          {"from": "Any", "to": "Normal", "conditions": [{"parameter": "Normal"}]},
          {"from": "Any", "to": "Pressed", "conditions": [{"parameter": "Pressed"}]},
          {"from": "Any", "to": "Disabled", "conditions": [{"parameter": "Disabled"}]}]}]})";
    AnimatorController* looks = Load(json);
    ASSERT_NE(looks, nullptr);
    int clicks = 0;
    Button& button = MakeButton(
        "Play", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -600}, {300, 100}}, clicks);
    auto& a = button.Object().AddComponent<Animator>();
    a.SetController(looks);
    button.SetTransition(ButtonTransition::Animation);
    Vec2 centre{270, 180};
    Down(centre);
    EXPECT_TRUE(a.IsInState("Pressed"));
    Up(centre);
    EXPECT_TRUE(a.IsInState("Normal"));
    EXPECT_EQ(clicks, 1);
    button.SetInteractable(false);
    // The trigger takes effect when the animator next advances, so a frame has to run before the
    // state is read.
    engine.Frame(Frame);
    EXPECT_TRUE(a.IsInState("Disabled"));
}

TEST_F(AnimatorTest, ControllersThatDoNotFitTogetherStopTheLoadWithOneLine) {
    // Wraps the given states and transitions in one valid layer with a trigger and a bool, so that
    // each case contains just the fault it is about.
    auto layer = [](const std::string& states, const std::string& transitions) {
        return R"({"parameters": [{"name": "Go", "type": "Trigger"}, {"name": "On", "type": "Bool"}],
                   "layers": [{"name": "Base", "states": [)" +
               states + R"(], "transitions": [)" + transitions + "]}]}";
    };
    const std::string ab = R"({"name": "A"}, {"name": "B"})";
    // Each message is the file, then the path to the faulty value with indexes from 0, then the
    // reason. For example, layers[0].states[1].name points at the second of two states called A.
    // The last two cases write out the whole document because their fault lies in the part that
    // the helper fills in.
    const struct {
        std::string json;
        const char* message;
    } cases[] = {
        {layer(ab, R"({"from": "A", "to": "C", "conditions": [{"parameter": "Go"}]})"),
         "content/animators/test.json: layers[0].transitions[0].to: no state named 'C'"},
        {layer(ab, R"({"from": "Z", "to": "B", "exitTime": 1})"),
         "content/animators/test.json: layers[0].transitions[0].from: no state named 'Z'"},
        {layer(ab, R"({"from": "A", "to": "B"})"),
         "content/animators/test.json: layers[0].transitions[0]: a transition needs a condition or "
         "an exit time"},
        {layer(ab, R"({"from": "A", "to": "B", "conditions": [{"parameter": "Jump"}]})"),
         "content/animators/test.json: layers[0].transitions[0].conditions[0].parameter: no "
         "parameter named 'Jump'"},
        {layer(ab,
               R"({"from": "A", "to": "B", "conditions": [{"parameter": "Go", "value": false}]})"),
         "content/animators/test.json: layers[0].transitions[0].conditions[0].value: a trigger "
         "condition cannot require false"},
        {layer(R"({"name": "A"}, {"name": "A"})", ""),
         "content/animators/test.json: layers[0].states[1].name: state 'A' appears twice in the "
         "layer"},
        {layer(
             R"({"name": "A", "tracks": [{"property": "Field", "component": "Nope", "field": "_scale", "curve": [[0, 1]]}]})",
             ""),
         "content/animators/test.json: layers[0].states[0].tracks[0].component: unknown component "
         "type 'Nope'"},
        {layer(
             R"({"name": "A", "tracks": [{"property": "Field", "component": "AnimatedProbe", "field": "_count", "curve": [[0, 1]]}]})",
             ""),
         "content/animators/test.json: layers[0].states[0].tracks[0].field: AnimatedProbe._count "
         "is a int, not a float"},
        {layer(
             R"({"name": "A", "tracks": [{"property": "Field", "component": "AnimatedProbe", "field": "_size", "curve": [[0, 1]]}]})",
             ""),
         "content/animators/test.json: layers[0].states[0].tracks[0].field: AnimatedProbe has no "
         "field '_size'"},
        {layer(R"({"name": "A", "tracks": [{"property": "Scale", "curve": []}]})", ""),
         "content/animators/test.json: layers[0].states[0].tracks[0].curve: a track needs at least "
         "one key"},
        {layer(R"({"name": "A", "tracks": [{"property": "Size", "curve": [[0, 1]]}]})", ""),
         "content/animators/test.json: layers[0].states[0].tracks[0].property: unknown enum value "
         "'Size' (one of Active, Scale, ScaleX, ScaleY, ScaleZ, Alpha, Field)"},
        {R"({"layers": [{"name": "Base", "defaultState": "X", "states": [{"name": "A"}]}]})",
         "content/animators/test.json: layers[0].defaultState: no state named 'X'"},
        {R"({"layers": []})",
         "content/animators/test.json: layers: a controller needs at least one layer"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        std::string error;
        EXPECT_EQ(Load(c.json, &error), nullptr);
        // Compares the whole text, so a second reported problem or a changed path fails as well.
        EXPECT_EQ(error, c.message);
    }
}

// The game's own controllers, copied into a scratch content folder so nothing else loads.
class ShippedControllerTest : public AnimatorTest {
public:
    // Does not call the base SetUp, so no controller is loaded or set and the controller member
    // stays null. Each test has to give the animator a shipped one itself.
    void SetUp() override {
        TypeRegistry::Get().Include(&RegisterUiTypes);
        namespace fs = std::filesystem;
        // copy_file does not create folders, so the target folder must exist before the loop. The
        // loop does not go into subfolders either: copy_file reports an error for anything but a
        // regular file.
        fs::create_directories(fs::path(content.Root()) / "animators");
        for (const auto& e : fs::directory_iterator(fs::path(ContentRoot::Path()) / "animators"))
            fs::copy_file(e.path(), fs::path(content.Root()) / "animators" / e.path().filename(),
                          fs::copy_options::overwrite_existing);
    }
    // Loads every copied controller and then picks one by file name without extension. A broken
    // file therefore fails each test that calls this, whichever name it asks for. The failed check
    // does not end the test, so callers must test for null.
    AnimatorController* Shipped(const char* name) {
        auto db = std::make_unique<AssetDatabase>(content.Root());
        ContentStatus s = db->LoadAll();
        EXPECT_TRUE(s) << (s ? "" : s.Error().Message());
        auto* c = s ? db->Find<AnimatorController>(std::string("animators/") + name) : nullptr;
        databases.push_back(std::move(db));
        return c;
    }
    float PanelScale() const { return panel.Object().GetTransform().LocalScale().x; }
};

TEST_F(ShippedControllerTest, PopupGrowsInWhileActiveAndShrinksAwayAfter) {
    AnimatorController* popup = Shipped("popup");
    ASSERT_NE(popup, nullptr);
    animator.SetController(popup);
    // Normalized time 1 starts at the end of Inactive, so the panel is already at scale 0 before
    // Active is set.
    animator.Play("Inactive", 0, 1);
    EXPECT_FLOAT_EQ(PanelScale(), 0);
    animator.SetBool("Active", true);
    float peak = 0;
    // Thirty steps of 1/60 s make half a second. The steps are small because the peak is only seen
    // if some step lands near it; a single long one would show just the final value.
    for (int i = 0; i < 30; ++i) {
        animator.Advance(1.0f / 60);
        peak = std::max(peak, PanelScale());
    }
    EXPECT_TRUE(animator.IsInState("Visible"));
    EXPECT_GT(peak, 1.05f); // overshoots a little
    EXPECT_FLOAT_EQ(PanelScale(), 1);
    animator.SetBool("Active", false);
    for (int i = 0; i < 30; ++i)
        animator.Advance(1.0f / 60);
    EXPECT_TRUE(animator.IsInState("Inactive"));
    EXPECT_FLOAT_EQ(PanelScale(), 0);
}

TEST_F(ShippedControllerTest, PulseScalesUpAndBackThenLeavesTheScaleAlone) {
    AnimatorController* pulse = Shipped("pulse");
    ASSERT_NE(pulse, nullptr);
    animator.SetController(pulse);
    animator.SetTrigger("Pulse");
    float peak = 0;
    for (int i = 0; i < 30; ++i) {
        animator.Advance(1.0f / 60);
        peak = std::max(peak, PanelScale());
    }
    EXPECT_TRUE(animator.IsInState("Idle"));
    // The tolerance leaves room for the top of the curve falling between two steps.
    EXPECT_NEAR(peak, 1.2f, 0.02f);
    EXPECT_FLOAT_EQ(PanelScale(), 1);
    // A value that Pulse never writes shows whether Idle still drives the scale; it must survive
    // the next step.
    panel.Object().GetTransform().SetLocalScale({3, 3, 3});
    animator.Advance(0.1f);
    EXPECT_FLOAT_EQ(PanelScale(), 3);
}

} // namespace

namespace {

TEST_F(AnimatorTest, AControllerMadeInCodeIsCheckedBeforeItPlays) {
    AnimatorController made;
    AnimatorLayer layer;
    layer.name = "Base";
    layer.states.resize(2);
    layer.states[0].name = "A";
    layer.states[1].name = "B";
    AnimatorTransition t;
    t.from = "A";
    t.to = "C"; // no such state
    // The transition has no conditions, so it needs an exit time to be valid. With 0 it may be
    // taken right away, which leaves the missing state as the only fault.
    t.exitTime = 0;
    layer.transitions.push_back(t);
    // The braces copy the layer, so later edits to the local one reach the controller only through
    // another SetLayers call.
    made.SetLayers({layer});
    animator.SetController(&made);
    animator.Advance(0.1f); // warned about and skipped, no crash
    EXPECT_EQ(animator.CurrentStateName(), "A");

    // The animator keeps the same controller and is not given it again, so the next Advance has to
    // notice the new layers, check them and take the repaired transition.
    layer.transitions[0].to = "B";
    made.SetLayers({layer});
    animator.Advance(0.1f);
    EXPECT_TRUE(made.IsResolved());
    EXPECT_TRUE(animator.IsInState("B"));
}

} // namespace
