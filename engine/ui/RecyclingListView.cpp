/*
 * Keeps a size and a start offset for each item of a scrolling list and turns count changes, size
 * changes and scroll requests into a content length and a scroll position. A change flows one way:
 * m_Sizes is edited, RecomputeOffsets rebuilds m_Offsets, the content rectangle takes the new
 * length, and Refresh brings the cell holders in line with the viewport. That order matters
 * because the length and the search for the first shown item read both arrays as a pair. Init has
 * to anchor the content before holders are shown, and count changes run it themselves. While
 * Refresh is at work, m_Refreshing shuts count changes out.
 */
#include "engine/ui/RecyclingListView.h"

#include "engine/content/TemplateAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/ListData.h"

#include <algorithm>
#include <cmath>

namespace engine
{

RecyclingListView::~RecyclingListView() = default;

void RecyclingListView::SetOrientation(Orientation orientation)
{
    // Init anchors the content for one axis only, so a later switch would leave the scroll
    // arithmetic and the anchors in disagreement.
    if (m_Initialized)
    {
        Log::Error("RecyclingListView::SetOrientation: the list is initialised already ('" + DebugName() +
                   "')");
        return;
    }
    m_Orientation = orientation;
}

void RecyclingListView::SetTemplates(std::vector<std::shared_ptr<const TemplateAsset>> templates)
{
    // Dropping nulls lets TemplateLength and InstantiateTemplate dereference entries unchecked. It
    // also shifts indices: in {A, null, B}, B becomes template 1.
    std::erase(templates, nullptr);
    m_Templates = std::move(templates);
}

void RecyclingListView::AddTemplate(std::shared_ptr<const TemplateAsset> asset)
{
    if (!asset)
    {
        Log::Error("RecyclingListView::AddTemplate: no template ('" + DebugName() + "')");
        return;
    }
    m_Templates.push_back(std::move(asset));
}

// Yields 0 when there are no templates or the first one sets no size; ChangeItemsCount then falls
// back to 100 unless a default size is set.
float RecyclingListView::TemplateLength() const
{
    if (m_Templates.empty()) return 0.0f;
    const auto& sizeDelta = m_Templates.front()->Root().transform.sizeDelta;
    if (!sizeDelta) return 0.0f;
    return (*sizeDelta)[static_cast<std::size_t>(Axis() == 0 ? 0 : 1)];
}

// Runs its work once. Without a content rectangle it leaves m_Initialized false, so a later call
// can try again.
void RecyclingListView::Init()
{
    if (m_Initialized) return;
    RectTransform* content = Content();
    if (content == nullptr)
    {
        Log::Error("RecyclingListView::Init: the list has no content rectangle ('" + DebugName() + "')");
        return;
    }
    // The content is stretched across the list and held at its start edge with position zero.
    // ScrollPosition depends on this: the anchored position then is the scrolled distance itself,
    // apart from its sign. The length along the axis is left for ApplyContentLength.
    if (m_Orientation == Orientation::Vertical)
    {
        content->SetAnchorMin({0.0f, 1.0f});
        content->SetAnchorMax({1.0f, 1.0f});
        content->SetPivot({0.5f, 1.0f});
        content->SetAnchoredPosition({0.0f, 0.0f});
        content->SetSizeDelta({0.0f, content->SizeDelta().y});
        SetHorizontal(false);
        SetVertical(true);
    }
    else
    {
        content->SetAnchorMin({0.0f, 0.0f});
        content->SetAnchorMax({0.0f, 1.0f});
        content->SetPivot({0.0f, 0.5f});
        content->SetAnchoredPosition({0.0f, 0.0f});
        content->SetSizeDelta({content->SizeDelta().x, 0.0f});
        SetHorizontal(true);
        SetVertical(false);
    }
    // Set before Refresh, which does nothing on an uninitialised list. The handlers come last,
    // when m_Refreshing is clear again, so one of them may call ResetItems.
    m_Initialized = true;
    RecomputeOffsets();
    ApplyContentLength();
    Refresh();
    m_InitializedHandlers.Invoke();
}

void RecyclingListView::Start()
{
    Init();
}

void RecyclingListView::LateUpdate()
{
    // The base class goes first so that the holders are chosen from the scroll position it leaves
    // for this frame.
    ScrollRect::LateUpdate();
    Refresh();
}

void RecyclingListView::ResetItems(int count, bool endEdge, bool keepVelocity)
{
    ChangeItemsCount(ItemCountChangeMode::Reset, count, -1, endEdge, keepVelocity);
}

void RecyclingListView::InsertItems(int index, int count, bool endEdge, bool keepVelocity)
{
    ChangeItemsCount(ItemCountChangeMode::Insert, count, index, endEdge, keepVelocity);
}

void RecyclingListView::RemoveItems(int index, int count, bool endEdge, bool keepVelocity)
{
    ChangeItemsCount(ItemCountChangeMode::Remove, count, index, endEdge, keepVelocity);
}

// Edits m_Sizes and the shown holders' indices by mode, then runs the shared steps at the end.
// Each check that can refuse the call comes before the first edit of the sizes, so a refused
// change leaves them as they were.
void RecyclingListView::ChangeItemsCount(ItemCountChangeMode mode, int itemsCount, int index, bool endEdge,
                                         bool keepVelocity)
{
    if (itemsCount < 0)
    {
        Log::Error("RecyclingListView::ChangeItemsCount: count " + std::to_string(itemsCount) +
                   " is negative ('" + DebugName() + "')");
        return;
    }
    if (m_Refreshing)
    {
        Log::Error(
            "RecyclingListView::ChangeItemsCount: the count cannot change while cells are being bound ('" +
            DebugName() + "')");
        return;
    }
    Init();
    if (!m_Initialized) return;
    // Taken from m_Sizes and not from ItemsCount, which an override may count in other units, as
    // the grid does with cells.
    const int count = static_cast<int>(m_Sizes.size());
    // The explicit default wins, then the template's length, then 100. Existing items keep their
    // sizes on insert and remove; this length goes only to new ones.
    const float defaultLength =
        m_DefaultSize > 0.0f ? m_DefaultSize : (TemplateLength() > 0.0f ? TemplateLength() : 100.0f);
    // Must be read before m_Sizes changes: it is needed for keeping the end edge, and
    // ContentLength needs sizes and offsets that match.
    const float oldLength = ContentLength();
    switch (mode)
    {
    case ItemCountChangeMode::Reset:
    {
        // Recycling all shown holders forces Refresh to bind every item in range again, even when
        // the count stays the same. Sizes measured earlier are dropped too.
        auto visible = std::move(m_Visible);
        m_Visible.clear();
        for (auto& holder : visible)
        {
            OnBeforeRecycleOrDisableViewsHolder(*holder, -1);
            Recycle(std::move(holder));
        }
        m_Sizes.assign(static_cast<std::size_t>(itemsCount), defaultLength);
        break;
    }
    case ItemCountChangeMode::Insert:
        // An index equal to count is allowed and appends.
        if (index < 0 || index > count)
        {
            Log::Error("RecyclingListView::InsertItems: index " + std::to_string(index) + " is outside 0.." +
                       std::to_string(count) + " ('" + DebugName() + "')");
            return;
        }
        m_Sizes.insert(m_Sizes.begin() + index, static_cast<std::size_t>(itemsCount), defaultLength);
        // Holders keep their binding and only change number: after inserting 2 items at 3, the
        // holder of item 5 belongs to item 7 and that of item 2 is untouched. A cell that displays
        // its index has to be updated in the hook, which runs after the shift and receives the old
        // index.
        for (auto& holder : m_Visible)
            if (holder->m_ItemIndex >= index)
            {
                const int old = holder->m_ItemIndex;
                holder->m_ItemIndex += itemsCount;
                OnItemIndexChangedDueInsertOrRemove(*holder, old, true, index);
            }
        break;
    case ItemCountChangeMode::Remove:
    {
        if (!IsRangeInList(index, itemsCount, count))
        {
            Log::Error("RecyclingListView::RemoveItems: " + std::to_string(itemsCount) + " items from " +
                       std::to_string(index) + " are not all in 0.." + std::to_string(count) + " ('" +
                       DebugName() + "')");
            return;
        }
        m_Sizes.erase(m_Sizes.begin() + index, m_Sizes.begin() + index + itemsCount);
        std::vector<std::unique_ptr<ListViewsHolder>> kept;
        for (auto& holder : m_Visible)
        {
            const int old = holder->m_ItemIndex;
            // Removing 2 items at 3 recycles the holders of 3 and 4, and the holder of 6 becomes
            // that of 4. The survivors stay in item order, which Refresh relies on.
            if (old >= index && old < index + itemsCount)
            {
                OnBeforeRecycleOrDisableViewsHolder(*holder, -1);
                Recycle(std::move(holder));
                continue;
            }
            if (old >= index + itemsCount)
            {
                holder->m_ItemIndex -= itemsCount;
                OnItemIndexChangedDueInsertOrRemove(*holder, old, false, index);
            }
            kept.push_back(std::move(holder));
        }
        m_Visible = std::move(kept);
        break;
    }
    }
    // Offsets, then length and scroll position, then holders: each step reads what the one before
    // it wrote. Refresh also fills the gap that an insert or a remove left among the shown items.
    RecomputeOffsets();
    SetLengthKeepingEdge(oldLength, endEdge);
    if (!keepVelocity) StopMovement();
    Refresh();
}

float RecyclingListView::GetItemSize(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_Sizes.size()))
    {
        Log::Error("RecyclingListView::GetItemSize: no item " + std::to_string(index) + " ('" + DebugName() +
                   "')");
        return 0.0f;
    }
    return m_Sizes[static_cast<std::size_t>(index)];
}

