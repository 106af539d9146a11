/*
 * Presents a run of cells as a recycling list of groups, each group being one list item that holds
 * up to m_CellsPerGroup cells. Count changes arrive in cells, are checked and stored in m_Cells,
 * and reach the base list as a reset to a number of groups. CreateViewsHolder builds a group
 * together with its cells, and UpdateViewsHolder later binds them to cell indices computed from
 * the group's index. Lookups and scrolling turn a cell index into a group by division.
 */
#include "engine/ui/RecyclingGridView.h"

#include "engine/content/TemplateAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/ListData.h"

#include <algorithm>

namespace engine
{

// Fixed once initialised, because groups are built with this many cells and cell indices are
// computed from it.
void RecyclingGridView::SetCellsPerGroup(int count)
{
    if (IsInitialized())
    {
        Log::Error("RecyclingGridView::SetCellsPerGroup: the grid is initialised already ('" + DebugName() +
                   "')");
        return;
    }
    // At least 1, since cell indices are divided by this.
    m_CellsPerGroup = std::max(1, count);
}

// Each dimension falls back on its own, from m_CellSize to the first template's sizeDelta to 100:
// (0, 80) with a template of (120, 50) gives (120, 80).
Vector2 RecyclingGridView::EffectiveCellSize() const
{
    Vector2 size = m_CellSize;
    if ((size.x <= 0.0f || size.y <= 0.0f) && !Templates().empty())
    {
        if (const auto& sizeDelta = Templates().front()->Root().transform.sizeDelta)
        {
            if (size.x <= 0.0f) size.x = (*sizeDelta)[0];
            if (size.y <= 0.0f) size.y = (*sizeDelta)[1];
        }
    }
    if (size.x <= 0.0f) size.x = 100.0f;
    if (size.y <= 0.0f) size.y = 100.0f;
    return size;
}

// One cell's extent along Axis() is the group's too, as the cells sit side by side across it.
float RecyclingGridView::TemplateLength() const
{
    const Vector2 size = EffectiveCellSize();
    return Axis() == 1 ? size.y : size.x;
}

void RecyclingGridView::ChangeItemsCount(ItemCountChangeMode mode, int itemsCount, int index, bool endEdge,
                                         bool keepVelocity)
{
    if (itemsCount < 0)
    {
        Log::Error("RecyclingGridView::ChangeItemsCount: count " + std::to_string(itemsCount) +
                   " is negative ('" + DebugName() + "')");
        return;
    }
    int cells = m_Cells;
    switch (mode)
    {
    case ItemCountChangeMode::Reset:
        cells = itemsCount;
        break;
    case ItemCountChangeMode::Insert:
        // An index equal to the count is valid and appends.
        if (index < 0 || index > m_Cells)
        {
            Log::Error("RecyclingGridView::InsertItems: index " + std::to_string(index) + " is outside 0.." +
                       std::to_string(m_Cells) + " ('" + DebugName() + "')");
            return;
        }
        cells += itemsCount;
        break;
    case ItemCountChangeMode::Remove:
        if (!IsRangeInList(index, itemsCount, m_Cells))
        {
            Log::Error("RecyclingGridView::RemoveItems: " + std::to_string(itemsCount) + " cells from " +
                       std::to_string(index) + " are not all in 0.." + std::to_string(m_Cells) + " ('" +
                       DebugName() + "')");
            return;
        }
        cells -= itemsCount;
        break;
    }
    // Stored before the base call because UpdateViewsHolder compares cell indices with it.
    m_Cells = cells;
    // Cells move between groups on any change: the groups are bound afresh.
    RecyclingListView::ChangeItemsCount(ItemCountChangeMode::Reset, GroupsFor(cells), -1, endEdge,
                                        keepVelocity);
}

std::unique_ptr<CellViewsHolder> RecyclingGridView::CreateCellViewsHolder(int)
{
    return std::make_unique<CellViewsHolder>();
}

void RecyclingGridView::OnCellViewsHolderCreated(CellViewsHolder&, CellGroupViewsHolder&) {}

void RecyclingGridView::UpdateCellViewsHolder(CellViewsHolder& cell)
{
    m_CellBound.Invoke(cell);
}

std::unique_ptr<ListViewsHolder> RecyclingGridView::CreateViewsHolder(int groupIndex)
{
    RectTransform* content = Content();
    if (content == nullptr) return nullptr;
    auto group = std::make_unique<CellGroupViewsHolder>();
    GameObject* root =
        GameObject::CreateUI("Group" + std::to_string(CreatedHoldersCount()), content->GetGameObject());
    AttachRoot(*group, root, 0);
    const Vector2 size = EffectiveCellSize();
    for (int k = 0; k < m_CellsPerGroup; ++k)
    {
        // The index passed here matters only at creation; UpdateViewsHolder recomputes it on every
        // bind. Asking for the holder before instantiating means a null holder leaves no stray
        // object.
        std::unique_ptr<CellViewsHolder> cell = CreateCellViewsHolder(groupIndex * m_CellsPerGroup + k);
        if (!cell) continue;
        GameObject* cellRoot = InstantiateTemplate(0);
        if (cellRoot == nullptr) break;
        cellRoot->SetParent(root, false);
        RectTransform* rect = cellRoot->GetRectTransform();
        if (rect != nullptr)
        {
            rect->SetAnchorMin({0.0f, 1.0f});
            rect->SetAnchorMax({0.0f, 1.0f});
            rect->SetPivot({0.0f, 1.0f});
            rect->SetSizeDelta(size);
            // Offsets run from the top left corner, with y negative downwards: for cells 100 wide,
            // spacing 10 and k 2, the cell sits at x 220 when Axis() is 1.
            const float step = static_cast<float>(k);
            rect->SetAnchoredPosition(Axis() == 1 ? Vector2{step * (size.x + m_CellSpacing), 0.0f}
                                                  : Vector2{0.0f, -step * (size.y + m_CellSpacing)});
        }
        GameObject* views = cellRoot->Find("Views");
        // Set before AttachRoot so that Views() already works when the holder gets its root.
        cell->m_Views = Handle<GameObject>(views != nullptr ? views : cellRoot);
        AttachRoot(*cell, cellRoot, 0);
        group->m_Cells.push_back(std::move(cell));
        OnCellViewsHolderCreated(*group->m_Cells.back(), *group);
    }
    return group;
}

// With 10 cells and 4 per group, group 2 covers 8 to 11: 8 and 9 are shown, 10 and 11 hidden, and
// m_Containing ends at 2.
void RecyclingGridView::UpdateViewsHolder(ListViewsHolder& holder)
{
    auto* group = dynamic_cast<CellGroupViewsHolder*>(&holder);
    if (group == nullptr) return;
    group->m_Containing = 0;
    for (std::size_t k = 0; k < group->m_Cells.size(); ++k)
    {
        CellViewsHolder& cell = *group->m_Cells[k];
        const int cellIndex = group->ItemIndex() * m_CellsPerGroup + static_cast<int>(k);
        GameObject* root = cell.Root();
        if (root == nullptr) continue;
        if (cellIndex < m_Cells)
        {
            // Set before the bind so that listeners read the right ItemIndex().
            cell.m_ItemIndex = cellIndex;
            root->SetActive(true);
            ++group->m_Containing;
            UpdateCellViewsHolder(cell);
        }
        else
        {
            cell.m_ItemIndex = -1;
            root->SetActive(false);
        }
    }
}

int RecyclingGridView::GetNumVisibleCells() const
{
    int count = 0;
    for (int i = 0; i < VisibleItemsCount(); ++i)
        if (const auto* group = dynamic_cast<const CellGroupViewsHolder*>(GetItemViewsHolder(i)))
            count += group->ContainingCellsCount();
    return count;
}

// The index counts only cells that show an item: with groups of 4 and 2 in view, 5 becomes 1 after
// the first group and picks the second cell of the next.
CellViewsHolder* RecyclingGridView::GetCellViewsHolder(int visibleCellIndex) const
{
    if (visibleCellIndex < 0) return nullptr;
    for (int i = 0; i < VisibleItemsCount(); ++i)
    {
        const auto* group = dynamic_cast<const CellGroupViewsHolder*>(GetItemViewsHolder(i));
        if (group == nullptr) continue;
        if (visibleCellIndex < group->ContainingCellsCount())
            return group->m_Cells[static_cast<std::size_t>(visibleCellIndex)].get();
        visibleCellIndex -= group->ContainingCellsCount();
    }
    return nullptr;
}

CellViewsHolder* RecyclingGridView::GetCellViewsHolderIfVisible(int cellIndex) const
{
    if (cellIndex < 0 || cellIndex >= m_Cells) return nullptr;
    const auto* group =
        dynamic_cast<const CellGroupViewsHolder*>(GetItemViewsHolderIfVisible(cellIndex / m_CellsPerGroup));
    if (group == nullptr) return nullptr;
    const std::size_t k = static_cast<std::size_t>(cellIndex % m_CellsPerGroup);
    // A group can hold fewer cells than m_CellsPerGroup when CreateViewsHolder got no holder or
    // template instance for some.
    return k < group->m_Cells.size() ? group->m_Cells[k].get() : nullptr;
}

// Scrolls by whole groups: with 4 cells per group, cells 8 to 11 all lead to group 2.
void RecyclingGridView::ScrollToCell(int cellIndex, float normalizedOffsetFromViewportStart,
                                     float normalizedPositionOfItemPivotToUse)
{
    if (cellIndex < 0 || cellIndex >= m_Cells)
    {
        Log::Error("RecyclingGridView::ScrollToCell: no cell " + std::to_string(cellIndex) + " ('" +
                   DebugName() + "')");
        return;
    }
    ScrollTo(cellIndex / m_CellsPerGroup, normalizedOffsetFromViewportStart,
             normalizedPositionOfItemPivotToUse);
}

} // namespace engine
