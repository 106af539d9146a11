/*
 * Checks the relay that turns pointer events on an object into lists of listeners. AddListener
 * finds or makes one relay per object and files the callback under its kind; a static registry
 * maps each object to its relay and is read directly here. Real touches drive the forwarding
 * tests, while the rest look at list counts and at registry entries, which must go when the object
 * or only its relay is destroyed.
 */
#include "ui/widgets/WidgetTestSupport.h"

#include "support/EventRecorder.h"
#include "ui/widgets/buttons/UIEvent.h"

#include <gtest/gtest.h>

using namespace engine;
using widgets_test::WidgetTest;

TEST_F(WidgetTest, AddListenerTwiceMakesOneRelayWithTwoListeners)
{
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* board = MakeImage("Board", canvas, {0, 0}, {400, 400})->GetGameObject();
    // The registry is shared by the whole program, so the test compares with the size it found and
    // does not expect an empty map.
    const std::size_t relays = UIEvent::m_UIEvents.size();
    int first = 0;
    int second = 0;
    UIEvent::AddListener(board, EventTriggerType::PointerClick, [&first](PointerEventData&) { ++first; });
    UIEvent::AddListener(board, EventTriggerType::PointerClick, [&second](PointerEventData&) { ++second; });
    EXPECT_EQ(UIEvent::m_UIEvents.size(), relays + 1);
    EXPECT_EQ(board->GetComponents<UIEvent>().size(), 1u);
    UIEvent* relay = UIEvent::m_UIEvents.at(board);
    EXPECT_EQ(relay->OnPointerClickrNotify.Count(), 2u);

    Tap(Screen({0, 0}));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

TEST_F(WidgetTest, RelayForwardsEachKindToItsList)
{
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* board = MakeImage("Board", canvas, {0, 0}, {800, 800})->GetGameObject();
    testing_support::EventRecorder recorder;
    const std::pair<EventTriggerType, const char*> kinds[] = {
        {EventTriggerType::PointerEnter, "enter"}, {EventTriggerType::PointerExit, "exit"},
        {EventTriggerType::PointerDown, "down"},   {EventTriggerType::PointerUp, "up"},
        {EventTriggerType::PointerClick, "click"}, {EventTriggerType::BeginDrag, "begin"},
        {EventTriggerType::Drag, "drag"},          {EventTriggerType::EndDrag, "end"}};
    for (const auto& [kind, name] : kinds)
        UIEvent::AddListener(
            board, kind, [&recorder, name = std::string(name)](PointerEventData&) { recorder.Record(name); });

    Tap(Screen({0, 0}));
    // The exit comes last, after the click: lifting the finger also takes the pointer off the
    // board.
    EXPECT_EQ(recorder.Events(), (std::vector<std::string>{"enter", "down", "up", "click", "exit"}));
    recorder.Clear();
    Backend().Drag(Screen({0, 0}), Screen({200, 0}), 4);
    Backend().RunFrames(8);
    // A drag begins and ends once, but the number of moves between depends on the steps and
    // frames, so only a minimum is asked for it.
    EXPECT_EQ(recorder.Count("begin"), 1u);
    EXPECT_GE(recorder.Count("drag"), 1u);
    EXPECT_EQ(recorder.Count("end"), 1u);
}

TEST_F(WidgetTest, KindsOutsideTheEightAreIgnoredAndUnknownObjectsLeftAlone)
{
    GameObject* board = GameObject::CreateUI("Board");
    // The value 6 is none of the eight kinds handled. A relay is still made, or the lookup below
    // would fail, but the callback lands in no list.
    UIEvent::AddListener(board, static_cast<EventTriggerType>(6), [](PointerEventData&) {});
    UIEvent* relay = UIEvent::m_UIEvents.at(board);
    for (const auto* list :
         {&relay->OnPointerEnterNotify, &relay->OnPointerExitNotify, &relay->OnPointerClickrNotify,
          &relay->OnPointerDownNotify, &relay->OnPointerUpNotify, &relay->OnBeginDragNotify,
          &relay->OnDragNotify, &relay->OnEndDragNotify})
        EXPECT_EQ(list->Count(), 0u);

    // Held in a variable so that the very same callback can be passed to the add and to the
    // remove.
    const UIEvent::Callback listener = [](PointerEventData&) {};
    GameObject* stranger = GameObject::CreateUI("Stranger");
    // Removing from an object that has no relay must not make one on the way.
    UIEvent::RemoveListener(stranger, EventTriggerType::PointerClick, listener);
    EXPECT_EQ(stranger->GetComponent<UIEvent>(), nullptr);
    EXPECT_EQ(UIEvent::m_UIEvents.count(stranger), 0u);

    UIEvent::AddListener(board, EventTriggerType::PointerDown, listener);
    UIEvent::RemoveListener(board, EventTriggerType::PointerDown, listener);
    EXPECT_EQ(relay->OnPointerDownNotify.Count(), 0u);
}

TEST_F(WidgetTest, ADestroyedObjectLeavesTheRelayRegistry)
{
    GameObject* board = GameObject::CreateUI("Board");
    UIEvent::AddListener(board, EventTriggerType::PointerClick, [](PointerEventData&) {});
    ASSERT_EQ(UIEvent::m_UIEvents.count(board), 1u);
    GameObject::Destroy(board);
    // The destroy has taken effect after this frame. From here on the pointer serves only as a key
    // and is not followed.
    Backend().RunFrames(1);
    EXPECT_EQ(UIEvent::m_UIEvents.count(board), 0u);

    // A relay removed on its own leaves too; the object can get a new one.
    GameObject* other = GameObject::CreateUI("Other");
    UIEvent::AddListener(other, EventTriggerType::PointerClick, [](PointerEventData&) {});
    // Only the relay goes; the object stays, so a later AddListener has to make a fresh relay and
    // not find the old entry.
    Component::Destroy(other->GetComponent<UIEvent>());
    Backend().RunFrames(1);
    EXPECT_EQ(UIEvent::m_UIEvents.count(other), 0u);
    int clicks = 0;
    UIEvent::AddListener(other, EventTriggerType::PointerClick, [&clicks](PointerEventData&) { ++clicks; });
    PointerEventData data;
    // Called on the relay directly, since this object has no canvas through which a touch could
    // reach it.
    UIEvent::m_UIEvents.at(other)->OnPointerClick(data);
    EXPECT_EQ(clicks, 1);
}