void RecyclingListView::SetItemSize(int index, float size, bool endEdge)
{
    // Written as !(size >= 0) so that NaN is refused along with negative sizes. When items are
    // measured, a later binding or re-measure of this item can replace the size set here.
    if (index < 0 || index >= static_cast<int>(m_Sizes.size()) || !(size >= 0.0f))
    {
        Log::Error("RecyclingListView::SetItemSize: no item " + std::to_string(index) + " or a bad size ('" +
                   DebugName() + "')");
        return;
    }
    const float oldLength = ContentLength();
    m_Sizes[static_cast<std::size_t>(index)] = size;
    RecomputeOffsets();
    SetLengthKeepingEdge(oldLength, endEdge);
    Refresh();
}

float RecyclingListView::GetItemOffset(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_Offsets.size()))
    {
        Log::Error("RecyclingListView::GetItemOffset: no item " + std::to_string(index) + " ('" +
                   DebugName() + "')");
        return 0.0f;
    }
    return m_Offsets[static_cast<std::size_t>(index)];
}

// Spacing lies only between items, so none follows the last. With padding 10 at both ends, spacing
// 5 and three items of 100, the offsets are 10, 115 and 220 and the length is 330. An empty list
// still has both paddings.
float RecyclingListView::ContentLength() const
{
    if (m_Sizes.empty()) return m_PaddingStart + m_PaddingEnd;
    return m_Offsets.back() + m_Sizes.back() + m_PaddingEnd;
}

