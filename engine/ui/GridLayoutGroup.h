// GridLayoutGroup: children as equal cells (cellSize, spacing apart) filled row by row
// (startAxis Horizontal) or column by column, from the start corner. The number of columns
// comes from the constraint: a fixed column count, a fixed row count, or (Flexible) as many as
// fit the group's width. The whole block of cells is placed by the child alignment.
#pragma once

#include "engine/core/math/Vector2.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Vector2 cellSize{100, 100};
    Vector2 spacing{0, 0};
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

protected:
    void HashSettings(LayoutHash& hash) const override;

private:
    int FittingCount(int axis) const;
    int fixedCount() const { return constraintCount > 0 ? constraintCount : 1; }
};

}  // namespace engine
