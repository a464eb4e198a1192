/*
 * Checks how the controller keeps one pool of handlers per feedback asset and how a play picks a
 * handler from it. The tests play assets and then read the result back through the controller's
 * pools, handler states and object tree. Much rests on the game clock: plays with no frame between
 * them overlap and need separate handlers, while advancing past the clip's length makes handlers
 * idle again. The later tests cover what is rebuilt after a scene change and two components that
 * start plays themselves.
 */
#include "FeedbackFixture.h"

#include "feedback/FeedbackActivator.h"
#include "feedback/FeedbackButtonClick.h"
#include "platform/ui/Button.h"

namespace game::testing {
namespace {

class FeedbackPoolTest : public FeedbackTest {
protected:
    std::unique_ptr<FeedbackSingleSO> Asset(const std::string& path, const std::string& sound) {
        auto so = std::make_unique<FeedbackSingleSO>();
        so->SetAssetPath(path);
        so->_sound = sound;
        return so;
    }
};

TEST_F(FeedbackPoolTest, GrowsToTheMostVoicesAtOnceAndReusesIdleHandlersInCreationOrder) {
    auto so = Asset("feedback/shot", "short"); // 0.5 s voices
    // Plays every 0.2 s overlap three deep at most.
    std::vector<size_t> sizes;
    // Plays fall at 0, 0.2, 0.4, 0.6, 0.8 and 1.0 s. At 0.4 the first voice still sounds, so a
    // third handler is made; by 0.6 it has ended at 0.5 and its handler is reused.
    for (int i = 0; i < 6; ++i) {
        so->Play(nullptr);
        sizes.push_back(Handlers(*so).size());
        Advance(0.2);
    }
    EXPECT_EQ(sizes, (std::vector<size_t>{1, 2, 3, 3, 3, 3}));

    Advance(1.0); // all idle
    // Taken before the play so the states can be checked by creation order afterwards.
    auto hs = Handlers(*so);
    so->Play(nullptr);
    EXPECT_TRUE(hs[0]->Active());
    EXPECT_FALSE(hs[1]->Active());
    EXPECT_EQ(Handlers(*so).size(), 3u); // never shrinks

    // With the first busy, the next idle one in creation order is taken.
    so->Play(nullptr);
    EXPECT_TRUE(hs[1]->Active());
    EXPECT_FALSE(hs[2]->Active());
}

TEST_F(FeedbackPoolTest, FirstIdleHandlerWinsOverLaterOnes) {
    auto so = Asset("feedback/beam", "long");
    FeedbackPool& pool = controller->GetFeedbackPool(*so);
    auto* a = pool.CreateFeedback<FeedbackHandlerSingle>();
    auto* b = pool.CreateFeedback<FeedbackHandlerSingle>();
    auto* c = pool.CreateFeedback<FeedbackHandlerSingle>();
    // Handlers taken straight from the pool have not been through an asset's Play, so they are
    // initialized by hand before they are started.
    for (auto* h : {a, b, c})
        h->Initialize(*so, nullptr);
    a->Play();
    c->Play();
    EXPECT_EQ(pool.GetFeedback<FeedbackHandlerSingle>(), b);
    // Makes all three busy, so the next request has to create a fourth handler. No frame runs in
    // this test, so none of the voices can end in between.
    b->Play();
    auto* d = pool.GetFeedback<FeedbackHandlerSingle>();
    EXPECT_NE(d, a);
    EXPECT_NE(d, b);
    EXPECT_NE(d, c);
    EXPECT_EQ(pool.Feedbacks().size(), 4u);
    // Whatever their state, the first handler is the first created.
    EXPECT_EQ(controller->GetFirstFeedback<FeedbackHandlerSingle>(*so), a);
}

TEST_F(FeedbackPoolTest, OnePoolPerAssetByIdentityInOrderOfFirstUse) {
    auto first = Asset("feedback/coin", "short");
    auto twin = Asset("feedback/coin", "short"); // same settings, another asset
    auto other = Asset("feedback/sale", "short");
    // Played first though created last, which tells order of first use apart from order of
    // creation.
    other->Play(nullptr);
    first->Play(nullptr);
    twin->Play(nullptr);
    first->Play(nullptr);
    const auto& pools = controller->Pools();
    ASSERT_EQ(pools.size(), 3u);
    EXPECT_EQ(&pools[0]->FeedbackSO(), other.get());
    EXPECT_EQ(&pools[1]->FeedbackSO(), first.get());
    EXPECT_EQ(&pools[2]->FeedbackSO(), twin.get());
    // The second play comes while the first voice still sounds, so this pool grows to two.
    EXPECT_EQ(pools[1]->Feedbacks().size(), 2u);
    EXPECT_EQ(&controller->GetFeedbackPool(*twin), pools[2].get());
}

TEST_F(FeedbackPoolTest, HandlersHangUnderAHolderNamedAfterTheAssetBelowOneSharedRoot) {
    auto coin = Asset("feedback/coin", "short");
    auto sale = Asset("feedback/sale", "short");
    coin->Play(nullptr);
    // Repeated at once to force a second handler, which the check for a common holder below needs.
    coin->Play(nullptr);
    sale->Play(nullptr);
    auto* root = FeedbackPool::MainParent();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->Name(), "Feedbacks");
    EXPECT_EQ(root->Parent(), nullptr);
    for (auto* so : {coin.get(), sale.get()}) {
        for (auto* h : Handlers(*so)) {
            // The expected name is the last part of the asset path: feedback/coin gives coin.
            std::string name = so == coin.get() ? "coin" : "sale";
            EXPECT_EQ(h->Object().Name(), name);
            SCOPED_TRACE(name);
            auto* holder = h->Object().Parent();
            ASSERT_NE(holder, nullptr);
            EXPECT_EQ(holder->Name(), name);
            EXPECT_EQ(holder->Parent(), root);
            EXPECT_NE(h->AudioSource(), nullptr);
        }
    }
    EXPECT_EQ(Handlers(*coin)[0]->Object().Parent(), Handlers(*coin)[1]->Object().Parent());
    EXPECT_EQ(engine->FindObjectsOfType<FeedbackController>().size(), 1u);
}

TEST_F(FeedbackPoolTest, NextSceneGetsANewRootAndFreshPools) {
    auto coin = Asset("feedback/coin", "short");
    coin->Play(nullptr);
    auto* oldRoot = FeedbackPool::MainParent();
    engine->DestroyAllExceptKept(); // what a scene load does
    EXPECT_EQ(FeedbackPool::MainParent(), nullptr);
    auto& next = engine->CreateObject("Controller");
    // The fixture's pointer must be replaced, because the old controller went with its scene and
    // Handlers reads through this pointer.
    controller = &next.AddComponent<FeedbackController>();
    EXPECT_TRUE(controller->Pools().empty());
    coin->Play(nullptr);
    auto* root = FeedbackPool::MainParent();
    ASSERT_NE(root, nullptr);
    EXPECT_NE(root, oldRoot);
    EXPECT_EQ(Handlers(*coin).size(), 1u);
    EXPECT_EQ(Handlers(*coin)[0]->Object().Parent()->Parent(), root);
}

TEST_F(FeedbackPoolTest, ActivatorPlaysEachTimeItsObjectIsEnabled) {
    auto so = Asset("feedback/gate_open", "short");
    auto& o = engine->CreateObject("Gate", nullptr, false);
    o.GetTransform().SetPosition({4, 0, 4});
    // The feedback has to be set while the object is still being built, since finishing the build
    // already triggers the first play.
    o.AddComponent<FeedbackActivator>()._feedback = so.get();
    engine->FinishBuild(o);
    EXPECT_EQ(Voices(*so), 1);
    EXPECT_EQ(Handlers(*so)[0]->GetTransform().Position(), platform::Vec3(4, 0, 4));
    o.SetActive(false);
    // Outlasts the 0.5 s clip, so the voice counted next comes from enabling the object again, and
    // the idle handler can be reused.
    Advance(1.0);
    o.SetActive(true);
    EXPECT_EQ(Voices(*so), 1);
    EXPECT_EQ(Handlers(*so).size(), 1u);
    EXPECT_TRUE(Handlers(*so)[0]->Active());
}

TEST_F(FeedbackPoolTest, ButtonClickPlaysItsFeedbackWhenSet) {
    auto so = Asset("feedback/button_click", "short");
    auto& o = engine->CreateObject("Button", nullptr, false);
    auto& button = o.AddComponent<platform::Button>();
    auto& click = o.AddComponent<FeedbackButtonClick>();
    engine->FinishBuild(o);
    button.Press(); // no feedback set: nothing
    EXPECT_TRUE(controller->Pools().empty());
    click.SetFeedback(so.get());
    button.Press();
    EXPECT_EQ(Voices(*so), 1);
    // Lets the voice of the press end, so the one counted below belongs to the direct Play.
    Advance(1.0);
    click.Play();
    EXPECT_EQ(Voices(*so), 1);
}

} // namespace
} // namespace game::testing
