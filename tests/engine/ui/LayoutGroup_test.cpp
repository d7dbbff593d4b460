/*
 * Checks the positions and sizes that layout groups give their children, and when a layout is
 * recomputed. Most tests configure a group, add children and force a rebuild at once; those about
 * automatic updates step a frame instead. Results are read as top-left corners with y pointing
 * down, which makes padding and spacing add up directly in the expected numbers. The group has no
 * parent or canvas, so its own size is the whole space to share out unless a fitter changes it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/UiSystem.h"
#include "support/UiTestSupport.h"
#include "support/World.h"

namespace {

using engine::GameObject;
using engine::LayoutElement;
using engine::RectTransform;
using engine::TextAnchor;
using engine::Vector2;
using engine::Vector3;

// A child's top-left corner measured from its parent's top-left corner, y down.
Vector2 TopLeftInParent(const RectTransform* child) {
    engine::Rect parentRect = child->parentRect()->rect();
    engine::Rect rect = child->rect();
    Vector3 local = child->transform()->localPosition();
    return {rect.xMin() + local.x - parentRect.xMin(), parentRect.yMax() - (rect.yMax() + local.y)};
}

// Layout divides and adds floats, so a thousandth of a unit is tolerated. The child's name is
// added to the message because one test may check several children.
void ExpectTopLeft(const RectTransform* child, float x, float y) {
    Vector2 at = TopLeftInParent(child);
    EXPECT_NEAR(at.x, x, 1e-3f) << child->name();
    EXPECT_NEAR(at.y, y, 1e-3f) << child->name();
}

class LayoutTest : public ::testing::Test {
protected:
    test::World world;
    RectTransform* group = uitest::AddRect("group", nullptr, {300, 500});

    // Creates the children in list order, which is also the sibling order the groups lay them out
    // in. They are named child0, child1 and so on.
    std::vector<RectTransform*> AddChildren(std::vector<Vector2> sizes) {
        std::vector<RectTransform*> children;
        for (std::size_t i = 0; i < sizes.size(); ++i)
            children.push_back(uitest::AddRect(("child" + std::to_string(i)).c_str(), group->gameObject(), sizes[i]));
        return children;
    }
    // A width of -1 stands for one the element does not supply. Such a flexible width earns no
    // share of spare space when forced expansion is off.
    LayoutElement* Element(RectTransform* rect, float minWidth, float preferredWidth, float flexibleWidth = -1) {
        auto* element = rect->gameObject()->AddComponent<LayoutElement>();
        element->set_minWidth(minWidth);
        element->set_preferredWidth(preferredWidth);
        element->set_flexibleWidth(flexibleWidth);
        return element;
    }
    // Runs the layout immediately, without a frame. Everything the layout reads must therefore be
    // set before this call.
    void Layout() { engine::LayoutRebuilder::ForceRebuildLayoutImmediate(group); }
};

struct AlignmentCase {
    const char* name;
    TextAnchor alignment;
    float firstX, secondX, firstY;
    friend void PrintTo(const AlignmentCase& c, std::ostream* os) { *os << c.name; }
};

class VerticalLayoutAlignment : public LayoutTest, public ::testing::WithParamInterface<AlignmentCase> {};

// 300 x 500 group, padding left 10 right 20 top 30 bottom 40, spacing 5; children keep their
// own sizes (100 x 50 and 200 x 60), so the column is 115 tall inside the padding.
TEST_P(VerticalLayoutAlignment, PlacesChildrenInsidePaddingBySpacingAndAlignment) {
    auto* layout = group->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
    layout->padding = {10, 20, 30, 40};
    layout->spacing = 5;
    // Forced expansion is on unless turned off, as the horizontal test relies on. Here it would
    // spread the spare height between the children and the column would no longer be packed.
    layout->childForceExpandWidth = layout->childForceExpandHeight = false;
    layout->childAlignment = GetParam().alignment;
    auto children = AddChildren({{100, 50}, {200, 60}});
    Layout();
    ExpectTopLeft(children[0], GetParam().firstX, GetParam().firstY);
    // The second child begins one child height and one gap lower, 50 + 5, whichever alignment
    // places the column.
    ExpectTopLeft(children[1], GetParam().secondX, GetParam().firstY + 55);
    EXPECT_EQ(children[0]->sizeDelta(), Vector2(100, 50));
}

// The padding leaves 270 x 430. Centred, the children start at 10 + (270 - 100) / 2 = 95 and 10 +
// (270 - 200) / 2 = 45, and the column at 30 + (430 - 115) / 2 = 187.5. Lower right gives 300 - 20
// - 100 = 180, 300 - 20 - 200 = 80 and 500 - 40 - 115 = 345.
INSTANTIATE_TEST_SUITE_P(
    VerticalLayoutGroup, VerticalLayoutAlignment,
    ::testing::Values(AlignmentCase{"UpperLeft", TextAnchor::UpperLeft, 10, 10, 30},
                      AlignmentCase{"MiddleCenter", TextAnchor::MiddleCenter, 95, 45, 187.5f},
                      AlignmentCase{"LowerRight", TextAnchor::LowerRight, 180, 80, 345}),
    [](const ::testing::TestParamInfo<AlignmentCase>& info) { return std::string(info.param.name); });

TEST_F(LayoutTest, HorizontalGroupSharesSpareWidthByFlexibleSizes) {
    group->set_sizeDelta(Vector2(400, 100));
    auto* layout = group->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
    layout->spacing = 10;
    layout->childControlWidth = layout->childControlHeight = true;
    auto children = AddChildren({{1, 1}, {1, 1}, {1, 1}});
    Element(children[0], -1, 50);
    Element(children[1], -1, 100);
    Element(children[2], -1, 50);

    // Forced expansion: 180 spare pixels, a share of 60 each.
    Layout();
    // Preferred widths take 200 and the two gaps 20, which leaves 180 of the 400. Each child gets
    // its preferred width plus 60, so the second starts at 110 + 10 and the third at 120 + 160 +
    // 10.
    EXPECT_FLOAT_EQ(children[0]->rect().width, 110);
    EXPECT_FLOAT_EQ(children[1]->rect().width, 160);
    EXPECT_FLOAT_EQ(children[2]->rect().width, 110);
    ExpectTopLeft(children[1], 120, 0);
    ExpectTopLeft(children[2], 290, 0);
    EXPECT_FLOAT_EQ(children[1]->rect().height, 100);

    // Without it only the flexible child grows.
    layout->childForceExpandWidth = false;
    // The weight of 2 is the only one, so this child takes all 180 spare pixels, not a proportion
    // of them: 100 + 180 = 280.
    children[1]->GetComponent<LayoutElement>()->set_flexibleWidth(2);
    Layout();
    EXPECT_FLOAT_EQ(children[0]->rect().width, 50);
    EXPECT_FLOAT_EQ(children[1]->rect().width, 280);
    ExpectTopLeft(children[2], 350, 0);
}

TEST_F(LayoutTest, HorizontalGroupShrinksFromPreferredTowardMinSizesEvenly) {
    group->set_sizeDelta(Vector2(120, 100));
    auto* layout = group->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
    layout->spacing = 10;
    layout->childControlWidth = true;
    auto children = AddChildren({{1, 1}, {1, 1}, {1, 1}});
    Element(children[0], 20, 50);
    Element(children[1], 40, 100);
    Element(children[2], 20, 50);
    Layout();
    // Min total 100, preferred 220, 120 available: a sixth of the way from min to preferred.
    EXPECT_FLOAT_EQ(children[0]->rect().width, 25);
    // The totals include the 20 of gaps, so the fraction is (120 - 100) / (220 - 100). The outer
    // children get 20 + 30 / 6 = 25 and the middle one 40 + 60 / 6 = 50, which with the gaps puts
    // the third at 95.
    EXPECT_FLOAT_EQ(children[1]->rect().width, 50);
    EXPECT_FLOAT_EQ(children[2]->rect().width, 25);
    ExpectTopLeft(children[2], 95, 0);
}

TEST_F(LayoutTest, IgnoredAndInactiveChildrenAreLeftOut) {
    auto* layout = group->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
    layout->childForceExpandHeight = false;
    auto children = AddChildren({{100, 50}, {100, 50}, {100, 50}, {100, 50}});
    children[0]->gameObject()->AddComponent<LayoutElement>()->set_ignoreLayout(true);
    // An arbitrary position that the group would overwrite if it still managed this child.
    children[0]->set_anchoredPosition(Vector2(7, 8));
    children[2]->gameObject()->SetActive(false);
    Layout();
    EXPECT_EQ(children[0]->anchoredPosition(), Vector2(7, 8));
    ExpectTopLeft(children[1], 0, 0);
    // Directly below the only other managed child: the inactive one leaves neither its height nor
    // an empty slot.
    ExpectTopLeft(children[3], 0, 50);
}

struct GridCase {
    const char* name;
    engine::GridLayoutGroup::Constraint constraint;
    // Passed as 0 in the flexible case, where the number of columns comes from the group's width.
    int constraintCount;
    engine::GridLayoutGroup::Corner corner;
    engine::GridLayoutGroup::Axis axis;
    Vector2 groupSize;
    // Column and row of each of the seven cells.
    std::vector<std::pair<int, int>> cells;
    friend void PrintTo(const GridCase& c, std::ostream* os) { *os << c.name; }
};

class GridLayoutCells : public LayoutTest, public ::testing::WithParamInterface<GridCase> {};

// Cells 100 x 50, spacing 10 x 5, padding left 20 top 10.
TEST_P(GridLayoutCells, PlacesCellsByConstraintCornerAndAxis) {
    const GridCase& c = GetParam();
    group->set_sizeDelta(c.groupSize);
    auto* grid = group->gameObject()->AddComponent<engine::GridLayoutGroup>();
    grid->cellSize = Vector2(100, 50);
    grid->spacing = Vector2(10, 5);
    grid->padding = {20, 0, 10, 0};
    grid->constraint = c.constraint;
    grid->constraintCount = c.constraintCount;
    grid->startCorner = c.corner;
    grid->startAxis = c.axis;
    // The children start at 30 x 30 so that the size check proves the grid imposes its cell size.
    auto children = AddChildren(std::vector<Vector2>(7, Vector2(30, 30)));
    Layout();
    for (std::size_t i = 0; i < children.size(); ++i) {
        EXPECT_EQ(children[i]->sizeDelta(), Vector2(100, 50));
        // One step is a cell plus its gap, 100 + 10 across and 50 + 5 down. Column 2, row 1 is
        // therefore expected at (240, 65). Columns and rows are counted from the top left even
        // when filling starts at another corner.
        ExpectTopLeft(children[i], 20 + 110.f * c.cells[i].first, 10 + 55.f * c.cells[i].second);
    }
}

using Grid = engine::GridLayoutGroup;
// In the flexible case 250 - 20 = 230 is available; two columns need 210 and three need 320, so
// two fit. Starting from the right reverses the order within a row but leaves the block of columns
// at the left padding, and the lone seventh cell goes in the rightmost column. The vertical axis
// fills both rows of a column before moving to the next.
INSTANTIATE_TEST_SUITE_P(
    GridLayoutGroup, GridLayoutCells,
    ::testing::Values(
        GridCase{"ThreeColumns", Grid::Constraint::FixedColumnCount, 3, Grid::Corner::UpperLeft,
                 Grid::Axis::Horizontal, {400, 300}, {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}, {0, 2}}},
        GridCase{"ThreeColumnsFromTheRight", Grid::Constraint::FixedColumnCount, 3, Grid::Corner::UpperRight,
                 Grid::Axis::Horizontal, {400, 300}, {{2, 0}, {1, 0}, {0, 0}, {2, 1}, {1, 1}, {0, 1}, {2, 2}}},
        GridCase{"AsManyColumnsAsFit", Grid::Constraint::Flexible, 0, Grid::Corner::UpperLeft,
                 Grid::Axis::Horizontal, {250, 300}, {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 2}, {1, 2}, {0, 3}}},
        GridCase{"TwoRowsColumnByColumn", Grid::Constraint::FixedRowCount, 2, Grid::Corner::UpperLeft,
                 Grid::Axis::Vertical, {500, 300}, {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}, {2, 1}, {3, 0}}}),
    [](const ::testing::TestParamInfo<GridCase>& info) { return std::string(info.param.name); });

TEST_F(LayoutTest, GridReportsTheHeightItsRowsNeed) {
    auto* grid = group->gameObject()->AddComponent<engine::GridLayoutGroup>();
    grid->cellSize = Vector2(100, 50);
    grid->spacing = Vector2(10, 5);
    grid->constraint = Grid::Constraint::FixedColumnCount;
    grid->constraintCount = 3;
    AddChildren(std::vector<Vector2>(7, Vector2(30, 30)));
    auto* fitter = group->gameObject()->AddComponent<engine::ContentSizeFitter>();
    fitter->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    Layout();
    // Seven cells in three columns need three rows, the last one partly filled, with two gaps
    // between them: 160. The group starts at 500, so the fitter has to shrink it.
    EXPECT_FLOAT_EQ(group->rect().height, 3 * 50 + 2 * 5);
}

TEST_F(LayoutTest, ContentSizeFitterGrowsAColumnAsChildrenArriveAtTheNextFrame) {
    // With the pivot on the top edge, a height change moves only the bottom edge. A centred pivot
    // would push the top up as the column grows.
    group->set_pivot(Vector2(0.5f, 1));
    group->set_anchoredPosition(Vector2(0, 0));
    auto* layout = group->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
    layout->padding = {0, 0, 5, 5};
    layout->spacing = 10;
    layout->childForceExpandHeight = false;
    auto* fitter = group->gameObject()->AddComponent<engine::ContentSizeFitter>();
    fitter->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    AddChildren({{100, 50}, {100, 50}, {100, 50}, {100, 50}});
    world.StepFrames(1);
    // Four children of 50, three gaps of 10 and 5 of padding at each end: 200 + 30 + 10.
    EXPECT_FLOAT_EQ(group->rect().height, 240);

    uitest::AddRect("late", group->gameObject(), {100, 50});
    // No rebuild is requested here; adding the child must be enough for the frame to refit the
    // group. One more child and gap add 60.
    world.StepFrames(1);
    EXPECT_FLOAT_EQ(group->rect().height, 300);
    // Grown downwards from the top pivot: the top edge stayed.
    EXPECT_FLOAT_EQ(uitest::WorldXY(group).y, 0);
    ExpectTopLeft(group->GetComponent<RectTransform>()->gameObject()->Find("late")->GetComponent<RectTransform>(),
                  0, 5 + 4 * 60);
}

// Counts how often the layout asks it for its sizes.
class CountingElement : public engine::UiBehaviour, public engine::ILayoutElement {
public:
    // Counts horizontal passes only. One rebuild may ask more than once, so the test compares
    // counts before and after a change and expects no exact number.
    int calculations = 0;
    void CalculateLayoutInputHorizontal() override { ++calculations; }
    float preferredWidth() const override { return 80; }
};

TEST_F(LayoutTest, RebuildsOnlyWhenSomethingChanged) {
    auto* layout = group->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
    layout->childControlWidth = true;
    layout->childForceExpandHeight = false;
    auto children = AddChildren({{100, 50}, {100, 50}});
    auto* counter = children[0]->gameObject()->AddComponent<CountingElement>();
    world.StepFrames(1);
    // Forced width expansion stretches the controlled child past its preferred 80 to the full
    // group width.
    EXPECT_FLOAT_EQ(children[0]->rect().width, 300);
    // Baseline once the first layout is done. It is read again before each later change, so that
    // every increase is due to that change alone.
    int settled = counter->calculations;
    EXPECT_GE(settled, 1);

    world.StepFrames(5);
    EXPECT_EQ(counter->calculations, settled) << "an unchanged tree was laid out again";

    layout->spacing = 12;  // a plain field, noticed by the frame's check
    world.StepFrames(1);
    EXPECT_GT(counter->calculations, settled);
    ExpectTopLeft(children[1], 0, 62);

    settled = counter->calculations;
    // Hiding one child and adding another fall in the same frame. The new child takes the freed
    // slot, at 50 + 12 = 62, so both changes must have been seen.
    children[1]->gameObject()->SetActive(false);
    uitest::AddRect("third", group->gameObject(), {100, 40});
    world.StepFrames(1);
    EXPECT_GT(counter->calculations, settled);
    ExpectTopLeft(group->gameObject()->Find("third")->GetComponent<RectTransform>(), 0, 62);

    settled = counter->calculations;
    // Only the height has a lasting effect, since the group controls the width. The third child
    // moves from 62 to 70 + 12 = 82.
    children[0]->set_sizeDelta(Vector2(100, 70));  // a child's own height, kept by this group
    world.StepFrames(1);
    EXPECT_GT(counter->calculations, settled);
    ExpectTopLeft(group->gameObject()->Find("third")->GetComponent<RectTransform>(), 0, 82);
}

}  // namespace
