/*
 * Paints small UI scenes into a draw list and checks the recorded commands, without rendering any
 * pixels. The fixture supplies a canvas and a 200 x 100 image at the middle of a 1080 x 1920
 * screen; a test adjusts the scene, calls Paint, and then reads the list through the helpers,
 * which pick out commands by kind and turn triangles into boxes, areas or point tests. Expected
 * positions are in screen pixels with y pointing up. Painting replaces the list's contents, so
 * anything taken from it by pointer has to be fetched again after the next Paint.
 */
#include "engine/ui/UiPainter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GrayEffect.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Sprites.h"
#include "engine/ui/Text.h"
#include "support/UiTestSupport.h"
#include "support/World.h"

namespace {

using engine::Color;
using engine::DrawCommand;
using engine::DrawList;
using engine::Image;
using engine::Rect;
using engine::RectTransform;
using engine::Vector2;

// The screen box around the vertices of a triangle command, and their first colour.
struct Drawn {
    Rect box;
    Color color;
    std::string texture;
};

// Starts from an inside-out box that the first vertex collapses onto itself, then grows it vertex
// by vertex. The command needs at least one vertex, since the colour is read from the first. The
// result holds copies, so it outlives a repaint of the list.
Drawn Shape(const DrawList& list, const DrawCommand& command) {
    Vector2 lo(1e9f, 1e9f), hi(-1e9f, -1e9f);
    for (std::uint32_t i = 0; i < command.vertexCount; ++i) {
        Vector2 p = list.vertices()[command.firstVertex + i].position;
        lo = Vector2::Min(lo, p);
        hi = Vector2::Max(hi, p);
    }
    return {Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y), list.vertices()[command.firstVertex].color, command.texture};
}

// Keeps the list's drawing order, which the sorting and shadow tests rely on. The pointers refer
// to commands inside the list and go stale when it is painted again.
std::vector<const DrawCommand*> OfKind(const DrawList& list, DrawCommand::Kind kind) {
    std::vector<const DrawCommand*> found;
    for (const DrawCommand& c : list.commands())
        if (c.kind == kind) found.push_back(&c);
    return found;
}

// Takes the vertices three at a time, with no index buffer, and adds half the absolute cross
// product of two edges. Winding therefore doesn't matter, but triangles that overlap are counted
// twice.
float Area(const DrawList& list, const DrawCommand& command) {
    float area = 0;
    for (std::uint32_t i = 0; i + 2 < command.vertexCount; i += 3) {
        Vector2 a = list.vertices()[command.firstVertex + i].position;
        Vector2 b = list.vertices()[command.firstVertex + i + 1].position;
        Vector2 c = list.vertices()[command.firstVertex + i + 2].position;
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

// Whether any triangle of the list covers the screen point (its edges included).
bool Covers(const DrawList& list, Vector2 p) {
    const auto& v = list.vertices();
    for (const DrawCommand& command : list.commands()) {
        if (command.kind != DrawCommand::Kind::Triangles) continue;
        for (std::uint32_t i = command.firstVertex; i + 2 < command.firstVertex + command.vertexCount; i += 3) {
            // Positive when the point is to the left of the line from a to b, negative to the
            // right, zero on it. A point is inside when the three edges agree in sign, whichever
            // way the triangle winds.
            auto side = [&](Vector2 a, Vector2 b) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); };
            const float s0 = side(v[i].position, v[i + 1].position), s1 = side(v[i + 1].position, v[i + 2].position),
                        s2 = side(v[i + 2].position, v[i].position);
            // The three values add up to twice the signed area, so a triangle with no area passes
            // the sign test only when all are zero, for a point on its line. Without this check
            // such slivers would seem to cover points in the hole.
            const bool flat = s0 == 0 && s1 == 0 && s2 == 0;
            if (!flat && ((s0 >= 0 && s1 >= 0 && s2 >= 0) || (s0 <= 0 && s1 <= 0 && s2 <= 0))) return true;
        }
    }
    return false;
}

float TotalArea(const DrawList& list);

