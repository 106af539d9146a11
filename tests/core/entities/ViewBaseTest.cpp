/*
 * Exercises ViewBase alone, on game objects that a headless app runs frame by frame, with no
 * entity or pool involved. A recording view appends the hooks it receives to a list, which the
 * tests compare with the number of frames run. Init brings a view to life: frames pass it by
 * before that, and the first frame afterwards enables it before updating it. Dispose clears pause
 * and freeze, and another Init makes the view usable again.
 */
#include "core/entities/ViewBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Transform.h"
#include "support/HeadlessApp.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace
{

// Records which view hooks ran.
class RecordingView : public LumoFrameWork::ViewBase
{
public:
    void UpdateView() override { calls.push_back("update"); }
    void FixedUpdateView() override { calls.push_back("fixed"); }
    void OnEnableView() override
    {
        // The base part runs before the record is written, which keeps "register" ahead of
        // "enable" in the list. Leaving it out would also drop the base class's own work.
        ViewBase::OnEnableView();
        calls.push_back("enable");
    }
    void OnDisableView() override
    {
        ViewBase::OnDisableView();
        calls.push_back("disable");
    }
    void RegisterEvents() override { calls.push_back("register"); }
    void UnRegisterEvets() override { calls.push_back("unregister"); }

    std::vector<std::string> calls;
};

class ViewBaseTest : public ::testing::Test
{
protected:
    RecordingView* MakeView(const std::string& name = "Unit")
    {
        engine::GameObject* object = engine::GameObject::Create(name);
        // The component lives on the object it was added to, so tests use the returned pointer
        // without deleting it.
        return object->AddComponent<RecordingView>();
    }

    testing_support::HeadlessApp m_App;
};

TEST_F(ViewBaseTest, NothingRunsBeforeInit)
{
    RecordingView* view = MakeView();
    m_App.RunFrames(3);
    EXPECT_TRUE(view->calls.empty());
    EXPECT_FALSE(view->Inited());
}

TEST_F(ViewBaseTest, InitTakesTheNameAndTheFirstFrameEnablesTheView)
{
    RecordingView* view = MakeView("Monster7");
    view->Init();
    EXPECT_EQ(view->Name, "Monster7");
    EXPECT_TRUE(view->Inited());
    EXPECT_FALSE(view->Disposed());
    m_App.RunFrames(2);
    // The first frame after Init enables the view once, then every frame updates it.
    ASSERT_GE(view->calls.size(), 4u);
    // Two frames give register, enable, update, update. The size check above stops the test before
    // these indexes could run past the end.
    EXPECT_EQ(view->calls[0], "register");
    EXPECT_EQ(view->calls[1], "enable");
    EXPECT_EQ(view->calls[2], "update");
    EXPECT_EQ(std::count(view->calls.begin(), view->calls.end(), "enable"), 1);
    EXPECT_EQ(std::count(view->calls.begin(), view->calls.end(), "update"), 2);
}

TEST_F(ViewBaseTest, APausedViewGetsNoFramesAndEnableAgainRunsOnTheNextFrame)
{
    RecordingView* view = MakeView();
    view->Init();
    m_App.RunFrames(1);
    view->calls.clear();
    view->Pause(true);
    m_App.RunFrames(2);
    EXPECT_TRUE(view->calls.empty());
    view->Pause(false);

    view->GetGameObject()->SetActive(false);
    // The list is already filled although no frame has run since SetActive, so the hooks run
    // inside that call.
    EXPECT_EQ(view->calls, (std::vector<std::string>{"unregister", "disable"}));
    view->calls.clear();
    view->GetGameObject()->SetActive(true);
    m_App.RunFrames(1);
    // Enabled when the object comes back, and again on its next frame.
    EXPECT_EQ(std::count(view->calls.begin(), view->calls.end(), "enable"), 2);
}

TEST_F(ViewBaseTest, FreezePausesAndDisposeClearsBothForReuse)
{
    RecordingView* view = MakeView();
    view->Dispose(); // never inited: changes nothing
    EXPECT_FALSE(view->Disposed());

    view->Init();
    view->Freeze(true);
    EXPECT_TRUE(view->Freezed());
    // Freezing also pauses the view, so the one call sets both flags and Dispose has to clear
    // both.
    EXPECT_TRUE(view->Paused());
    view->Dispose();
    EXPECT_TRUE(view->Disposed());
    EXPECT_FALSE(view->Paused());
    EXPECT_FALSE(view->Freezed());
    view->Init();
    EXPECT_FALSE(view->Disposed());
}

TEST_F(ViewBaseTest, WithoutARendererSortingIsIgnoredAndMirrorsAreStored)
{
    RecordingView* view = MakeView();
    view->SetOrderInLayer(12);
    EXPECT_EQ(view->OrderInLayer(), 0);
    view->SetMirrorX(true);
    view->SetMirrorY(true);
    EXPECT_TRUE(view->MirrorX());
    EXPECT_TRUE(view->MirrorY());
}

TEST_F(ViewBaseTest, LayersByNameAndParentingUnderAnotherView)
{
    RecordingView* view = MakeView();
    EXPECT_EQ(view->Layer(), GameEnum::Layer::Default);
    view->SetLayer(GameEnum::Layer::Monster);
    EXPECT_EQ(view->GetGameObject()->Layer(), engine::LayerMask::NameToLayer("Monster"));
    EXPECT_EQ(view->Layer(), GameEnum::Layer::Monster);
    // The view's Layer() finds no game layer for "Water" and falls back to Default, so Default can
    // also mean an engine layer the game does not know.
    view->GetGameObject()->SetLayer(engine::LayerMask::NameToLayer("Water"));
    EXPECT_EQ(view->Layer(), GameEnum::Layer::Default);

    RecordingView* parent = MakeView("Parent");
    parent->SetPosition({3.0f, 4.0f, 0.0f});
    view->SetScale({2.0f, 2.0f, 2.0f});
    view->SetPosition({9.0f, 9.0f, 0.0f});
    // Parenting resets the local transform instead of keeping the world position. The view leaves
    // x = 9 for local x = 0, which puts it at the parent's world x = 3, and its scale goes from 2
    // back to 1.
    view->SetParent(parent);
    EXPECT_EQ(view->GetTransform()->Parent(), parent->GetTransform());
    EXPECT_FLOAT_EQ(view->LocalPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(view->Position().x, 3.0f);
    EXPECT_FLOAT_EQ(view->Scale().x, 1.0f);
}

} // namespace
