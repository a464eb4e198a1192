// FeedbackPool: the handlers of one feedback asset, in creation order, hanging under a holder
// object named after the asset, which hangs under the shared root "Feedbacks". Handlers are
// reused (the first idle one wins) and created only when all are active; they are never removed,
// so a pool grows to the most voices of its asset that were active at once.
#pragma once

#include "feedback/FeedbackHandlerBase.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/ObjectRef.h"

#include <vector>

namespace game {

class FeedbackBaseSO;

class FeedbackPool {
public:
    FeedbackPool(platform::Engine& engine, const FeedbackBaseSO& feedbackSO);

    const FeedbackBaseSO& FeedbackSO() const { return *_feedbackSO; }
    /// The live handlers in creation order.
    std::vector<FeedbackHandlerBase*> Feedbacks() const;

    /// The first idle handler, or a new one when all are active; null when the first idle
    /// handler is not a T.
    template <class T> T* GetFeedback() {
        for (auto& ref : _feedbacks)
            if (auto* h = ref.Get(); h && !h->Active()) return dynamic_cast<T*>(h);
        return CreateFeedback<T>();
    }

    /// A new handler on its own object under the pool's holder, with an audio source.
    template <class T> T* CreateFeedback() {
        platform::SceneObject& obj = _engine.CreateObject(_name, Holder());
        obj.AddComponent<platform::AudioSource>().SetPlayOnAwake(false);
        T& handler = obj.AddComponent<T>();
        _feedbacks.emplace_back(static_cast<FeedbackHandlerBase*>(&handler));
        return &handler;
    }

    /// The shared root "Feedbacks" of the current scene, if one exists.
    static platform::SceneObject* MainParent();

private:
    platform::SceneObject* Holder();

    platform::Engine& _engine;
    const FeedbackBaseSO* _feedbackSO;
    std::string _name;
    std::vector<platform::ObjectRef<FeedbackHandlerBase>> _feedbacks;
    platform::ObjectRef<platform::SceneObject> _parent;
};

} // namespace game