class UiPainterTest : public ::testing::Test {
protected:
    test::World world;
    engine::Canvas* canvas = uitest::MakeCanvas("Canvas");
    DrawList list;

    // A 200 x 100 image around the screen's centre: x 440..640, y 910..1010.
    Image* MakeImage(const char* name, engine::GameObject* parent, Color color = Color::white()) {
        RectTransform* rect = uitest::AddRect(name, parent, {200, 100});
        auto* image = rect->gameObject()->AddComponent<Image>();
        image->color = color;
        return image;
    }
    // Clears first, so that commands()[0] belongs to the latest painting, and uses a new painter
    // each time, so that nothing kept in a painter object carries over.
    void Paint() {
        list.Clear();
        engine::UiPainter().Paint(list);
    }
};

float TotalArea(const DrawList& list) {
    float area = 0;
    for (const DrawCommand& command : list.commands())
        if (command.kind == DrawCommand::Kind::Triangles) area += Area(list, command);
    return area;
}

TEST_F(UiPainterTest, AnImageLandsAtItsScreenRectInItsColour) {
    MakeImage("red", canvas->gameObject(), Color(1, 0, 0, 1));
    Paint();
    auto shapes = OfKind(list, DrawCommand::Kind::Triangles);
    ASSERT_EQ(shapes.size(), 1u);
    Drawn drawn = Shape(list, *shapes[0]);
    uitest::ExpectRect(drawn.box, 440, 910, 200, 100);
    EXPECT_EQ(drawn.color, Color(1, 0, 0, 1));
    EXPECT_FALSE(shapes[0]->clip.has_value());
}

TEST_F(UiPainterTest, GroupAlphaMultipliesAndGreyOutDesaturates) {
    RectTransform* panel = uitest::AddRect("panel", canvas->gameObject(), {400, 400});
    panel->gameObject()->AddComponent<engine::CanvasGroup>()->alpha = 0.5f;
    MakeImage("img", panel->gameObject(), Color(1, 0, 0, 0.8f));
    Paint();
    // The image's 0.8 times the group's 0.5. The group sits on the parent, so its alpha reaches
    // the image by inheritance.
    EXPECT_NEAR(Shape(list, *OfKind(list, DrawCommand::Kind::Triangles)[0]).color.a, 0.4f, 1e-6f);

    auto* gray = panel->gameObject()->AddComponent<engine::GrayEffect>();
    gray->set_factor(1);
    Paint();
    Color c = Shape(list, *OfKind(list, DrawCommand::Kind::Triangles)[0]).color;
    // Pure red turns into 0.299 in all three channels, the weight of red in the Rec. 601 luma
    // formula. The factor is clamped, so setting 3 below reads back as 1.
    EXPECT_NEAR(c.r, 0.299f, 1e-5f);
    EXPECT_NEAR(c.g, 0.299f, 1e-5f);
    EXPECT_NEAR(c.b, 0.299f, 1e-5f);
    gray->set_factor(3);
    EXPECT_EQ(gray->factor(), 1);

    panel->gameObject()->GetComponent<engine::CanvasGroup>()->alpha = 0;
    Paint();
    // A fully transparent group yields no commands at all, rather than triangles with zero alpha.
    EXPECT_TRUE(list.commands().empty());
}

struct HoleCase {
    const char* name;
    float radius;
    float area;  // of what is drawn
    std::vector<Vector2> open;     // offsets from the centre the hole leaves bare
    std::vector<Vector2> covered;  // and those it leaves covered

    // GoogleTest finds this by argument-dependent lookup and prints the case's name in messages in
    // place of the struct's raw bytes.
    friend void PrintTo(const HoleCase& c, std::ostream* os) { *os << c.name; }
};

// Inherits the canvas, the list and the helpers, and adds only the parameter that GetParam
// returns.
class UiPainterHoleTest : public UiPainterTest, public ::testing::WithParamInterface<HoleCase> {};

