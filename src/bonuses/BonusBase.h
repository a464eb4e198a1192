// BonusBase: one timed bonus kind, on its HUD widget (remaining seconds and a shrinking fill;
// the widget is hidden while the bonus is off). A fresh activation adds `_duration` to what is
// left and restarts the fill; while the bonus runs its effect (ActivateBonus) is applied and the
// remaining time is stored every second of game time under the kind's name, so a run with more
// than RestoreThreshold seconds left resumes at the next start with exactly that time (without
// analytics). When the time runs out the effect is removed (Stop), Stopped is raised and 0 is
// stored. The currency bonus has no timer: each activation pays at once.
//
// Each kind registers itself when created; InstanceOf finds the live one of a kind.
#pragma once

#include "bonuses/BonusType.h"
#include "platform/content/FieldBuilder.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/ObjectRef.h"

namespace platform {
class Image;
class Text;
} // namespace platform

namespace game {

class FeedbackSingleSO;

class BonusBase : public platform::Component {
public:
    /// A stored run with this many seconds left or fewer is dropped at start.
    static constexpr float RestoreThreshold = 2;
    static constexpr float SaveInterval = 1; // seconds of game time between saves

    static void Bind(platform::FieldBuilder<BonusBase>& b);

    /// The live bonus of a kind; null when the scene has none.
    static BonusBase* InstanceOf(BonusType type);

    BonusType Type() const { return _type; }
    float Duration() const { return _duration; }
    bool Active() const { return _timeRemaining > 0; }
    float TimeRemaining() const { return _timeRemaining; }
    float CurrentDuration() const { return _currentDuration; }
    virtual bool NeedTimer() const { return true; }

    /// A fresh activation (a pick-up was taken).
    void Activate() { Activate(false); }
    /// `useSavedTime`: restore a stored run instead (nothing when too little was stored).
    void Activate(bool useSavedTime);

    /// Raised at every activation of this bonus, restores included.
    platform::Event<BonusBase> Activated;
    /// Raised when this bonus runs out.
    platform::Event<BonusBase> Stopped;
    /// Raised at every fresh activation of any bonus (a pick-up taken); a run restored at a
    /// scene start raises only the instance's Activated.
    static platform::StaticEvent<BonusBase, BonusType> ActivatedStatic;

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

protected:
    /// `kind`: the class's own kind, under which InstanceOf finds it; also `_type`'s default.
    explicit BonusBase(BonusType kind) : _kind(kind), _type(kind) {}
    template <class T> static T* InstanceAs(BonusType kind) {
        return static_cast<T*>(InstanceOf(kind));
    }

    /// Applies the kind's effect.
    virtual void ActivateBonus() = 0;
    /// Removes it (multipliers go back to 1).
    virtual void Stop() {}

private:
    platform::Routine SaveRoutine();
    void RunOut();
    void ReportActivation() const;

    static platform::InstanceSlot<BonusBase>& Slot(BonusType kind);

    BonusType _kind; // the class's kind (not editor-authored)
    BonusType _type;
    float _duration = 30;                            // seconds added by one activation
    platform::ObjectRef<platform::Text> _text;       // "{0}s"
    platform::ObjectRef<platform::Image> _indicator; // remaining share of the current run
    int _eventIndex = 0;                             // publisher counter of activations
    FeedbackSingleSO* _feedbackStop = nullptr;       // played when the bonus runs out

    float _timeRemaining = 0;   // seconds; above 0 while the bonus runs
    float _currentDuration = 0; // seconds; the fill's full scale
};

} // namespace game
