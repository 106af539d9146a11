#pragma once

#include "engine/input/IInputSink.h"
#include "engine/input/PointerEventData.h"
#include "engine/ui/UIBehaviour.h"

#include <deque>
#include <map>
#include <memory>
#include <vector>

namespace engine
{

// Turns pointer samples into UI events. Samples handed over by a backend wait for the start
// of the next frame and are then handled in order: a press goes to the top-most graphic that
// takes touches (by sorting layer, sorting order and hierarchy order) and bubbles to the
// nearest object up its parents that handles it; a release over the pressed object clicks;
// moving the pressed pointer past the drag threshold starts a drag on the nearest drag
// handler (which may be a scroll view above a pressed button: the button then gets its
// pointer up and no click). Enter and exit follow the object under the pointer; a finger
// leaves everything when it is lifted.
class EventSystem : public UIBehaviour, public IInputSink
{
public:
    EventSystem();
    ~EventSystem() override;

    // The event system taking input: the last one enabled that still is.
    static EventSystem* Current();
    // What a backend hands samples to: forwards to Current(), drops them when there is none.
    static IInputSink& Input();

    // Queues a sample for the next frame.
    void OnPointer(const PointerSample& sample) override;
    std::size_t QueuedCount() const { return m_Queue.size(); }
    // Handles the queued samples now (the frame loop does this at the start of each frame).
    void Process();

    // Movement in pixels from the press before a drag starts.
    int PixelDragThreshold() const { return m_DragThreshold; }
    void SetPixelDragThreshold(int pixels) { m_DragThreshold = pixels < 0 ? 0 : pixels; }
    // Off: only the first finger down counts until it is lifted; other fingers are ignored.
    bool MultiTouchEnabled() const { return m_MultiTouch; }
    void SetMultiTouchEnabled(bool value) { m_MultiTouch = value; }

    // Every hit under the point, top-most first.
    void RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& results) const;
    // True when the pointer (any pointer for -1) is over a UI object.
    bool IsPointerOverGameObject(int pointerId = -1) const;
    // nullptr for a pointer never seen.
    const PointerEventData* GetPointerData(int pointerId) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    PointerEventData& Data(int pointerId);
    void HandleSample(const PointerSample& sample);
    void Press(PointerEventData& data);
    void Move(PointerEventData& data);
    void Release(PointerEventData& data, bool cancelled);
    void ProcessDrag(PointerEventData& data);
    void UpdateHit(PointerEventData& data);
    void HandleEnterExit(PointerEventData& data, GameObject* enter);
    bool ShouldStartDrag(const PointerEventData& data) const;

    std::deque<PointerSample> m_Queue;
    std::map<int, std::unique_ptr<PointerEventData>> m_Pointers;
    int m_DragThreshold = 10;
    bool m_MultiTouch = true;
    int m_PrimaryPointer = -1;
    bool m_Processing = false;
    std::vector<RaycastResult> m_Hits;
};

} // namespace engine