// The 200 x 100 image at the screen's centre (540, 960) with the hole material.
TEST_P(UiPainterHoleTest, TheCircleHoleMaterialCutsItsRadiusOutOfTheMiddle) {
    const HoleCase& c = GetParam();
    Image* image = MakeImage("cover", canvas->gameObject(), Color(0, 0, 1, 1));
    image->material = engine::Material::Create("Hole", engine::UiPainter::kCircleHoleShader);
    image->material->SetFloat(engine::UiPainter::kRadiusProperty, c.radius);
    Paint();
    const Vector2 centre(540, 960);
    // The hole's edge is a polygon: within a thousandth of the image.
    EXPECT_NEAR(TotalArea(list), c.area, 20.f);
    for (Vector2 offset : c.open) EXPECT_FALSE(Covers(list, centre + offset)) << offset.x << "," << offset.y;
    for (Vector2 offset : c.covered) EXPECT_TRUE(Covers(list, centre + offset)) << offset.x << "," << offset.y;
    for (const DrawCommand& command : list.commands())
        for (std::uint32_t i = 0; i < command.vertexCount; ++i)
            EXPECT_EQ(list.vertices()[command.firstVertex + i].color, Color(0, 0, 1, 1));
}

constexpr float kPi = 3.14159265f;

// Points sit just either side of the edge: at radius 30, (20, 20) is 28.3 from the centre and
// open, (-23, -23) is 32.5 away and covered. At radius 80 the removed area is the part of the
// circle within 50 of the middle line, about 8642 + 6245, leaving some 5113 of 20000. The corners
// are 111.8 away, so radius 112 leaves nothing. The last argument turns each name into part of the
// test's name, so names must be unique and contain no spaces.
INSTANTIATE_TEST_SUITE_P(
    Radii, UiPainterHoleTest,
    ::testing::Values(
        HoleCase{"Shut", 0, 20000, {}, {{0, 0}, {99, 49}, {-99, -49}}},
        HoleCase{"Small", 30, 20000 - kPi * 900, {{0, 0}, {29, 0}, {0, -29}, {20, 20}}, {{32, 0}, {0, 32}, {-23, -23}, {99, 49}}},
        // Wider than the image is tall: the hole opens through the top and bottom edges.
        HoleCase{"PastTheEdges", 80, 20000 - (12800 * std::asin(50.f / 80) + 100 * std::sqrt(6400.f - 2500)),
                 {{0, 49}, {0, -49}, {78, 0}, {-55, 45}}, {{83, 0}, {-83, 0}, {99, 49}, {-99, -49}}},
        HoleCase{"OpenToTheCorners", 112, 0, {{0, 0}, {99, 49}, {-99, -49}}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiPainterTest, TextRunsSitOnTheirBaselinesAfterTheirShadows) {
    RectTransform* rect = uitest::AddRect("label", canvas->gameObject(), {400, 100});
    auto* text = rect->gameObject()->AddComponent<engine::Text>();
    text->set_fontSize(20);
    text->set_text("Hi <color=#00FF00>there</color>");
    text->color = Color(1, 1, 1, 1);
    auto* shadow = rect->gameObject()->AddComponent<engine::Shadow>();
    shadow->effectDistance = Vector2(3, -3);
    Paint();
    auto runs = OfKind(list, DrawCommand::Kind::Text);
    // Two styles, "Hi " in the text's own colour and "there" in green, each drawn once as shadow
    // and once as text. Runs 0 and 1 are the shadows, 2 and 3 the text.
    ASSERT_EQ(runs.size(), 4u);
    // Shadow copies first, then the text itself; one run per style.
    EXPECT_EQ(runs[0]->text, "Hi ");
    EXPECT_EQ(runs[0]->color, Color(0, 0, 0, 0.5f));
    EXPECT_EQ(runs[2]->text, "Hi ");
    EXPECT_EQ(runs[3]->text, "there");
    EXPECT_EQ(runs[3]->color, Color(0, 1, 0, 1));
    EXPECT_FLOAT_EQ(runs[2]->fontSize, 20);
    // Upper left of the rectangle (x 340, top 1010), baseline an ascent below the top.
    EXPECT_NEAR(runs[2]->position.x, 340, 1e-3f);
    // The baseline is 1010 - 18.6 = 991.4. The shadow keeps the same layout and only moves by its
    // effect distance, 3 right and 3 down, to (343, 988.4).
    EXPECT_NEAR(runs[2]->position.y, 1010 - 0.93f * 20, 1e-3f);
    EXPECT_NEAR(runs[0]->position.x, 343, 1e-3f);
    EXPECT_NEAR(runs[0]->position.y, 1010 - 0.93f * 20 - 3, 1e-3f);
}

TEST_F(UiPainterTest, CanvasesDrawInSortingOrderAndMasksClip) {
    // The blue image is created before the red one yet must be drawn after it, so the order
    // asserted below comes from the canvases' sorting and not from creation.
    engine::Canvas* top = uitest::MakeCanvas("Top", 3);
    MakeImage("top", top->gameObject(), Color(0, 0, 1, 1));
    RectTransform* mask = uitest::AddRect("mask", canvas->gameObject(), {100, 100});
    mask->gameObject()->AddComponent<engine::RectMask2D>();
    MakeImage("clipped", mask->gameObject(), Color(1, 0, 0, 1));
    Paint();
    auto shapes = OfKind(list, DrawCommand::Kind::Triangles);
    ASSERT_EQ(shapes.size(), 2u);
    EXPECT_EQ(Shape(list, *shapes[0]).color, Color(1, 0, 0, 1));
    ASSERT_TRUE(shapes[0]->clip.has_value());
    // The mask is 100 x 100 about the screen's centre, so its clip runs from 490 to 590 across and
    // 910 to 1010 up. The clip travels with the command, and the image on the other canvas has
    // none.
    uitest::ExpectRect(*shapes[0]->clip, 490, 910, 100, 100);
    EXPECT_EQ(Shape(list, *shapes[1]).color, Color(0, 0, 1, 1));
    EXPECT_FALSE(shapes[1]->clip.has_value());

    // A disabled canvas inside another hides what is below it.
    mask->gameObject()->AddComponent<engine::Canvas>()->set_enabled(false);
    Paint();
    ASSERT_EQ(OfKind(list, DrawCommand::Kind::Triangles).size(), 1u);
    EXPECT_EQ(Shape(list, *OfKind(list, DrawCommand::Kind::Triangles)[0]).color, Color(0, 0, 1, 1));
}

TEST_F(UiPainterTest, AScrollViewClipsItsContentToTheViewport) {
    RectTransform* view = uitest::AddRect("view", canvas->gameObject(), {300, 300});
    RectTransform* viewport = uitest::Stretch(uitest::AddRect("viewport", view->gameObject()));
    // The view covers x 390..690 and y 810..1110; ten units off each side leave the 280 x 280 clip
    // at (400, 820) expected below. No mask component is added here, so the clip comes from the
    // scroll view's viewport.
    viewport->set_offsetMin(Vector2(10, 10));
    viewport->set_offsetMax(Vector2(-10, -10));
    RectTransform* content = uitest::AddRect("content", viewport->gameObject(), {280, 1000});
    auto* scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
    scroll->viewport = viewport;
    scroll->content = content;
    MakeImage("row", content->gameObject(), Color(0, 1, 0, 1));
    Paint();
    auto shapes = OfKind(list, DrawCommand::Kind::Triangles);
    ASSERT_EQ(shapes.size(), 1u);
    ASSERT_TRUE(shapes[0]->clip.has_value());
    uitest::ExpectRect(*shapes[0]->clip, 400, 820, 280, 280);
}

TEST_F(UiPainterTest, FilledImagesDrawTheirFilledPart) {
    Image* bar = MakeImage("bar", canvas->gameObject());
    bar->type = Image::Type::Filled;
    bar->fillMethod = Image::FillMethod::Horizontal;
    // The settings build on one another from here to the end of the test, so the order of the
    // steps matters. A quarter of 200 is 50, first from the left edge at 440, then with origin 1
    // from the right at 590. Vertically origin 1 is the top, so 25 of the 100 units start at 985.
    bar->set_fillAmount(0.25f);
    Paint();
    uitest::ExpectRect(Shape(list, list.commands()[0]).box, 440, 910, 50, 100);
    bar->fillOrigin = 1;
    Paint();
    uitest::ExpectRect(Shape(list, list.commands()[0]).box, 590, 910, 50, 100);
    bar->fillMethod = Image::FillMethod::Vertical;
    Paint();
    uitest::ExpectRect(Shape(list, list.commands()[0]).box, 440, 985, 200, 25);

    // On a square every eighth of a turn from an edge's middle covers an eighth of the area.
    bar->GetComponent<RectTransform>()->set_sizeDelta(Vector2(100, 100));
    bar->fillMethod = Image::FillMethod::Radial360;
    for (int origin = 0; origin < 4; ++origin) {
        bar->fillOrigin = origin;
        for (float amount : {0.125f, 0.5f, 0.625f, 1.f}) {
            bar->set_fillAmount(amount);
            Paint();
            // The radial fill covers 1250 of the 10000 units at an eighth and 6250 at five
            // eighths, whichever edge it starts from.
            EXPECT_NEAR(Area(list, list.commands()[0]), 100 * 100 * amount, 0.5f) << origin << " " << amount;
        }
    }
    // From the bottom, clockwise: the first quarter sweeps over the left half.
    bar->fillOrigin = 0;
    bar->set_fillAmount(0.25f);
    Paint();
    // The square covers x 490..590 and y 910..1010. The sweep starts at the middle of the bottom
    // edge, so clockwise it fills the lower left quadrant and the other way the lower right. From
    // the top counter-clockwise it fills the upper left.
    uitest::ExpectRect(Shape(list, list.commands()[0]).box, 490, 910, 50, 50);
    bar->fillClockwise = false;
    Paint();
    uitest::ExpectRect(Shape(list, list.commands()[0]).box, 540, 910, 50, 50);
    bar->fillOrigin = 2;  // from the top, counter-clockwise: toward the left
    Paint();
    uitest::ExpectRect(Shape(list, list.commands()[0]).box, 490, 960, 50, 50);
}

TEST_F(UiPainterTest, ASpriteWithoutArtIsAPlaceholderTileWithItsLabel) {
    Image* image = MakeImage("shop", canvas->gameObject());
    image->set_sprite("btn_shop");
    Paint();
    auto shapes = OfKind(list, DrawCommand::Kind::Triangles);
    ASSERT_EQ(shapes.size(), 1u);
    Drawn tile = Shape(list, *shapes[0]);
    EXPECT_EQ(tile.color, engine::Sprites::PlaceholderColor("btn_shop"));
    // An empty texture name marks a plain coloured tile; a sprite with an image carries its name
    // here instead.
    EXPECT_TRUE(tile.texture.empty());
    uitest::ExpectRect(tile.box, 440, 910, 200, 100, 0.5f);
    auto labels = OfKind(list, DrawCommand::Kind::Text);
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0]->text, "shop");

    // With a caption of its own the tile leaves its label out.
    RectTransform* caption = uitest::Stretch(uitest::AddRect("caption", image->gameObject()));
    caption->gameObject()->AddComponent<engine::Text>()->set_text("Buy");
    Paint();
    labels = OfKind(list, DrawCommand::Kind::Text);
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0]->text, "Buy");
    // The same name always gets the same colour; another name another one.
    EXPECT_EQ(engine::Sprites::PlaceholderColor("btn_shop"), engine::Sprites::PlaceholderColor("btn_shop"));
    EXPECT_FALSE(engine::Sprites::PlaceholderColor("btn_shop") == engine::Sprites::PlaceholderColor("btn_task"));
}

