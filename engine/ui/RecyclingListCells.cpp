// RecyclingListView: making, placing, binding and reusing the cell views.

#include "engine/ui/RecyclingListView.h"

#include "engine/content/TemplateAsset.h"
#include "engine/content/TemplateInstantiator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/LayoutPass.h"
#include "engine/ui/LayoutUtility.h"

#include <algorithm>
#include <cmath>

namespace engine
{

// An override may choose by item, but it must keep giving the same answer for an item:
// IsRecyclable compares it with the index AttachRoot stored to decide whether a waiting holder
// fits.
int RecyclingListView::TemplateIndexFor(int) const
{
    return 0;
}

// The result can be null for a bad index or when Instantiate yields nothing, so callers test it
// before attaching a holder.
GameObject* RecyclingListView::InstantiateTemplate(int templateIndex)
{
    if (templateIndex < 0 || templateIndex >= static_cast<int>(m_Templates.size()))
    {
        Log::Error("RecyclingListView: no cell template " + std::to_string(templateIndex) + " (" +
                   std::to_string(m_Templates.size()) + " templates) on '" + DebugName() + "'");
        return nullptr;
    }
    RectTransform* content = Content();
    GameObject* object = Instantiate(*m_Templates[static_cast<std::size_t>(templateIndex)],
                                     content != nullptr ? content->GetGameObject() : nullptr);
    if (object != nullptr) object->SetActive(true);
    return object;
}

// The root is stored before CollectViews runs, and the template index is what IsRecyclable later
// matches against.
void RecyclingListView::AttachRoot(ListViewsHolder& holder, GameObject* root, int templateIndex) const
{
    holder.m_Root = Handle<GameObject>(root);
    holder.m_TemplateIndex = templateIndex;
    holder.CollectViews();
}

std::unique_ptr<ListViewsHolder> RecyclingListView::CreateViewsHolder(int itemIndex)
{
    const int templateIndex = TemplateIndexFor(itemIndex);
    GameObject* root = InstantiateTemplate(templateIndex);
    if (root == nullptr) return nullptr;
    auto holder = std::make_unique<ListViewsHolder>();
    AttachRoot(*holder, root, templateIndex);
    return holder;
}

// An override that doesn't call this leaves ItemBound silent. It runs inside Refresh while
// m_Refreshing is set, so a handler that tries to change the item count is refused with a log.
void RecyclingListView::UpdateViewsHolder(ListViewsHolder& holder)
{
    m_ItemBound.Invoke(holder);
}

bool RecyclingListView::IsRecyclable(const ListViewsHolder& holder, int indexOfItemThatWillBecomeVisible,
                                     float) const
{
    return holder.TemplateIndex() == TemplateIndexFor(indexOfItemThatWillBecomeVisible);
}

void RecyclingListView::OnItemIndexChangedDueInsertOrRemove(ListViewsHolder&, int, bool, int) {}

void RecyclingListView::OnBeforeRecycleOrDisableViewsHolder(ListViewsHolder&, int) {}

// Takes ownership. A holder whose root object is gone isn't stored and is destroyed on return. The
// index of -1 makes Place and Measure skip the holder until Refresh gives it a new item.
void RecyclingListView::Recycle(std::unique_ptr<ListViewsHolder> holder)
{
    if (!holder) return;
    holder->m_ItemIndex = -1;
    if (GameObject* root = holder->Root())
    {
        root->SetActive(false);
        m_Recycled.push_back(std::move(holder));
    }
}

// Stretches the cell across the list and pins it to the content's start edge, so only length and
// offset vary. Vertical positions are negative because y grows upward: an item at offset 120 with
// size 40 gets height 40 and y -120. m_Offsets must already match m_Sizes.
void RecyclingListView::Place(ListViewsHolder& holder) const
{
    RectTransform* rect = holder.Rect();
    if (rect == nullptr || holder.m_ItemIndex < 0) return;
    const std::size_t at = static_cast<std::size_t>(holder.m_ItemIndex);
    if (m_Orientation == Orientation::Vertical)
    {
        rect->SetAnchorMin({0.0f, 1.0f});
        rect->SetAnchorMax({1.0f, 1.0f});
        rect->SetPivot({0.5f, 1.0f});
        rect->SetSizeDelta({0.0f, m_Sizes[at]});
        rect->SetAnchoredPosition({0.0f, -m_Offsets[at]});
    }
    else
    {
        rect->SetAnchorMin({0.0f, 0.0f});
        rect->SetAnchorMax({0.0f, 1.0f});
        rect->SetPivot({0.0f, 0.5f});
        rect->SetSizeDelta({m_Sizes[at], 0.0f});
        rect->SetAnchoredPosition({m_Offsets[at], 0.0f});
    }
}

// Returns true only when the stored size changed; the caller must then recompute the offsets. A
// cell without a layout element keeps its stored size. Differences up to 0.01 are ignored, so
// rounding noise doesn't trigger another pass.
bool RecyclingListView::Measure(ListViewsHolder& holder, bool)
{
    RectTransform* rect = holder.Rect();
    if (rect == nullptr || holder.m_ItemIndex < 0 || !LayoutUtility::HasLayoutElement(rect)) return false;
    LayoutPass::Run(rect->GetGameObject());
    const float size = LayoutUtility::GetPreferredSize(rect, Axis());
    float& stored = m_Sizes[static_cast<std::size_t>(holder.m_ItemIndex)];
    if (std::fabs(size - stored) <= 0.01f) return false;
    stored = size;
    return true;
}

void RecyclingListView::Refresh()
{
    // Calls that arrive while a refresh is running, for example from a binding handler, return at
    // once instead of changing the holder lists in mid-loop.
    if (!m_Initialized || m_Refreshing) return;
    m_Refreshing = true;
    const int count = static_cast<int>(m_Sizes.size());
    // Measured sizes can move later items; a few passes settle them.
    for (int pass = 0; pass < 4; ++pass)
    {
        const float view = ViewportLength();
        const float start = ScrollPosition() - m_Buffer;
        const float end = ScrollPosition() + view + m_Buffer;
        int first = count;
        int last = count;
        // With no viewport length or no items the range stays empty at count..count, and every
        // shown holder is recycled.
        if (view > 0.0f && count > 0)
        {
            // The range is half-open. With items of 100, no spacing or buffer, a viewport of 250
            // and a scroll of 150, item 1 is the first to end after 150 and item 4 starts at 400,
            // so items 1 to 3 show.
            first = std::min(FirstItemEndingAfter(start), count);
            last = first;
            while (last < count && m_Offsets[static_cast<std::size_t>(last)] < end)
                ++last;
        }

        std::vector<std::unique_ptr<ListViewsHolder>> kept;
        for (auto& holder : m_Visible)
        {
            // Left behind in m_Visible, it is freed when that list is replaced below, and its item
            // gets another holder if it is still in range.
            if (!holder->Root()) continue; // its object was destroyed from outside
            if (holder->m_ItemIndex < first || holder->m_ItemIndex >= last)
            {
                // Called before Recycle so that the hook still sees the old item index; -1 says no
                // new item follows.
                OnBeforeRecycleOrDisableViewsHolder(*holder, -1);
                Recycle(std::move(holder));
            }
            else
                kept.push_back(std::move(holder));
        }
        std::vector<std::unique_ptr<ListViewsHolder>> next;
        std::vector<ListViewsHolder*> bound;
        std::size_t k = 0;
        for (int i = first; i < last; ++i)
        {
            // Both sequences are in item order, so one cursor is enough. A kept holder is placed
            // again but not rebound.
            if (k < kept.size() && kept[k]->m_ItemIndex == i)
            {
                next.push_back(std::move(kept[k++]));
                continue;
            }
            std::unique_ptr<ListViewsHolder> holder;
            const float size = m_Sizes[static_cast<std::size_t>(i)];
            for (auto it = m_Recycled.begin(); it != m_Recycled.end(); ++it)
            {
                if ((*it)->Root() != nullptr && IsRecyclable(**it, i, size))
                {
                    holder = std::move(*it);
                    m_Recycled.erase(it);
                    break;
                }
            }
            if (!holder)
            {
                holder = CreateViewsHolder(i);
                // The item stays without a cell and is tried again on the next refresh. m_Visible
                // can therefore have gaps in its item indices.
                if (!holder || holder->Root() == nullptr) continue;
                ++m_Created;
            }
            // Also runs for a holder made just now, while its index hasn't been set to i yet.
            OnBeforeRecycleOrDisableViewsHolder(*holder, i);
            holder->m_ItemIndex = i;
            holder->Root()->SetActive(true);
            next.push_back(std::move(holder));
            // These raw pointers stay valid when next is moved into m_Visible, because the holders
            // themselves don't move in memory.
            bound.push_back(next.back().get());
        }
        m_Visible = std::move(next);
        for (auto& holder : m_Visible)
            Place(*holder);
        for (ListViewsHolder* holder : bound)
        {
            // An earlier binding in this loop may have destroyed the object.
            if (holder->Root() != nullptr) UpdateViewsHolder(*holder);
        }
        bool resized = false;
        if (m_Measure)
            for (ListViewsHolder* holder : bound)
                resized = Measure(*holder, false) || resized;
        if (!resized) break;
        // Offsets come first, since ContentLength reads the last one. The next pass then works out
        // the range again from the new positions.
        RecomputeOffsets();
        ApplyContentLength();
    }
    m_Refreshing = false;
}

} // namespace engine
