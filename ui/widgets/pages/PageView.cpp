/*
 * Snaps a horizontal scroll view to pages. Awake turns the content's children into normalised
 * positions from 0 to 1, one for each page. The end of a drag or a call to PageTo picks one of
 * them as the target, and Update glides towards it as long as no drag is on. Listeners get the
 * page index once the new state is set.
 */
#include "ui/widgets/pages/PageView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

namespace
{

// The content's width: from the first page when a fitter and a layout group size it (they may
// not have run yet), else the content's own width.
float ContentWidth(const engine::RectTransform& content)
{
    const engine::GameObject* object = content.GetGameObject();
    const auto* fitter = object->GetComponent<engine::ContentSizeFitter>();
    const auto* group = object->GetComponent<engine::LayoutGroup>();
    const std::size_t n = object->ChildCount();
    if (fitter == nullptr || group == nullptr || n == 0) return content.Rect().width;
    const engine::RectTransform* first = object->GetChild(0)->GetRectTransform();
    const float pageWidth = first != nullptr ? first->Rect().width : 0.0f;
    // Three pages of 1000 with a padding of 10 on each side and a spacing of 20 give 3000 + 20 +
    // 40 = 3060.
    float width = pageWidth * static_cast<float>(n) + group->Padding().left + group->Padding().right;
    if (const auto* line = dynamic_cast<const engine::HorizontalOrVerticalLayoutGroup*>(group))
        width += line->Spacing() * static_cast<float>(n - 1);
    return width;
}

} // namespace

void PageView::Awake()
{
    rect = GetGameObject()->GetComponent<engine::ScrollRect>();
    posList.clear();
    curIndex = 0;
    engine::RectTransform* content = rect != nullptr ? rect->Content() : nullptr;
    if (content == nullptr)
    {
        engine::Log::Error("PageView: " + DebugName() + " needs a scroll view with a content");
        return;
    }
    const float width = ContentWidth(*content);
    const std::size_t n = content->GetGameObject()->ChildCount();
    const float page = width / static_cast<float>(n);
    for (std::size_t i = 0; i < n; ++i)
    {
        // The scrollable distance is the content less one page. For a width of 3060 and three
        // pages, page is 1020 and span 2040, giving 0, 0.5 and 1. The fallback by index yields the
        // same even spacing.
        const float span = width - page;
        // A lone page (or an unsized content) would divide zero by zero.
        float position = 0.0f;
        if (span != 0.0f && std::isfinite(span))
            position = page * static_cast<float>(i) / span;
        else if (n > 1)
            position = static_cast<float>(i) / static_cast<float>(n - 1);
        posList.push_back(position);
    }
}

void PageView::Update()
{
    if (isDrag || rect == nullptr) return;
    // Covers a share of the remaining distance each frame: about a third at 60 frames a second
    // with speed 20. The cap at 1 keeps a long frame from overshooting the target.
    const float step = std::min(engine::Time::DeltaTime() * speed, 1.0f);
    rect->SetHorizontalNormalizedPosition(
        engine::MathF::Lerp(rect->HorizontalNormalizedPosition(), targethorizontal, step));
}

void PageView::OnBeginDrag(engine::PointerEventData& /*eventData*/)
{
    isDrag = true;
}

void PageView::OnEndDrag(engine::PointerEventData& /*eventData*/)
{
    if (rect == nullptr || posList.empty()) return;
    const float position = rect->HorizontalNormalizedPosition();
    std::size_t nearest = 0;
    // With pages at 0, 0.5 and 1 and the view at 0.3, the distances are 0.3, 0.2 and 0.7, so page
    // 1 wins.
    float best = std::fabs(posList[0] - position);
    for (std::size_t i = 1; i < posList.size(); ++i)
    {
        const float distance = std::fabs(posList[i] - position);
        // On a tie the lower index stays.
        if (distance < best)
        {
            best = distance;
            nearest = i;
        }
    }
    curIndex = static_cast<std::int32_t>(nearest);
    isDrag = false;
    targethorizontal = posList[nearest];
    OnIndexChangedNotify.Invoke(curIndex);
}

// Clearing isDrag lets Update start moving, also for the very first page choice. With dispatch
// false the view glides without telling the listeners.
void PageView::PageTo(std::int32_t index, bool dispatch)
{
    if (index < 0 || static_cast<std::size_t>(index) >= posList.size()) return;
    curIndex = index;
    isDrag = false;
    targethorizontal = posList[static_cast<std::size_t>(index)];
    if (dispatch) OnIndexChangedNotify.Invoke(index);
}
