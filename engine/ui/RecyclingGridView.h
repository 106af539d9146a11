#pragma once

#include "engine/core/Signal.h"

#include "engine/ui/RecyclingListView.h"

namespace engine
{

// A recycling list whose items are groups (rows of a vertical grid, columns of a horizontal
// one) of up to CellsPerGroup cells, each cell made from the first template. Counts given to
// ResetItems / InsertItems / RemoveItems / ChangeItemsCount are cells; the adapter works on
// cells through the cell hooks.
class RecyclingGridView : public RecyclingListView
{
public:
    int CellsPerGroup() const { return m_CellsPerGroup; }
    // At least 1; before Init only.
    void SetCellsPerGroup(int count);
    // The size of one cell; 0 on an axis takes the template's size.
    Vector2 CellSize() const { return m_CellSize; }
    void SetCellSize(Vector2 size) { m_CellSize = size; }
    // Between cells of one group.
    float CellSpacing() const { return m_CellSpacing; }
    void SetCellSpacing(float spacing) { m_CellSpacing = spacing; }

    int ItemsCount() const override { return m_Cells; }
    int CellsCount() const { return m_Cells; }
    void ChangeItemsCount(ItemCountChangeMode mode, int itemsCount, int indexIfInsertingOrRemoving = -1,
                          bool contentPanelEndEdgeStationary = false, bool keepVelocity = false) override;

    // Cells that show an item now, in cell order.
    int GetNumVisibleCells() const;
    CellViewsHolder* GetCellViewsHolder(int visibleCellIndex) const;
    CellViewsHolder* GetCellViewsHolderIfVisible(int cellIndex) const;
    // Puts the group of the cell at the start of the viewport (see RecyclingListView::ScrollTo).
    void ScrollToCell(int cellIndex, float normalizedOffsetFromViewportStart = 0.0f,
                      float normalizedPositionOfItemPivotToUse = 0.0f);

    // Raised by UpdateCellViewsHolder for every cell binding.
    Signal<RecyclingGridView, CellViewsHolder&>& CellBound() { return m_CellBound; }

protected:
    virtual std::unique_ptr<CellViewsHolder> CreateCellViewsHolder(int cellIndex);
    virtual void OnCellViewsHolderCreated(CellViewsHolder& cell, CellGroupViewsHolder& group);
    virtual void UpdateCellViewsHolder(CellViewsHolder& cell);

    std::unique_ptr<ListViewsHolder> CreateViewsHolder(int groupIndex) override;
    void UpdateViewsHolder(ListViewsHolder& holder) override;
    float TemplateLength() const override;

private:
    Vector2 EffectiveCellSize() const;
    int GroupsFor(int cells) const { return (cells + m_CellsPerGroup - 1) / m_CellsPerGroup; }

    int m_CellsPerGroup = 1;
    Vector2 m_CellSize;
    float m_CellSpacing = 0.0f;
    int m_Cells = 0;
    Signal<RecyclingGridView, CellViewsHolder&> m_CellBound;
};

} // namespace engine