TEST_F(UiPainterTest, ASpriteWithAnImageIsDrawnTexturedAtItsNativeSize) {
    std::filesystem::path root = world.dataDir() / "assets";
    std::filesystem::create_directories(root / "Sprites");
    {
        // Only the header matters here: an 64 x 32 PNG.
        const unsigned char header[24] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13,
                                          'I',  'H', 'D', 'R', 0,    0,    0,    64,   0, 0, 0, 32};
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the asset root is pointed at the folder.
        std::ofstream(root / "Sprites" / "coin.png", std::ios::binary).write(reinterpret_cast<const char*>(header), 24);
    }
    engine::Assets::SetRoot(root);
    Image* image = MakeImage("coin", canvas->gameObject());
    image->set_sprite("coin");
    image->GetComponent<RectTransform>()->set_sizeDelta(Vector2(200, 200));
    image->preserveAspect = true;
    Paint();
    Drawn fitted = Shape(list, *OfKind(list, DrawCommand::Kind::Triangles)[0]);
    image->SetNativeSize();
    Paint();
    // The root is shared by the whole process, so it is put back before the first assertion: a
    // failing ASSERT returns at once and would leave it set for later tests. The checks below need
    // only the copied shape and the recorded list.
    engine::Assets::SetRoot({});
    engine::Sprites::CheckAssetsRoot();

    // Kept at the image's 2:1 inside the square, centred about the pivot.
    uitest::ExpectRect(fitted.box, 440, 910, 200, 100);
    auto shapes = OfKind(list, DrawCommand::Kind::Triangles);
    ASSERT_EQ(shapes.size(), 1u);
    Drawn drawn = Shape(list, *shapes[0]);
    EXPECT_EQ(drawn.texture, "coin");
    // The native 64 x 32 keeps its centre at (540, 960), so the corner is at (540 - 32, 960 - 16).
    // It is already 2:1, so preserving the aspect changes nothing here.
    uitest::ExpectRect(drawn.box, 508, 944, 64, 32);
    EXPECT_TRUE(OfKind(list, DrawCommand::Kind::Text).empty());
}