void RecyclingListView::RecomputeOffsets()
{
    m_Offsets.resize(m_Sizes.size());
    float at = m_PaddingStart;
    for (std::size_t i = 0; i < m_Sizes.size(); ++i)
    {
        m_Offsets[i] = at;
        at += m_Sizes[i] + m_Spacing;
    }
}

void RecyclingListView::ApplyContentLength()
{
    RectTransform* content = Content();
    if (content == nullptr) return;
    content->SetSizeWithCurrentAnchors(
        Axis() == 1 ? RectTransform::Axis::Vertical : RectTransform::Axis::Horizontal, ContentLength());
    UpdateBounds();
}

// With endEdge, the scroll position moves by the growth, so the distance to the end stays the
// same: growing from 1000 to 1200 at scroll 500 gives 700. Shrinking moves it back likewise. The
// result isn't clamped here.
void RecyclingListView::SetLengthKeepingEdge(float oldLength, bool endEdge)
{
    ApplyContentLength();
    if (endEdge) SetScrollPosition(ScrollPosition() + (ContentLength() - oldLength));
}

// Scrolling forward moves vertical content up, toward positive y, and horizontal content left,
// toward negative x; hence the sign change for x. SetScrollPosition mirrors this.
float RecyclingListView::ScrollPosition() const
{
    const RectTransform* content = Content();
    if (content == nullptr) return 0.0f;
    return m_Orientation == Orientation::Vertical ? content->AnchoredPosition().y
                                                  : -content->AnchoredPosition().x;
}

void RecyclingListView::SetScrollPosition(float distance)
{
    RectTransform* content = Content();
    // A NaN would otherwise end up in the content's position and in every range computed from it.
    // Other values are taken as they are, without clamping.
    if (content == nullptr || std::isnan(distance)) return;
    Vector2 anchored = content->AnchoredPosition();
    if (m_Orientation == Orientation::Vertical)
        anchored.y = distance;
    else
        anchored.x = -distance;
    content->SetAnchoredPosition(anchored);
    UpdateBounds();
}

