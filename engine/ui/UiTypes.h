// Small value types shared by the UI widgets: the nine text/child anchors and the padding of a
// layout group. No behaviour.
#pragma once

namespace engine {

// Where content sits inside its rectangle; the order (rows from the top) matters: layout groups
// read the column as index % 3 and the row as index / 3.
enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight
};

// 0, 0.5 or 1 across (left to right) and down (top to bottom).
constexpr float AnchorColumn(TextAnchor a) { return static_cast<float>(static_cast<int>(a) % 3) * 0.5f; }
constexpr float AnchorRow(TextAnchor a) { return static_cast<float>(static_cast<int>(a) / 3) * 0.5f; }

struct RectOffset {
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;

    constexpr float horizontal() const { return left + right; }
    constexpr float vertical() const { return top + bottom; }
    friend constexpr bool operator==(const RectOffset&, const RectOffset&) = default;
};

}  // namespace engine
