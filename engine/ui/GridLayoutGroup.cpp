/*
 * Arranges children in equal cells, filling rows or columns from a chosen corner. The horizontal
 * passes report the width wanted and set the child sizes; the vertical passes derive the row count
 * and then place the children on both axes. Column and row counts come from the constraint or,
 * without one, from how many cells fit the group's own rectangle.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <climits>
#include <cmath>

#include "engine/ui/LayoutHash.h"

namespace engine {

namespace {
int CeilDiv(int count, int per) { return count / per + (count % per > 0 ? 1 : 0); }
}  // namespace

void GridLayoutGroup::HashSettings(LayoutHash& hash) const {
    hash.Add(static_cast<int>(startCorner)).Add(static_cast<int>(startAxis)).Add(cellSize.x).Add(cellSize.y);
    hash.Add(spacing.x).Add(spacing.y).Add(static_cast<int>(constraint)).Add(constraintCount);
}

// How many cells fit across the group along the axis (at least one).
int GridLayoutGroup::FittingCount(int axis) const {
    float step = cellSize[axis] + spacing[axis];
    // Avoids dividing by zero or a negative step; the callers' clamps or divisions bring the huge
    // count back to a usable one.
    if (step <= 0) return INT_MAX;
    float inner = ownRect().size()[axis] - (axis == 0 ? padding.horizontal() : padding.vertical());
    // One spacing is added because the last cell has no gap after it: inner 320, cells of 100 and
    // spacing 10 give 330 / 110 = 3. The small constant absorbs rounding just below a whole
    // number.
    return Mathf::Max(1, Mathf::FloorToInt((inner + spacing[axis] + 0.001f) / step));
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    int count = static_cast<int>(rectChildren().size());
    int minColumns, preferredColumns;
    if (constraint == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = fixedCount();
    } else if (constraint == Constraint::FixedRowCount) {
        minColumns = preferredColumns = Mathf::CeilToInt(static_cast<float>(count) / fixedCount() - 0.001f);
    } else {
        minColumns = 1;
        // Prefers a roughly square grid: 10 children ask for 4 columns.
        preferredColumns = Mathf::CeilToInt(std::sqrt(static_cast<float>(count)));
    }
    SetLayoutInputForAxis(padding.horizontal() + (cellSize.x + spacing.x) * minColumns - spacing.x,
                          padding.horizontal() + (cellSize.x + spacing.x) * preferredColumns - spacing.x, -1, 0);
}

// Without a constraint the row count depends on the group's current width, so the horizontal
// layout must be settled before this runs.
void GridLayoutGroup::CalculateLayoutInputVertical() {
    int count = static_cast<int>(rectChildren().size());
    int minRows;
    if (constraint == Constraint::FixedColumnCount)
        minRows = Mathf::CeilToInt(static_cast<float>(count) / fixedCount() - 0.001f);
    else if (constraint == Constraint::FixedRowCount)
        minRows = fixedCount();
    else
        minRows = Mathf::CeilToInt(static_cast<float>(count) / static_cast<float>(FittingCount(0)));
    float space = padding.vertical() + (cellSize.y + spacing.y) * minRows - spacing.y;
    SetLayoutInputForAxis(space, space, -1, 1);
}

void GridLayoutGroup::SetLayoutHorizontal() {
    // Sizes only: positions need the final height too, so both are set in the vertical pass.
    for (RectTransform* child : rectChildren()) {
        // Both anchors sit on one point, which makes sizeDelta the child's actual size whatever
        // the parent's size.
        child->set_anchorMin(Vector2(0, 1));
        child->set_anchorMax(Vector2(0, 1));
        child->set_sizeDelta(cellSize);
    }
}

void GridLayoutGroup::SetLayoutVertical() {
    const auto& children = rectChildren();
    int count = static_cast<int>(children.size());
    if (count == 0) return;
    int cellCountX = 1, cellCountY = 1;
    if (constraint == Constraint::FixedColumnCount) {
        cellCountX = fixedCount();
        if (count > cellCountX) cellCountY = CeilDiv(count, cellCountX);
    } else if (constraint == Constraint::FixedRowCount) {
        cellCountY = fixedCount();
        if (count > cellCountY) cellCountX = CeilDiv(count, cellCountY);
    } else {
        cellCountX = FittingCount(0);
        cellCountY = FittingCount(1);
    }
    // Odd corner values mirror x, and values 2 and 3 mirror y.
    int cornerX = static_cast<int>(startCorner) % 2;
    int cornerY = static_cast<int>(startCorner) / 2;
    // Limits the grid to the cells in use, so alignment and mirroring ignore empty tracks. Seven
    // children filling rows, with room for 5 by 4, use 5 columns and CeilDiv(7, 5) = 2 rows.
    int cellsPerMainAxis, actualX, actualY;
    if (startAxis == Axis::Horizontal) {
        cellsPerMainAxis = cellCountX;
        actualX = Mathf::Clamp(cellCountX, 1, count);
        actualY = Mathf::Clamp(cellCountY, 1, CeilDiv(count, cellsPerMainAxis));
    } else {
        cellsPerMainAxis = cellCountY;
        actualY = Mathf::Clamp(cellCountY, 1, count);
        actualX = Mathf::Clamp(cellCountX, 1, CeilDiv(count, cellsPerMainAxis));
    }
    Vector2 required(actualX * cellSize.x + (actualX - 1) * spacing.x, actualY * cellSize.y + (actualY - 1) * spacing.y);
    Vector2 start(GetStartOffset(0, required.x), GetStartOffset(1, required.y));
    for (int i = 0; i < count; ++i) {
        int x = startAxis == Axis::Horizontal ? i % cellsPerMainAxis : i / cellsPerMainAxis;
        int y = startAxis == Axis::Horizontal ? i / cellsPerMainAxis : i % cellsPerMainAxis;
        // Mirrors within the used columns: with 5 of them, the first child moves from column 0 to
        // 4.
        if (cornerX == 1) x = actualX - 1 - x;
        if (cornerY == 1) y = actualY - 1 - y;
        SetChildAlongAxis(*children[static_cast<std::size_t>(i)], 0, start.x + (cellSize.x + spacing.x) * x, cellSize.x);
        SetChildAlongAxis(*children[static_cast<std::size_t>(i)], 1, start.y + (cellSize.y + spacing.y) * y, cellSize.y);
    }
}

}  // namespace engine
