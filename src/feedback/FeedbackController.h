// FeedbackController: one per scene; every feedback play goes through it. Keeps one FeedbackPool
// per asset in order of first use (found by asset identity, never removed), the global volume
// multiplier for feedbacks and music, and pauses or resumes every pooled voice (the level-start
// sequence freezes the game with it).
#pragma once

#include "feedback/FeedbackPool.h"
#include "platform/content/FieldBuilder.h"
#include "platform/core/Component.h"

#include <memory>
#include <vector>

namespace game {

class FeedbackBaseSO;

class FeedbackController : public platform::Component {
public:
    float _soundVolumeMultiplier = 1; // factor on every feedback volume and the music volume

    static void Bind(platform::FieldBuilder<FeedbackController>& b);
    static FeedbackController* Instance();
    /// Instance(); callers skip their play when there is none (a scene without feedbacks).
    static FeedbackController* Require();

    float SoundVolumeMultiplier() const { return _soundVolumeMultiplier; }

    /// The pool of `feedbackSO`, created and appended on first use.
    FeedbackPool& GetFeedbackPool(const FeedbackBaseSO& feedbackSO);
    const std::vector<std::unique_ptr<FeedbackPool>>& Pools() const { return _feedbackPools; }

    template <class T> T* GetFeedback(const FeedbackBaseSO& feedbackSO) {
        return GetFeedbackPool(feedbackSO).GetFeedback<T>();
    }
    template <class T> std::vector<T*> GetFeedbacks(const FeedbackBaseSO& feedbackSO) {
        std::vector<T*> out;
        for (auto* h : GetFeedbackPool(feedbackSO).Feedbacks())
            if (auto* t = dynamic_cast<T*>(h)) out.push_back(t);
        return out;
    }
    /// The pool's first handler whatever its state; a new one when the pool is empty.
    template <class T> T* GetFirstFeedback(const FeedbackBaseSO& feedbackSO) {
        FeedbackPool& pool = GetFeedbackPool(feedbackSO);
        auto handlers = pool.Feedbacks();
        if (handlers.empty()) return pool.GetFeedback<T>();
        return dynamic_cast<T*>(handlers.front());
    }

    /// Pauses every pooled voice; camera shakes and haptics go on.
    void Pause();
    /// Continues every paused voice where it stopped.
    void Resume();

    void OnCreate() override;
    void OnDestroy() override;

private:
    static platform::InstanceSlot<FeedbackController> _instance;

    std::vector<std::unique_ptr<FeedbackPool>> _feedbackPools;
};

} // namespace game
