/*
 * Lays children out in equal cells in two stages. The input passes turn the child count and the
 * constraint into numbers of columns and rows and report the space these need. SetCellsAlongAxis
 * then sizes the children in its horizontal run and places them on both axes in its vertical run.
 * A flexible grid wraps at the current width of its rectangle, so that width has to be settled
 * before the vertical input is calculated.
 */
#include "engine/ui/GridLayoutGroup.h"

#include "engine/core/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine
{
namespace
{

// Division rounded up, so a partly filled line counts as a line: 7 children at 3 per line give (7
// + 2) / 3 = 3. No children give 0.
int CeilDiv(int count, int per)
{
    return per <= 0 ? count : (count + per - 1) / per;
}

// How many cells fit along an axis of the given size.
int FitCount(float size, float padding, float cell, float spacing)
{
    if (cell + spacing <= 0.0f) return std::numeric_limits<int>::max();
    // n cells have only n - 1 gaps, so one spacing is added to the room before dividing: 320
    // units, no padding, cells of 100 and spacing 10 give 330.001 / 110, which is 3. The 0.001
    // keeps a rounding error from losing a cell that fits exactly. A rectangle narrower than one
    // cell still gets 1.
    return std::max(1, static_cast<int>(std::floor((size - padding + spacing + 0.001f) / (cell + spacing))));
}

} // namespace

void GridLayoutGroup::CalculateLayoutInputHorizontal()
{
    LayoutGroup::CalculateLayoutInputHorizontal();
    const int count = static_cast<int>(RectChildren().size());
    // A flexible grid can shrink to one column but prefers a roughly square shape: 10 children
    // prefer ceil(3.16) = 4 columns. A fixed constraint makes both numbers equal; 7 children in 2
    // fixed rows need 4 columns.
    int minColumns = 1;
    int preferredColumns = 1;
    if (m_Constraint == Constraint::FixedColumnCount)
        minColumns = preferredColumns = m_ConstraintCount;
    else if (m_Constraint == Constraint::FixedRowCount)
        minColumns = preferredColumns = CeilDiv(count, m_ConstraintCount);
    else
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
    const float padding = Padding().Horizontal();
    // Every column brings a spacing and the surplus one is taken off again: 3 columns of 100 with
    // spacing 10 give 330 - 10 = 320 plus padding. The -1 means no flexible size.
    SetLayoutInputForAxis(
        padding + (m_CellSize.x + m_Spacing.x) * static_cast<float>(minColumns) - m_Spacing.x,
        padding + (m_CellSize.x + m_Spacing.x) * static_cast<float>(preferredColumns) - m_Spacing.x, -1.0f,
        0);
}

void GridLayoutGroup::CalculateLayoutInputVertical()
{
    const int count = static_cast<int>(RectChildren().size());
    // The flexible case counts the columns that fit the actual width, not the preferred ones: 7
    // children where 3 columns fit need 3 rows.
    int minRows = 0;
    if (m_Constraint == Constraint::FixedColumnCount)
        minRows = CeilDiv(count, m_ConstraintCount);
    else if (m_Constraint == Constraint::FixedRowCount)
        minRows = m_ConstraintCount;
    else
        minRows = CeilDiv(count, FitCount(RectSize().x, Padding().Horizontal(), m_CellSize.x, m_Spacing.x));
    const float space =
        Padding().Vertical() + (m_CellSize.y + m_Spacing.y) * static_cast<float>(minRows) - m_Spacing.y;
    // Minimum and preferred height are the same, since fewer rows would not hold the children.
    SetLayoutInputForAxis(space, space, -1.0f, 1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis)
{
    const auto& children = RectChildren();
    const int count = static_cast<int>(children.size());
    if (axis == 0)
    {
        // Sizes first, for both axes; positions come with the vertical pass (a child keeps its
        // place until then, so a run that ends where it started changes nothing).
        for (RectTransform* child : children)
        {
            SetChildSizeAlongAxis(child, 0, m_CellSize.x);
            SetChildSizeAlongAxis(child, 1, m_CellSize.y);
        }
        return;
    }
    // With no children the clamps below would get an upper bound under their lower bound of 1,
    // which std::clamp does not allow.
    if (count == 0) return;
    const Vector2 size = RectSize();
    int cellsX = 1;
    int cellsY = 1;
    if (m_Constraint == Constraint::FixedColumnCount)
    {
        cellsX = m_ConstraintCount;
        cellsY = count > cellsX ? CeilDiv(count, cellsX) : 1;
    }
    else if (m_Constraint == Constraint::FixedRowCount)
    {
        cellsY = m_ConstraintCount;
        cellsX = count > cellsY ? CeilDiv(count, cellsY) : 1;
    }
    else
    {
        cellsX = FitCount(size.x, Padding().Horizontal(), m_CellSize.x, m_Spacing.x);
        cellsY = FitCount(size.y, Padding().Vertical(), m_CellSize.y, m_Spacing.y);
    }
    // Relies on the order of the Corner values: the remainder tells right from left, the quotient
    // lower from upper. LowerRight is 3 and gives 1 and 1.
    const int cornerX = static_cast<int>(m_StartCorner) % 2;
    const int cornerY = static_cast<int>(m_StartCorner) / 2;
    int perMainAxis = 0;
    int actualX = 0;
    int actualY = 0;
    // perMainAxis is the length of a line before it wraps. The actual counts are cut down to what
    // the children can fill, so 2 children in a grid of 5 columns are aligned as a block 2 cells
    // wide, not 5.
    if (m_StartAxis == Axis::Horizontal)
    {
        perMainAxis = cellsX;
        actualX = std::clamp(cellsX, 1, count);
        actualY = std::clamp(cellsY, 1, CeilDiv(count, perMainAxis));
    }
    else
    {
        perMainAxis = cellsY;
        actualY = std::clamp(cellsY, 1, count);
        actualX = std::clamp(cellsX, 1, CeilDiv(count, perMainAxis));
    }
    // The block is measured without padding, n cells and n - 1 gaps on each axis.
    const Vector2 required{
        static_cast<float>(actualX) * m_CellSize.x + static_cast<float>(actualX - 1) * m_Spacing.x,
        static_cast<float>(actualY) * m_CellSize.y + static_cast<float>(actualY - 1) * m_Spacing.y};
    const Vector2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
    for (int i = 0; i < count; ++i)
    {
        int x = 0;
        int y = 0;
        // With 3 cells per line, child 5 goes to column 2, row 1 on the horizontal axis, and to
        // column 1, row 2 on the vertical one.
        if (m_StartAxis == Axis::Horizontal)
        {
            x = i % perMainAxis;
            y = i / perMainAxis;
        }
        else
        {
            x = i / perMainAxis;
            y = i % perMainAxis;
        }
        // Mirrors the index inside the used block, so in a block 3 columns wide a right-hand
        // corner sends column 0 to column 2.
        if (cornerX == 1) x = actualX - 1 - x;
        if (cornerY == 1) y = actualY - 1 - y;
        RectTransform* child = children[static_cast<std::size_t>(i)];
        SetChildAlongAxis(child, 0, start.x + (m_CellSize.x + m_Spacing.x) * static_cast<float>(x),
                          m_CellSize.x);
        SetChildAlongAxis(child, 1, start.y + (m_CellSize.y + m_Spacing.y) * static_cast<float>(y),
                          m_CellSize.y);
    }
}

} // namespace engine
