/*
 * Builds small scenes of shapes before a camera, has the painter turn them into a draw list, and
 * checks the resulting vertices, colours and text commands. The base fixture holds the screen, the
 * world, the painter and the list; a test makes a camera, adds shapes, calls Paint and then reads
 * the list. Expected pixels come from the projection: for an unrotated perspective camera, one
 * unit at depth d spans 960 / tan(30 degrees) / d pixels around the screen centre (540, 960), with
 * y growing upwards. Derived fixtures run one check over a table of point lights, hidden shapes or
 * outlines.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/DrawList.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shape.h"
#include "engine/render/WorldPainter.h"
#include "support/RenderTestSupport.h"
#include "support/World.h"

using engine::Color;
using engine::DrawCommand;
using engine::GameObject;
using engine::Rect;
using engine::Shape;
using engine::ShapeKind;
using engine::Vector2;
using engine::Vector3;

namespace {

// Grows a box from an inverted infinite one over count vertices starting at first. The range must
// lie inside the span, as indexing is unchecked, and count must be at least 1: with 0 the extremes
// stay at +infinity and -infinity. Passing face * 6 and 6 measures one box face, which is two
// triangles.
Rect BoundsOf(std::span<const engine::DrawVertex> vertices, std::size_t first, std::size_t count) {
    float inf = std::numeric_limits<float>::infinity();
    float xMin = inf, yMin = inf, xMax = -inf, yMax = -inf;
    for (std::size_t i = first; i < first + count; ++i) {
        const Vector2& p = vertices[i].position;
        xMin = std::min(xMin, p.x);
        yMin = std::min(yMin, p.y);
        xMax = std::max(xMax, p.x);
        yMax = std::max(yMax, p.y);
    }
    return Rect::MinMaxRect(xMin, yMin, xMax, yMax);
}

// The distinct colours of the triangles in drawing order.
std::vector<Color> ColoursInOrder(const engine::DrawList& list) {
    std::vector<Color> colours;
    // Only neighbours are compared, so a colour that comes back after another one is listed again.
    // Exact equality works because a face carries one colour on its vertices, so counts of this
    // list stand for faces or for shapes drawn in a single colour.
    for (const engine::DrawVertex& v : list.vertices())
        if (colours.empty() || !(colours.back() == v.color)) colours.push_back(v.color);
    return colours;
}

class WorldPainterTest : public ::testing::Test {
protected:
    // Builds an empty scene, so the shapes a test makes are the only ones the painter can find.
    void SetUp() override { world.Build([](engine::Scene&) {}); }

    // The transform keeps its default rotation and scale, so size is in world units along the
    // world axes until a test turns or scales the shape. Tests use the returned pointer to change
    // the shape further and do not delete it.
    static Shape* MakeShape(ShapeKind kind, const Vector3& position, const Vector3& size,
                            const Color& color = Color::white()) {
        Shape* shape = GameObject::Create("Shape")->AddComponent<Shape>();
        shape->kind = kind;
        shape->size = size;
        shape->color = color;
        shape->transform()->set_position(position);
        return shape;
    }

    // Clears the list first, so vertex indices and counts describe the latest paint alone. Tests
    // that paint twice rely on this to compare vertex 0 before and after a change.
    void Paint(const engine::Camera& camera) {
        list.Clear();
        painter.Paint(camera, list);
    }

    // Members are constructed in this order, so the screen is in place before the world, and both
    // before the painter.
    test::PortraitScreen screen;
    test::World world;
    engine::WorldPainter painter;
    engine::DrawList list;
};

TEST_F(WorldPainterTest, ABoxAheadCoversItsProjectedFrontFaceInItsShadedColour) {
    engine::Camera* camera = test::MakeCamera({0, 0, 0}, {0, 0, 0}, false);
    MakeShape(ShapeKind::Box, {0, 0, 10}, {2, 2, 2}, Color(1, 0.5f, 0.25f, 0.8f));
    Paint(*camera);

    // Only the front face (at depth 9) faces a camera on the box's axis.
    ASSERT_EQ(list.vertices().size(), 6u);
    // The box is 2 wide, so half of it is 1 unit. At depth 9 that is 1662.77 / 9 = 184.75 pixels,
    // which puts the face at about 355 to 725 across and 775 to 1145 up.
    const float half = 960.f / std::tan(30.f * engine::Mathf::Deg2Rad) / 9.f;
    Rect bounds = BoundsOf(list.vertices(), 0, 6);
    EXPECT_NEAR(bounds.xMin(), 540 - half, 0.5f);
    EXPECT_NEAR(bounds.xMax(), 540 + half, 0.5f);
    EXPECT_NEAR(bounds.yMin(), 960 - half, 0.5f);
    EXPECT_NEAR(bounds.yMax(), 960 + half, 0.5f);
    for (const engine::DrawVertex& v : list.vertices()) {
        EXPECT_GT(v.color.r, 0.3f);
        EXPECT_LE(v.color.r, 1.f);
        // The ratios 0.5 / 1 and 0.25 / 1 of the shape's own colour must survive shading: light
        // scales the three channels alike, while alpha passes through unshaded.
        EXPECT_NEAR(v.color.g / v.color.r, 0.5f, 1e-5f);
        EXPECT_NEAR(v.color.b / v.color.r, 0.25f, 1e-5f);
        EXPECT_FLOAT_EQ(v.color.a, 0.8f);
    }
}

TEST_F(WorldPainterTest, ABoxSeenFromAboveShowsItsTopBrighterThanItsFront) {
    engine::Camera* camera = test::MakeCamera({0, 6, -6}, {45, 0, 0}, false);
    MakeShape(ShapeKind::Box, {0, 0, 0}, {2, 2, 2}, Color(0.2f, 0.8f, 0.4f, 1));
    Paint(*camera);

    // The eye is above the top and in front of the front face, but at x = 0 it lies between the
    // two side faces, so just two faces of 6 vertices turn towards it.
    ASSERT_EQ(list.vertices().size(), 12u);
    std::vector<Color> colours = ColoursInOrder(list);
    ASSERT_EQ(colours.size(), 2u);
    // The top face lies higher on screen than the front face.
    auto centreY = [&](std::size_t face) { return BoundsOf(list.vertices(), face * 6, 6).center().y; };
    // The order of the two faces in the list is not assumed: the one with the higher centre is the
    // top, and 1 - top is the other.
    std::size_t top = centreY(0) > centreY(1) ? 0 : 1;
    EXPECT_GT(list.vertices()[top * 6].color.g, list.vertices()[(1 - top) * 6].color.g);
}

TEST_F(WorldPainterTest, TheSunsColourAndIntensityLightTheFacesItReachesAndNothingWhenSwitchedOff) {
    engine::Camera* camera = test::MakeCamera({0, 6, -6}, {45, 0, 0}, false);
    MakeShape(ShapeKind::Box, {0, 0, 0}, {2, 2, 2}, Color::white());
    // Repaints with whatever light is set at the time of the call and picks the top face by its
    // height. The box is white, so the returned colour is the light itself.
    auto topColour = [&] {
        Paint(*camera);
        auto centreY = [&](std::size_t face) { return BoundsOf(list.vertices(), face * 6, 6).center().y; };
        return list.vertices()[(centreY(0) > centreY(1) ? 0 : 1) * 6].color;
    };
    const Color unlit = topColour();
    EXPECT_FLOAT_EQ(unlit.r, unlit.b) << "no sun: a white light";

    auto* sun = GameObject::Create("Sun")->AddComponent<engine::Light>();
    sun->type = engine::LightType::Directional;
    sun->color = Color(1, 0.5f, 0.5f, 1);
    sun->intensity = 1.5f;
    engine::RenderSettings::Current().sun = sun;
    // Colour times intensity is 1.5 in red and 0.75 in blue, so against the white light used
    // without a sun the top gains red and loses blue.
    const Color lit = topColour();
    EXPECT_GT(lit.r, unlit.r) << "a brighter sun";
    EXPECT_LT(lit.b, unlit.b) << "a reddish sun takes blue from the direct share";
    EXPECT_GT(lit.b, 0.4f) << "the ambient share stays";

    sun->set_enabled(false);
    // A disabled sun counts as no sun at all: the face returns to the white default light rather
    // than going dark.
    EXPECT_EQ(topColour(), unlit);
}

// The point light adds its colour times its intensity to a whole shape by how far from the light
// the shape reaches (its centre's distance and half its diagonal): in full at the light, the
// windowed inverse square between, nothing from its range on, so a ground wider than the range
// stays as it is.
struct PointLightCase {
    const char* name;
    float size;      // of a cube
    float distance;  // of its centre from the light
    float falloff;   // (1 - (d / range)^4)^2 / (d^2 + 1) at d = distance + size * sqrt(3) / 2, range 8
    // GoogleTest finds this by argument-dependent lookup and prints the case's name in messages
    // instead of its raw bytes.
    friend void PrintTo(const PointLightCase& c, std::ostream* os) { *os << c.name; }
};

class WorldPainterPointLightTest : public WorldPainterTest, public ::testing::WithParamInterface<PointLightCase> {};

TEST_P(WorldPainterPointLightTest, AShapeTakesThePointLightByHowFarItReaches) {
    const PointLightCase& c = GetParam();
    engine::Camera* camera = test::MakeCamera({0, 0, 0}, {0, 0, 0}, false);
    const Color shapeColour(0.8f, 0.6f, 0.4f, 1);
    MakeShape(ShapeKind::Box, {0, 0, 30}, {c.size, c.size, c.size}, shapeColour);
    Paint(*camera);
    ASSERT_FALSE(list.vertices().empty());
    // Taken before the lamp exists, so that subtracting it later leaves the lamp's share alone.
    // Vertex 0 belongs to the same face in both paints because neither the camera nor the box
    // moves.
    const Color unlit = list.vertices()[0].color;

    auto* light = GameObject::Create("Lamp")->AddComponent<engine::Light>();
    light->color = Color(1, 0.5f, 0.25f, 1);
    light->intensity = 0.5f;
    light->range = 8;
    // The lamp stands straight above the box while the compared face looks at the camera. That
    // works because the added light depends on distance and not on which way a face points.
    light->transform()->set_position(Vector3(0, c.distance, 30));
    engine::RenderSettings::Current().pointLight = light;
    Paint(*camera);
    ASSERT_FALSE(list.vertices().empty());
    const Color lit = list.vertices()[0].color;
    // At the light this is 0.5 * 0.9997 = 0.49985, so red must gain 0.8 * 1 * 0.49985 = 0.39988
    // and green 0.6 * 0.5 * 0.49985 = 0.14996.
    const float added = 0.5f * c.falloff;
    EXPECT_NEAR(lit.r - unlit.r, shapeColour.r * 1.f * added, 1e-5f);
    EXPECT_NEAR(lit.g - unlit.g, shapeColour.g * 0.5f * added, 1e-5f);
    EXPECT_NEAR(lit.b - unlit.b, shapeColour.b * 0.25f * added, 1e-5f);
    EXPECT_FLOAT_EQ(lit.a, 1);

    light->set_enabled(false);
    Paint(*camera);
    EXPECT_EQ(list.vertices()[0].color, unlit) << "a light switched off adds nothing";
}

INSTANTIATE_TEST_SUITE_P(Cases, WorldPainterPointLightTest,
                         ::testing::Values(PointLightCase{"AtTheLight", 0.02f, 0, 0.99970009f},
                                           PointLightCase{"OneUnitAway", 0.02f, 1, 0.49115776f},
                                           PointLightCase{"AtHalfItsRange", 0.02f, 4, 0.051162345f},
                                           PointLightCase{"ReachingItsRange", 0.02f, 7.99f, 0},
                                           PointLightCase{"BeyondItsRange", 0.02f, 12, 0},
                                           PointLightCase{"AGroundWiderThanItsRange", 20, 0, 0}),
                         [](const ::testing::TestParamInfo<PointLightCase>& info) { return std::string(info.param.name); });

struct HiddenCase {
    const char* name;
    Vector3 position;
    // A plain function pointer, so the lambdas in the table cannot capture anything and reach the
    // camera through Camera::main().
    void (*hide)(Shape&);
    friend void PrintTo(const HiddenCase& c, std::ostream* os) { *os << c.name; }
};

class WorldPainterHiddenTest : public WorldPainterTest, public ::testing::WithParamInterface<HiddenCase> {};

TEST_P(WorldPainterHiddenTest, DrawsNothingOfAShapeTheCameraCannotSee) {
    engine::Camera* camera = test::MakeCamera({0, 0, 0}, {0, 0, 0}, false);
    for (ShapeKind kind : {ShapeKind::Box, ShapeKind::Sphere, ShapeKind::Disc, ShapeKind::Cylinder}) {
        Shape* shape = MakeShape(kind, GetParam().position, {2, 2, 2});
        // Gives the shape a text as well, so an empty command list proves that the label is
        // dropped together with the geometry.
        shape->label = "name";
        GetParam().hide(*shape);
    }
    Paint(*camera);
    EXPECT_TRUE(list.commands().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WorldPainterHiddenTest,
    ::testing::Values(HiddenCase{"BehindTheCamera", {0, 0, -10}, [](Shape&) {}},
                      HiddenCase{"PastTheFarPlane", {0, 0, 1200}, [](Shape&) {}},
                      HiddenCase{"OffToTheSide", {100, 0, 10}, [](Shape&) {}},
                      HiddenCase{"OnACulledLayer", {0, 0, 10},
                                 [](Shape& s) {
                                     s.gameObject()->set_layer(5);
                                     // Clears bit 5 alone, so the camera still sees the other
                                     // layers and the shape is left out because of its own layer.
                                     engine::Camera::main()->cullingMask = ~(1 << 5);
                                 }},
                      HiddenCase{"Invisible", {0, 0, 10}, [](Shape& s) { s.visible = false; }},
                      HiddenCase{"OnAnInactiveObject", {0, 0, 10}, [](Shape& s) { s.gameObject()->SetActive(false); }}),
    [](const ::testing::TestParamInfo<HiddenCase>& info) { return std::string(info.param.name); });

// The object stands in plain view with a material, yet adds no command: the painter draws from
// Shape components, not from a MeshRenderer.
TEST_F(WorldPainterTest, ObjectsWithOnlyARendererHaveNoLook) {
    engine::Camera* camera = test::MakeCamera({0, 0, 0}, {0, 0, 0}, false);
    GameObject* o = GameObject::Create("Mesh");
    o->transform()->set_position(Vector3(0, 0, 10));
    o->AddComponent<engine::MeshRenderer>()->set_sharedMaterial(engine::Material::Create("Body"));
    Paint(*camera);
    EXPECT_TRUE(list.commands().empty());
}

TEST_F(WorldPainterTest, AGroundReachingBehindTheCameraIsClippedAtTheNearPlane) {
    engine::Camera* camera = test::MakeCamera({0, 2, 0}, {0, 0, 0}, false);
    // The top of this ground is at -0.1 + 0.1 = 0, 2 units below the eye, and it runs from z = -50
    // to 50, so half of it is behind the camera. The disc sends a round outline through the same
    // clipping.
    MakeShape(ShapeKind::Box, {0, -0.1f, 0}, {100, 0.2f, 100});
    MakeShape(ShapeKind::Disc, {0, 0, 0}, {100, 0, 100});
    Paint(*camera);
    ASSERT_FALSE(list.vertices().empty());
    // All of the ground is below the eye: a corner behind the camera projected without clipping
    // would land mirrored above the horizon.
    for (const engine::DrawVertex& v : list.vertices()) {
        EXPECT_TRUE(std::isfinite(v.position.x) && std::isfinite(v.position.y));
        EXPECT_LT(v.position.y, 960.f);
    }
}

TEST_F(WorldPainterTest, NearerShapesAreDrawnLater) {
    engine::Camera* camera = test::MakeCamera({0, 0, 0}, {0, 0, 0}, false);
    MakeShape(ShapeKind::Box, {0, 0, 20}, {1, 1, 1}, Color::red());
    MakeShape(ShapeKind::Sphere, {0.5f, 0, 5}, {1, 1, 1}, Color::green());
    // Its right face lies at x = -0.5 + 0.5 = 0, in line with the eye, so only the front face
    // shows. Moved further left, the box would add a second shade of blue and break the count of
    // 3.
    MakeShape(ShapeKind::Box, {-0.5f, 0, 10}, {1, 1, 1}, Color::blue());
    Paint(*camera);
    std::vector<Color> colours = ColoursInOrder(list);
    ASSERT_EQ(colours.size(), 3u);
    // The shapes were made at depths 20, 5 and 10, so red, blue, green is the order by depth and
    // not the order of creation.
    EXPECT_GT(colours[0].r, 0);
    EXPECT_GT(colours[1].b, 0);
    EXPECT_GT(colours[2].g, 0);

    // The painter starts afresh each frame.
    std::size_t vertices = list.vertices().size();
    Paint(*camera);
    EXPECT_EQ(list.vertices().size(), vertices);
}

TEST_F(WorldPainterTest, AGroundIsDrawnBeforeWhatStandsOnItFartherAway) {
    engine::Camera* camera = test::MakeCamera({0, 10, -10}, {45, 0, 0}, false);
    // Along the view direction this box is about 22.3 away and the ground's centre about 14.2.
    // Sorting by centre depth alone would draw the box first and then paint the ground over it.
    MakeShape(ShapeKind::Box, {0, 0.5f, 12}, {1, 1, 1}, Color::red());  // beyond the ground's centre
    MakeShape(ShapeKind::Box, {0, -0.1f, 0}, {40, 0.2f, 40}, Color::gray());
    Paint(*camera);
    std::vector<Color> colours = ColoursInOrder(list);
    ASSERT_FALSE(colours.empty());
    EXPECT_FLOAT_EQ(colours.front().r, colours.front().g);  // the grey ground first
    EXPECT_GT(colours.back().r, 0);
    EXPECT_FLOAT_EQ(colours.back().g, 0);
}

struct OutlineCase {
    const char* name;
    ShapeKind kind;
    Vector3 size;
    Vector3 euler;
    Vector2 extent;  // world units across x and z
    friend void PrintTo(const OutlineCase& c, std::ostream* os) { *os << c.name; }
};

class WorldPainterOutlineTest : public WorldPainterTest, public ::testing::WithParamInterface<OutlineCase> {};

TEST_P(WorldPainterOutlineTest, SeenFromAboveAShapeSpansItsSize) {
    // Looking straight down, 192 pixels to the unit; screen up is world +z.
    engine::Camera* camera = test::MakeCamera({0, 10, 0}, {90, 0, 0}, true);
    Shape* shape = MakeShape(GetParam().kind, {0, 0, 0}, GetParam().size, Color(0.5f, 0.5f, 1, 1));
    // Set after MakeShape because the turn belongs to the transform; size stays in the shape's own
    // axes.
    shape->transform()->set_eulerAngles(GetParam().euler);
    Paint(*camera);
    ASSERT_FALSE(list.vertices().empty());
    Rect bounds = BoundsOf(list.vertices(), 0, list.vertices().size());
    // For example, the box of 1 by 3 must measure 192 by 576 pixels. The camera is orthographic,
    // so the height of a shape does not change its outline.
    EXPECT_NEAR(bounds.width, GetParam().extent.x * 192, 1.f);
    EXPECT_NEAR(bounds.height, GetParam().extent.y * 192, 1.f);
    EXPECT_NEAR(bounds.center().x, 540, 1.f);
    EXPECT_NEAR(bounds.center().y, 960, 1.f);
    // Blue is twice red in the shape's colour, 1 against 0.5, and shading may change the
    // brightness but not that ratio.
    for (const engine::DrawVertex& v : list.vertices()) EXPECT_FLOAT_EQ(v.color.b / v.color.r, 2.f);
}

// Where the extent differs from size x and z, a turn explains it: the capsule rolled by 90 degrees
// about z lays its full height of 3 along x, and the box turned by 90 degrees about y swaps its 1
// and 3. The capsule's size includes its round ends.
INSTANTIATE_TEST_SUITE_P(
    Kinds, WorldPainterOutlineTest,
    ::testing::Values(OutlineCase{"Box", ShapeKind::Box, {1, 2, 3}, {0, 0, 0}, {1, 3}},
                      OutlineCase{"Sphere", ShapeKind::Sphere, {2, 2, 2}, {0, 0, 0}, {2, 2}},
                      OutlineCase{"Ellipsoid", ShapeKind::Sphere, {1, 3, 2}, {0, 0, 0}, {1, 2}},
                      OutlineCase{"Disc", ShapeKind::Disc, {3, 0, 1}, {0, 0, 0}, {3, 1}},
                      OutlineCase{"Cylinder", ShapeKind::Cylinder, {2, 4, 2}, {0, 0, 0}, {2, 2}},
                      OutlineCase{"CapsuleLyingAlongX", ShapeKind::Capsule, {1, 3, 1}, {0, 0, 90}, {3, 1}},
                      OutlineCase{"TurnedBox", ShapeKind::Box, {1, 1, 3}, {0, 90, 0}, {3, 1}}),
    [](const ::testing::TestParamInfo<OutlineCase>& info) { return std::string(info.param.name); });

TEST_F(WorldPainterTest, ACylinderShowsTheCapFacingTheCameraOverItsOutline) {
    engine::Camera* camera = test::MakeCamera({0, 6, -6}, {45, 0, 0}, false);
    MakeShape(ShapeKind::Cylinder, {0, 0, 0}, {2, 2, 2}, Color(0.8f, 0.6f, 0.2f, 1));
    Paint(*camera);
    std::vector<Color> colours = ColoursInOrder(list);
    // One colour for the outline and one for the cap. This must be asserted before the loop below,
    // which has no bounds check and stops only because a second colour exists.
    ASSERT_EQ(colours.size(), 2u);
    EXPECT_GT(colours[1].r, colours[0].r);  // the lit top over the side
    // The top cap sits in the upper part of the outline.
    std::size_t outlineVertices = 0;
    while (list.vertices()[outlineVertices].color == colours[0]) ++outlineVertices;
    Rect outline = BoundsOf(list.vertices(), 0, outlineVertices);
    Rect cap = BoundsOf(list.vertices(), outlineVertices, list.vertices().size() - outlineVertices);
    // The far rim of the cap is also the upper edge of the outline, while below the cap the side
    // stays visible, so the lower edges must differ.
    EXPECT_NEAR(cap.yMax(), outline.yMax(), 1.f);
    EXPECT_GT(cap.yMin(), outline.yMin() + 1.f);
}

TEST_F(WorldPainterTest, LabelsAreCentredAboveTheirShapesAfterAllGeometry) {
    engine::Camera* camera = test::MakeCamera({0, 0, 0}, {0, 0, 0}, false);
    Shape* mine = MakeShape(ShapeKind::Box, {0, 0, 10}, {2, 2, 2});
    mine->label = "Mine";
    mine->labelSize = 30;
    mine->labelColor = Color::yellow();
    Shape* sign = MakeShape(ShapeKind::Label, {3, 0, 20}, {1, 1, 1});
    sign->label = "Dock";
    MakeShape(ShapeKind::Box, {0, 0, 5}, {1, 1, 1});  // nearer, drawn after the labelled box
    Paint(*camera);

    const auto& commands = list.commands();
    // Both boxes share one triangle command, and each of the two labels adds a text command. Text
    // drawn between the boxes would split the triangles and raise the count.
    ASSERT_EQ(commands.size(), 3u);
    EXPECT_EQ(commands[0].kind, DrawCommand::Kind::Triangles);
    const DrawCommand& dock = commands[1];
    const DrawCommand& label = commands[2];
    EXPECT_EQ(dock.text, "Dock");  // farther labels first
    ASSERT_EQ(label.text, "Mine");
    EXPECT_EQ(label.color, Color::yellow());
    EXPECT_FLOAT_EQ(label.fontSize, 30);

    float width = 0;
    for (char c : std::string("Mine")) width += engine::FontMetrics::Current().Advance(c, 30, false);
    // The command's position is the left end of the text, so adding half the summed advances must
    // give the screen's middle.
    EXPECT_NEAR(label.position.x + width / 2, 540, 0.5f);
    // Its bottom rests on the top of the box, 1 unit above the centre at depth 10.
    float top = 960 + 960.f / std::tan(30.f * engine::Mathf::Deg2Rad) / 10.f;
    // The position's y is the baseline, so the descent is taken off to reach the bottom of the
    // text. One unit at depth 10 is 166.28 pixels, which puts the top at 1126.28.
    EXPECT_NEAR(label.position.y - engine::FontMetrics::Current().Descent(30), top, 0.5f);
}

TEST_F(WorldPainterTest, LabelsGrowAndShrinkWithTheirObjectsScale) {
    engine::Camera* camera = test::MakeCamera({0, 0, 0}, {0, 0, 0}, false);
    Shape* half = MakeShape(ShapeKind::Label, {-2, 0, 10}, {1, 1, 1});
    half->label = "Half";
    half->transform()->set_localScale({-1, 0.5f, 1});  // mirrored: only the height scale counts
    Shape* gone = MakeShape(ShapeKind::Label, {2, 0, 10}, {1, 1, 1});
    gone->label = "Gone";
    // A scale of zero leaves no text size, so this label must add no command at all.
    gone->transform()->set_localScale(engine::Vector3::zero());
    Paint(*camera);

    ASSERT_EQ(list.commands().size(), 1u);
    EXPECT_EQ(list.commands()[0].text, "Half");
    // Half of the default label size, which the test leaves untouched; the x scale of -1 neither
    // flips nor drops the text.
    EXPECT_FLOAT_EQ(list.commands()[0].fontSize, 12);
}

}  // namespace
