/*
 * Declares a layout group whose cell size comes from its own settings and not from the children.
 * The two input overrides report how much room the grid wants, and both layout overrides go
 * through SetCellsAlongAxis, whose axis argument tells the sizing run (0) from the placing run
 * (1).
 */
#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine
{

// Children in cells of one size, in rows and columns, from a start corner along a start axis.
class GridLayoutGroup : public LayoutGroup
{
public:
    // The order of the values matters: SetCellsAlongAxis splits the number into right or left and
    // lower or upper by 2.
    enum class Corner
    {
        UpperLeft,
        UpperRight,
        LowerLeft,
        LowerRight
    };
    // The direction in which a line of cells fills before the next line starts.
    enum class Axis
    {
        Horizontal,
        Vertical
    };
    enum class Constraint
    {
        Flexible,
        FixedColumnCount,
        FixedRowCount
    };

    Corner StartCorner() const { return m_StartCorner; }
    void SetStartCorner(Corner corner) { SetAndMark(m_StartCorner, corner); }
    Axis StartAxis() const { return m_StartAxis; }
    void SetStartAxis(Axis axis) { SetAndMark(m_StartAxis, axis); }
    Vector2 CellSize() const { return m_CellSize; }
    void SetCellSize(Vector2 size) { SetAndMark(m_CellSize, size); }
    Vector2 Spacing() const { return m_Spacing; }
    void SetSpacing(Vector2 spacing) { SetAndMark(m_Spacing, spacing); }
    Constraint GetConstraint() const { return m_Constraint; }
    void SetConstraint(Constraint constraint) { SetAndMark(m_Constraint, constraint); }
    int ConstraintCount() const { return m_ConstraintCount; }
    // At least 1.
    void SetConstraintCount(int count) { SetAndMark(m_ConstraintCount, count < 1 ? 1 : count); }

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override { SetCellsAlongAxis(0); }
    void SetLayoutVertical() override { SetCellsAlongAxis(1); }

protected:
    // The run for axis 1 sets x as well as y.
    void SetCellsAlongAxis(int axis);

private:
    Corner m_StartCorner = Corner::UpperLeft;
    Axis m_StartAxis = Axis::Horizontal;
    Vector2 m_CellSize{100.0f, 100.0f};
    Vector2 m_Spacing;
    Constraint m_Constraint = Constraint::Flexible;
    // Columns or rows, depending on m_Constraint; Flexible ignores it.
    int m_ConstraintCount = 2;
};

} // namespace engine
