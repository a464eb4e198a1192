/*
 * Builds the scene objects that pooled handlers hang under and lists the handlers still alive. The
 * root is shared by all pools through a file-wide slot, while each pool keeps its own holder.
 */
#include "feedback/FeedbackPool.h"

#include "feedback/FeedbackBaseSO.h"

namespace game {

namespace {
// The shared root of every pool's holder; gone with its scene, then the next pool makes one.
platform::InstanceSlot<platform::SceneObject> g_mainParent;
} // namespace

FeedbackPool::FeedbackPool(platform::Engine& engine, const FeedbackBaseSO& feedbackSO)
    : _engine(engine), _feedbackSO(&feedbackSO), _name(feedbackSO.DisplayName()) {
    Holder();
}

platform::SceneObject* FeedbackPool::MainParent() { return g_mainParent.Get(); }

platform::SceneObject* FeedbackPool::Holder() {
    // A holder about to be destroyed is replaced, since new handlers under it would go with it.
    if (auto* parent = _parent.Get(); parent && !parent->IsDestroyPending()) return parent;
    platform::SceneObject* root = g_mainParent.Get();
    // The engine check keeps a pool from attaching to a root that belongs to another engine.
    if (!root || root->IsDestroyPending() || &root->GetEngine() != &_engine) {
        root = &_engine.CreateObject("Feedbacks");
        g_mainParent.Set(root);
    }
    _parent = &_engine.CreateObject(_name, root);
    return _parent.Get();
}

// Returns a snapshot, so handlers created while a caller loops over it do not disturb the loop.
// References to destroyed handlers are skipped.
std::vector<FeedbackHandlerBase*> FeedbackPool::Feedbacks() const {
    std::vector<FeedbackHandlerBase*> out;
    out.reserve(_feedbacks.size());
    for (auto& ref : _feedbacks)
        if (auto* h = ref.Get()) out.push_back(h);
    return out;
}

} // namespace game
