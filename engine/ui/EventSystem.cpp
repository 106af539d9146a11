/*
 * Queues pointer samples and turns them into enter, exit, press, drag, drop and click calls on the
 * objects under each pointer. Input reaches the most recently enabled system through a shared
 * sink, and Process later drains the queue in arrival order. Each pointer id has its own
 * PointerEventData, which carries the state from press through moves to release. Handlers run in
 * the middle of these steps and may destroy objects, so targets are stored as handles and read
 * again after calls.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/EventHandlers.h"
#include "engine/input/ExecuteEvents.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UIWalker.h"

#include <algorithm>

namespace engine
{
namespace
{

// Compared with the UnscaledTime between two presses; a gap of exactly this much no longer counts.
constexpr double DoubleClickTime = 0.3;

// Kept in order of enabling, without owning the systems; the last one is Current().
std::vector<EventSystem*>& EnabledSystems()
{
    static std::vector<EventSystem*> systems;
    return systems;
}

// Looks up the current system for each sample, so an input source can keep one sink while systems
// come and go. A sample that arrives with no system enabled is dropped.
class ForwardingSink final : public IInputSink
{
public:
    void OnPointer(const PointerSample& sample) override
    {
        if (EventSystem* system = EventSystem::Current()) system->OnPointer(sample);
    }
};

// Returns the nearest object that is on both parent chains, which may be a or b itself; nullptr
// when either is null or the trees are separate.
GameObject* FindCommonRoot(GameObject* a, GameObject* b)
{
    for (GameObject* x = a; x != nullptr; x = x->Parent())
        for (GameObject* y = b; y != nullptr; y = y->Parent())
            if (x == y) return x;
    return nullptr;
}

} // namespace

EventSystem::EventSystem() = default;

EventSystem::~EventSystem()
{
    std::erase(EnabledSystems(), this);
}

EventSystem* EventSystem::Current()
{
    auto& systems = EnabledSystems();
    return systems.empty() ? nullptr : systems.back();
}

IInputSink& EventSystem::Input()
{
    static ForwardingSink sink;
    return sink;
}

void EventSystem::OnEnable()
{
    // Erasing first keeps each system in the list once and moves it to the back, making it
    // current.
    std::erase(EnabledSystems(), this);
    EnabledSystems().push_back(this);
}

void EventSystem::OnDisable()
{
    std::erase(EnabledSystems(), this);
    // When a handler disables the system during Process, the emptied queue also ends that loop.
    m_Queue.clear();
    // Pointers held down end as cancelled, so nothing stays pressed or dragged.
    for (auto& [id, data] : m_Pointers)
        if (data->pressed) Release(*data, true);
    m_PrimaryPointer = -1;
}

void EventSystem::OnPointer(const PointerSample& sample)
{
    m_Queue.push_back(sample);
}

void EventSystem::Process()
{
    // A handler that calls Process again returns here; samples it queues are picked up by the
    // outer loop.
    if (m_Processing || m_Queue.empty()) return;
    m_Processing = true;
    // Hits are tested against this frame's layout and the frame's walk: the late pass's walk of
    // the frame before while no tree changed since, walked again when one did (a handler may
    // have moved, made or removed what the next sample hits).
    UISystem::UpdateLayout();
    while (!m_Queue.empty())
    {
        // Copied and popped before handling, because a handler may add to the queue or clear it.
        const PointerSample sample = m_Queue.front();
        m_Queue.pop_front();
        HandleSample(sample);
    }
    m_Processing = false;
}

PointerEventData& EventSystem::Data(int pointerId)
{
    // Entries stay after release, so lastPress and clickTime are there for the next press to count
    // double clicks.
    auto& slot = m_Pointers[pointerId];
    if (!slot)
    {
        slot = std::make_unique<PointerEventData>();
        slot->pointerId = pointerId;
    }
    return *slot;
}

const PointerEventData* EventSystem::GetPointerData(int pointerId) const
{
    const auto it = m_Pointers.find(pointerId);
    return it != m_Pointers.end() ? it->second.get() : nullptr;
}

void EventSystem::HandleSample(const PointerSample& sample)
{
    if (!m_MultiTouch)
    {
        // With multi-touch off, the first pointer to go down owns the input until it lifts, and
        // samples of other ids are dropped meanwhile. While nobody owns it, moves still pass,
        // which keeps hovering alive.
        if (m_PrimaryPointer < 0 && sample.phase == PointerPhase::Down)
            m_PrimaryPointer = sample.pointerId;
        else if (m_PrimaryPointer >= 0 && sample.pointerId != m_PrimaryPointer)
            return;
    }
    PointerEventData& data = Data(sample.pointerId);
    data.Reset();
    // The delta needs the old position, so it is taken before the position is overwritten.
    data.delta = sample.position - data.position;
    data.position = sample.position;
    switch (sample.phase)
    {
    case PointerPhase::Down:
        // A second Down without an Up first ends the old press as cancelled, so its object still
        // gets its pointer-up.
        if (data.pressed) Release(data, true);
        data.delta = {};
        Press(data);
        break;
    case PointerPhase::Move:
        Move(data);
        break;
    case PointerPhase::Up:
    case PointerPhase::Cancel:
        if (data.pressed)
            Release(data, sample.phase == PointerPhase::Cancel);
        else
            HandleEnterExit(data, nullptr);
        if (sample.pointerId == m_PrimaryPointer) m_PrimaryPointer = -1;
        break;
    }
}

void EventSystem::UpdateHit(PointerEventData& data)
{
    m_Hits.clear();
    GraphicRaycaster::RaycastElements(UIWalker::Current(), data.position, m_Hits);
    data.pointerCurrentRaycast = m_Hits.empty() ? RaycastResult{} : m_Hits.front();
}

void EventSystem::Press(PointerEventData& data)
{
    data.pressed = true;
    data.pressPosition = data.position;
    data.eligibleForClick = true;
    // Set before the handlers run, so that OnInitializePotentialDrag can switch the threshold off
    // for this press.
    data.useDragThreshold = true;
    data.dragging = false;
    UpdateHit(data);
    data.pointerPressRaycast = data.pointerCurrentRaycast;
    GameObject* hit = data.pointerCurrentRaycast.gameObject.Get();
    HandleEnterExit(data, hit);

    GameObject* pressed =
        ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(hit, data, &IPointerDownHandler::OnPointerDown);
    // An object that handles clicks but not pointer-down still becomes the pressed one, which
    // Release needs for the click.
    if (pressed == nullptr) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
    const double now = Time::UnscaledTime();
    // Presses on one object at 1.0, 1.2 and 1.4 count 1, 2 and 3; another object or a longer gap
    // starts again at 1.
    if (pressed != nullptr && pressed == data.lastPress.Get() && now - data.clickTime < DoubleClickTime)
        ++data.clickCount;
    else
        data.clickCount = 1;
    data.clickTime = now;
    data.pointerPress = Handle<GameObject>(pressed);
    data.rawPointerPress = Handle<GameObject>(hit);

    // The drag handler may be a different object from the pressed one, such as a list around a
    // button; ProcessDrag settles which of them keeps the pointer.
    GameObject* drag = ExecuteEvents::GetEventHandler<IDragHandler>(hit);
    data.pointerDrag = Handle<GameObject>(drag);
    if (drag != nullptr)
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(
            drag, data, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
}

void EventSystem::Move(PointerEventData& data)
{
    UpdateHit(data);
    HandleEnterExit(data, data.pointerCurrentRaycast.gameObject.Get());
    if (data.pressed) ProcessDrag(data);
}

bool EventSystem::ShouldStartDrag(const PointerEventData& data) const
{
    if (!data.useDragThreshold) return true;
    const float threshold = static_cast<float>(m_DragThreshold);
    // Squares are compared to avoid a root: with a threshold of 10, a move of (6, 8) gives 100 >=
    // 100 and starts the drag.
    return (data.pressPosition - data.position).SqrMagnitude() >= threshold * threshold;
}

void EventSystem::ProcessDrag(PointerEventData& data)
{
    GameObject* drag = data.pointerDrag.Get();
    if (drag == nullptr) return;
    if (!data.dragging && ShouldStartDrag(data))
    {
        ExecuteEvents::Execute<IBeginDragHandler>(drag, data, &IBeginDragHandler::OnBeginDrag);
        data.dragging = true;
    }
    if (!data.dragging) return;
    // A drag that another object took ends the press: its owner is told the pointer went up.
    GameObject* press = data.pointerPress.Get();
    if (press != nullptr && press != drag)
    {
        ExecuteEvents::Execute<IPointerUpHandler>(press, data, &IPointerUpHandler::OnPointerUp);
        data.eligibleForClick = false;
        data.pointerPress.Reset();
        data.rawPointerPress.Reset();
    }
    // Read again because the handlers above may have destroyed the dragged object.
    if (GameObject* still = data.pointerDrag.Get())
        ExecuteEvents::Execute<IDragHandler>(still, data, &IDragHandler::OnDrag);
}

void EventSystem::Release(PointerEventData& data, bool cancelled)
{
    // Hit again at the release point, since a click needs the pressed object to be the click
    // handler under the pointer now.
    UpdateHit(data);
    GameObject* press = data.pointerPress.Get();
    GameObject* current = data.pointerCurrentRaycast.gameObject.Get();
    ExecuteEvents::Execute<IPointerUpHandler>(press, data, &IPointerUpHandler::OnPointerUp);
    GameObject* upHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(current);
    GameObject* drag = data.pointerDrag.Get();
    // A release gives a click or a drop, not both, and a cancelled one gives neither.
    if (!cancelled && press != nullptr && press == upHandler && data.eligibleForClick)
        ExecuteEvents::Execute<IPointerClickHandler>(press, data, &IPointerClickHandler::OnPointerClick);
    else if (!cancelled && drag != nullptr && data.dragging)
        ExecuteEvents::ExecuteHierarchy<IDropHandler>(current, data, &IDropHandler::OnDrop);
    data.eligibleForClick = false;
    if (press != nullptr) data.lastPress = Handle<GameObject>(press);
    data.pointerPress.Reset();
    data.rawPointerPress.Reset();
    // The end of a drag is sent even when cancelled, and before dragging and pointerDrag are
    // cleared, so the handler still sees them.
    if (GameObject* still = data.pointerDrag.Get(); still != nullptr && data.dragging)
        ExecuteEvents::Execute<IEndDragHandler>(still, data, &IEndDragHandler::OnEndDrag);
    data.dragging = false;
    data.pointerDrag.Reset();
    data.pressed = false;
    // A lifted finger is over nothing.
    HandleEnterExit(data, nullptr);
}

void EventSystem::HandleEnterExit(PointerEventData& data, GameObject* enter)
{
    GameObject* previous = data.pointerEnter.Get();
    if (enter == nullptr || previous == nullptr)
    {
        // Works on a copy with the list already cleared, since exit handlers may change it. This
        // also covers a hovered object that was destroyed: its surviving ancestors get their exit
        // before anything new is entered.
        const std::vector<Handle<GameObject>> hovered = data.hovered;
        data.hovered.clear();
        for (const auto& handle : hovered)
            ExecuteEvents::Execute<IPointerExitHandler>(handle.Get(), data,
                                                        &IPointerExitHandler::OnPointerExit);
        if (enter == nullptr)
        {
            data.pointerEnter.Reset();
            return;
        }
    }
    if (previous == enter) return;
    // Shared ancestors are neither left nor entered: going from one child of a panel to another
    // exits the first and enters the second, while the panel hears nothing.
    GameObject* common = FindCommonRoot(previous, enter);
    if (previous != nullptr)
    {
        for (GameObject* object = previous; object != nullptr && object != common; object = object->Parent())
        {
            ExecuteEvents::Execute<IPointerExitHandler>(object, data, &IPointerExitHandler::OnPointerExit);
            // Drops the object just left along with entries whose objects have since been
            // destroyed.
            std::erase_if(data.hovered, [object](const Handle<GameObject>& h)
                          { return h.Get() == object || !h.IsAlive(); });
        }
    }
    data.pointerEnter = Handle<GameObject>(enter);
    for (GameObject* object = enter; object != nullptr && object != common; object = object->Parent())
    {
        ExecuteEvents::Execute<IPointerEnterHandler>(object, data, &IPointerEnterHandler::OnPointerEnter);
        data.hovered.push_back(Handle<GameObject>(object));
    }
}

void EventSystem::RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& results) const
{
    results.clear();
    // The last walk is reused only while it is still current.
    if (UIWalker::IsCurrent())
    {
        GraphicRaycaster::RaycastElements(UIWalker::LastWalk(), screenPoint, results);
        return;
    }
    // Walked into a list of its own: the frame's list may be being read by a caller.
    UIElementBuffer buffer;
    UIWalker::Collect(buffer.Elements());
    GraphicRaycaster::RaycastElements(buffer.Elements(), screenPoint, results);
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const
{
    // A negative id asks about all pointers. A lifted pointer has had pointerEnter reset, so it
    // does not count.
    for (const auto& [id, data] : m_Pointers)
        if ((pointerId < 0 || id == pointerId) && data->pointerEnter.IsAlive()) return true;
    return false;
}

} // namespace engine
