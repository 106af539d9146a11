/*
 * Checks that dots on screen follow the red-point keys they are bound to. A test makes dots under
 * one view, binds them as a panel would, then reports counts through the change event; the manager
 * updates its nodes, and their callbacks show or hide the dots. Binding takes two steps: the
 * current state first, then the callback for later changes.
 */
#include "RedPointFixture.h"

#include "core/events/EventManager.h"
#include "engine/core/GameObject.h"
#include "ui/redpoint/RedPointItem.h"
#include "ui/redpoint/RedPointNode.h"

#include <gtest/gtest.h>

namespace
{

using LumoFrameWork::EventManager;
using redpoint_test::RedPointFixture;

class RedPointItemTest : public RedPointFixture
{
protected:
    void SetUp() override
    {
        RedPointFixture::SetUp();
        m_Mgr = MakeLoaded();
        m_View = engine::GameObject::CreateUI("View");
    }
    void TearDown() override
    {
        // The manager goes first, while the save manager it was injected with is still running.
        m_Mgr->Dispose();
        RedPointFixture::TearDown();
    }

    RedPointItem* MakeDot(const std::string& name, const std::string& key, bool active = true)
    {
        engine::GameObject* object = engine::GameObject::CreateUI(name, m_View);
        auto* item = object->AddComponent<RedPointItem>();
        item->RedKey = key;
        object->SetActive(active);
        return item;
    }

    // What the panel base does when a panel is first built.
    void Bind(RedPointItem* item)
    {
        // The callback is for later changes; this call gives the dot the state the key already
        // has.
        item->Refresh(m_Mgr->GeRedPointActive(item->RedKey));
        m_Mgr->SetRedPointNodeCallBack(item->RedKey, item->NodeCallBack(), true);
    }

    std::unique_ptr<RedPointSystemMgr> m_Mgr;
    engine::GameObject* m_View = nullptr;
};

TEST_F(RedPointItemTest, ALitKeyLightsEveryDotBoundToIt)
{
    RedPointItem* a = MakeDot("A", "Game.Sign");
    RedPointItem* b = MakeDot("B", "Game.Sign");
    // Inactive in the view when bound: it still follows the key.
    RedPointItem* hidden = MakeDot("Hidden", "Game.Sign.Item5", false);
    for (RedPointItem* item : {a, b, hidden})
        Bind(item);
    EXPECT_FALSE(a->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(b->GetGameObject()->ActiveSelf());

    // Only the leaf is reported. Its parent "Game.Sign" lights up with it, and both dots on that
    // one key are called.
    EventManager::RedPointChangeEvent.BroadCastEvent("Game.Sign.Item5", 1);
    EXPECT_TRUE(a->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(b->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(hidden->GetGameObject()->ActiveSelf());

    EventManager::RedPointChangeEvent.BroadCastEvent("Game.Sign.Item5", 0);
    EXPECT_FALSE(a->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(hidden->GetGameObject()->ActiveSelf());

    // A negative count is listed as lit but shows no dot.
    EventManager::RedPointChangeEvent.BroadCastEvent("Game.Sign.Item5", -1);
    EXPECT_FALSE(hidden->GetGameObject()->ActiveSelf());
}

TEST_F(RedPointItemTest, ADotShowsTheSavedStateWhenBound)
{
    // Reported before any dot exists, so a lit dot below owes its state to binding.
    EventManager::RedPointChangeEvent.BroadCastEvent("Game.DailTask.Item10", 1);
    RedPointItem* ten = MakeDot("Ten", "Game.DailTask.Item10");
    RedPointItem* one = MakeDot("One", "Game.DailTask.Item1");
    RedPointItem* tab = MakeDot("Tab", "Game.DailTask");
    for (RedPointItem* item : {ten, one, tab})
        Bind(item);
    EXPECT_TRUE(ten->GetGameObject()->ActiveSelf());
    // "Game.DailTask.Item1" is the beginning of the text "Game.DailTask.Item10" but not its
    // parent, so keys must match by whole segments.
    EXPECT_FALSE(one->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(tab->GetGameObject()->ActiveSelf());
}

TEST_F(RedPointItemTest, ADestroyedDotLeavesNoDanglingCallback)
{
    RedPointItem* dot = MakeDot("Gone", "Game.MainTask");
    Bind(dot);
    engine::GameObject::Destroy(dot->GetGameObject());
    // Lets a frame pass after the destruction, so the broadcast below meets a node whose dot is
    // gone.
    m_App.RunFrames(1);
    EventManager::RedPointChangeEvent.BroadCastEvent("Game.MainTask", 1);
    EXPECT_EQ(m_Mgr->FindNode("Game.MainTask")->RedNum(), 1);
}

TEST_F(RedPointItemTest, RefreshWithoutANodeHides)
{
    RedPointItem* dot = MakeDot("Dot", "Game.MainTask");
    // Shown first, so the hidden state at the end can only come from the second call.
    dot->Refresh(true);
    // The cast picks the overload that takes a node, not the one that takes a bool.
    dot->Refresh(static_cast<RedPointNode*>(nullptr));
    EXPECT_FALSE(dot->GetGameObject()->ActiveSelf());
}

} // namespace
