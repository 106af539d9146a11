/*
 * Checks two small parts of the guide: a list that moves its content to the row of the next
 * target, and a queue of guide ids. The list is driven by broadcasts of the static
 * PreExecuteGuideCommandEvent, so the tests watch the number of its handlers as well as the list's
 * position. The queue is filled by hand before its object becomes active.
 */
#include "GuideFixture.h"

#include "core/events/EventManager.h"
#include "ui/guide/GuideItemComp.h"
#include "ui/guide/GuideScrollViewAutoLocation.h"

#include <gtest/gtest.h>

namespace
{

using guide_test::GuideFixture;
using LumoFrameWork::EventManager;

class GuideHelperComponentsTest : public GuideFixture
{
protected:
    // A list of rows 120 high, each row a guide target of command 40 + its index.
    GuideScrollViewAutoLocation* MakeList(int rows)
    {
        engine::GameObject* list = engine::GameObject::CreateUI("List", m_Canvas);
        for (int i = 0; i < rows; ++i)
        {
            engine::GameObject* row = engine::GameObject::CreateUI("Row" + std::to_string(i), list);
            row->GetRectTransform()->SetSizeDelta({600.0f, 120.0f});
            row->AddComponent<engine::Image>();
            row->AddComponent<UIButton>();
            row->AddComponent<GuideCommandItem>()->CommandId = 40 + i;
        }
        // Added after the rows, so that the children it measures and collects are already there.
        auto* locator = list->AddComponent<GuideScrollViewAutoLocation>();
        RunFrames(1);
        return locator;
    }
};

TEST_F(GuideHelperComponentsTest, TheListMovesItsContentToTheRowOfTheNextTarget)
{
    GuideScrollViewAutoLocation* list = MakeList(5);
    EXPECT_FLOAT_EQ(list->averageHeight, 120.0f);
    EXPECT_EQ(list->guideCommandItems.size(), 5u);
    // Command 43 is row 3, since commands start at 40; three rows of 120 lie above it, hence y =
    // 360.
    EventManager::PreExecuteGuideCommandEvent.BroadCastEvent(43);
    EXPECT_EQ(list->selftRect->LocalPosition(), engine::Vector3(0.0f, 360.0f, 0.0f));
    // A command of no row of the list leaves it where it is.
    EventManager::PreExecuteGuideCommandEvent.BroadCastEvent(99);
    EXPECT_EQ(list->selftRect->LocalPosition(), engine::Vector3(0.0f, 360.0f, 0.0f));
}

TEST_F(GuideHelperComponentsTest, ADestroyedListNoLongerListens)
{
    // Other listeners may be subscribed already, so the later counts are compared with this one
    // and not with zero.
    const std::size_t before = EventManager::PreExecuteGuideCommandEvent.HandlerCount();
    GuideScrollViewAutoLocation* list = MakeList(3);
    EXPECT_EQ(EventManager::PreExecuteGuideCommandEvent.HandlerCount(), before + 1);
    engine::GameObject::Destroy(list->GetGameObject());
    RunFrames(1);
    EXPECT_EQ(EventManager::PreExecuteGuideCommandEvent.HandlerCount(), before);
    // Raised after the list went away: nobody is called on the destroyed list.
    EventManager::PreExecuteGuideCommandEvent.BroadCastEvent(41);
}

TEST_F(GuideHelperComponentsTest, TheGuideIdQueueKeepsTheTemplateOrderAndIsZeroWhenEmpty)
{
    engine::GameObject* object = engine::GameObject::CreateUI("Queue", m_Canvas);
    // Inactive while the ids are set, so that they and the image are in place when the object is
    // activated.
    object->SetActive(false);
    auto* queue = object->AddComponent<GuideItemComp>();
    queue->allGuideIds = {7, 3, 9};
    object->AddComponent<engine::Image>();
    object->SetActive(true);
    EXPECT_EQ(queue->RectTransform, object->GetRectTransform());
    EXPECT_EQ(queue->GetAllGuideIds(), (std::vector<std::int32_t>{7, 3, 9}));
    // Peek leaves the 7 in place, so the first Pop returns it again; an empty queue gives 0 from
    // both calls.
    EXPECT_EQ(queue->Peek(), 7);
    EXPECT_EQ(queue->Pop(), 7);
    EXPECT_EQ(queue->Pop(), 3);
    EXPECT_EQ(queue->Pop(), 9);
    EXPECT_EQ(queue->Pop(), 0);
    EXPECT_EQ(queue->Peek(), 0);
}

} // namespace