TEST_F(UiPainterTest, WorldSpaceChildrenAreBillboardsAtTheirProjectedPositions) {
    engine::GameObject* eye = engine::GameObject::Create("Camera");
    eye->set_tag("MainCamera");
    eye->transform()->set_position(engine::Vector3(0, 0, -10));
    auto* camera = eye->AddComponent<engine::Camera>();
    camera->orthographic = true;
    // The size is half the view's height, so ten world units span the 1920 pixels. The canvas
    // scale of 0.01 then makes one canvas unit 1.92 pixels.
    camera->orthographicSize = 5;  // 192 pixels a unit on the 1920-high screen

    engine::Canvas* world3d = uitest::MakeCanvas("World");
    world3d->set_renderMode(engine::RenderMode::WorldSpace);
    world3d->transform()->set_localScale(engine::Vector3(0.01f, 0.01f, 0.01f));
    Image* bar = MakeImage("bar", world3d->gameObject(), Color(0, 1, 0, 1));
    bar->transform()->set_position(engine::Vector3(1, 2, 0));
    // Turned away: a billboard faces the camera all the same.
    bar->transform()->set_rotation(engine::Quaternion::Euler(60, 30, 0));
    Image* behind = MakeImage("behind", world3d->gameObject(), Color(1, 0, 0, 1));
    // The camera is at z -10 and looks toward positive z, so an object at -20 lies behind it and
    // must add no command, which is why one shape is expected.
    behind->transform()->set_position(engine::Vector3(0, 0, -20));
    canvas->gameObject()->SetActive(false);
    Paint();
    auto shapes = OfKind(list, DrawCommand::Kind::Triangles);
    ASSERT_EQ(shapes.size(), 1u);
    Drawn drawn = Shape(list, *shapes[0]);
    EXPECT_EQ(drawn.color, Color(0, 1, 0, 1));
    // Centre (540 + 192, 960 + 384), 200 x 100 canvas units at 1.92 pixels each.
    uitest::ExpectRect(drawn.box, 732 - 192, 1344 - 96, 384, 192, 0.01f);
}

}  // namespace