float RecyclingListView::ViewportLength() const
{
    const RectTransform* view = ViewRect();
    if (view == nullptr) return 0.0f;
    const engine::Rect rect = view->Rect();
    return m_Orientation == Orientation::Vertical ? rect.height : rect.width;
}

float RecyclingListView::NormalizedPositionAlongAxis() const
{
    return m_Orientation == Orientation::Vertical ? VerticalNormalizedPosition()
                                                  : HorizontalNormalizedPosition();
}

void RecyclingListView::SetNormalizedPositionAlongAxis(float value)
{
    if (m_Orientation == Orientation::Vertical)
        SetVerticalNormalizedPosition(value);
    else
        SetHorizontalNormalizedPosition(value);
    // Refreshing here makes the holders match the new position by the time the call returns.
    Refresh();
}

void RecyclingListView::ScrollTo(int itemIndex, float normalizedOffsetFromViewportStart,
                                 float normalizedPositionOfItemPivotToUse)
{
    const int count = ItemsCount();
    // The check uses m_Sizes because the index is a position in that array; ItemsCount may be
    // overridden and serves only the message.
    if (itemIndex < 0 || itemIndex >= static_cast<int>(m_Sizes.size()))
    {
        Log::Error("RecyclingListView::ScrollTo: no item " + std::to_string(itemIndex) + " of " +
                   std::to_string(count) + " ('" + DebugName() + "')");
        return;
    }
    const float view = ViewportLength();
    const std::size_t at = static_cast<std::size_t>(itemIndex);
    // For an item at 1000 with size 100 in a viewport of 400, 0.5 for both arguments gives 1000 +
    // 50 - 200 = 850, which centres it.
    float target = m_Offsets[at] + m_Sizes[at] * normalizedPositionOfItemPivotToUse -
                   view * normalizedOffsetFromViewportStart;
    // Content shorter than the viewport makes the upper bound 0, so the list stays at its start.
    target = std::clamp(target, 0.0f, std::max(0.0f, ContentLength() - view));
    SetScrollPosition(target);
    // Otherwise leftover velocity would carry the list away from the target.
    StopMovement();
    Refresh();
}

void RecyclingListView::ScheduleComputeVisibilityTwinPass(bool endEdge)
{
    bool changed = false;
    const float oldLength = ContentLength();
    for (auto& holder : m_Visible)
        changed = Measure(*holder, endEdge) || changed;
    if (!changed) return;
    RecomputeOffsets();
    SetLengthKeepingEdge(oldLength, endEdge);
    Refresh();
}

// Binary search for the first item whose end lies strictly beyond the distance; the result is the
// item count when there is none. With three items of 100 and distance 100, item 0 ends exactly
// there and doesn't count, so the answer is 1.
int RecyclingListView::FirstItemEndingAfter(float distance) const
{
    // Items are in order and do not overlap: the ends grow with the index.
    int low = 0;
    int high = static_cast<int>(m_Sizes.size());
    while (low < high)
    {
        const int mid = (low + high) / 2;
        const std::size_t at = static_cast<std::size_t>(mid);
        if (m_Offsets[at] + m_Sizes[at] > distance)
            high = mid;
        else
            low = mid + 1;
    }
    return low;
}

// The index counts shown holders, not items. The list keeps ownership, and a later refresh may
// give the same holder to another item.
ListViewsHolder* RecyclingListView::GetItemViewsHolder(int visibleIndex) const
{
    if (visibleIndex < 0 || visibleIndex >= static_cast<int>(m_Visible.size())) return nullptr;
    return m_Visible[static_cast<std::size_t>(visibleIndex)].get();
}

// Holders kept only for the buffer beyond the viewport are found as well.
ListViewsHolder* RecyclingListView::GetItemViewsHolderIfVisible(int itemIndex) const
{
    for (const auto& holder : m_Visible)
        if (holder->m_ItemIndex == itemIndex) return holder.get();
    return nullptr;
}

// A snapshot of the order at this moment; the pointers still belong to the list.
std::vector<ListViewsHolder*> RecyclingListView::VisibleHolders() const
{
    std::vector<ListViewsHolder*> out;
    out.reserve(m_Visible.size());
    for (const auto& holder : m_Visible)
        out.push_back(holder.get());
    return out;
}

} // namespace engine
