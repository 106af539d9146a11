#pragma once

#include "engine/core/Signal.h"
#include "engine/input/EventHandlers.h"
#include "engine/ui/UIBehaviour.h"

#include <cstdint>
#include <vector>

namespace engine
{
class ScrollRect;
}

// Turns the horizontal scroll view on its object into pages: after a drag it glides to the
// nearest page and reports the page index; code can send it to a page.
class PageView : public engine::UIBehaviour, public engine::IBeginDragHandler, public engine::IEndDragHandler
{
public:
    engine::Signal<PageView, std::int32_t> OnIndexChangedNotify;
    engine::ScrollRect* rect = nullptr;
    // Normalised horizontal position the view glides to.
    float targethorizontal = 0.0f;
    // The normalised position of each page.
    std::vector<float> posList;
    // Following the finger; true at first so nothing moves before the first page choice.
    bool isDrag = true;
    std::int32_t curIndex = 0;
    float speed = 20.0f;

    void Awake() override;
    void Update() override;
    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;

    // Glides to the page; an index outside the pages is ignored.
    void PageTo(std::int32_t index, bool dispatch);
};
