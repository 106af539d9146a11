/*
 * Hands out guide ids in the order the template lists them, from a working queue filled in Awake;
 * until then Pop and Peek return 0.
 */
#include "ui/guide/GuideItemComp.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

void GuideItemComp::Awake()
{
    if (GuideType == LumoFrameWork::GlobalEnum::GuideDataType::UI)
    {
        RectTransform = GetGameObject()->GetRectTransform();
        if (const engine::Image* image = GetGameObject()->GetComponentInChildren<engine::Image>(true))
            Canvas = image->GetCanvas();
    }
    // The queue is a copy, so popping ids leaves the template's list whole.
    guideIds.assign(allGuideIds.begin(), allGuideIds.end());
}

std::int32_t GuideItemComp::Pop()
{
    if (guideIds.empty()) return 0;
    const std::int32_t id = guideIds.front();
    guideIds.pop_front();
    return id;
}

std::int32_t GuideItemComp::Peek() const
{
    return guideIds.empty() ? 0 : guideIds.front();
}

std::vector<std::int32_t> GuideItemComp::GetAllGuideIds() const
{
    return {guideIds.begin(), guideIds.end()};
}
