// What the battle shows besides shapes: particles, trails, lines, sprites and material colours,
// as the world painter draws them. Seen from straight above by an orthographic camera: 192 pixels
// to the unit, world +x to the right and +z up the screen, the origin in the middle.
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Transform.h"
#include "engine/render/DrawList.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shape.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/WorldPainter.h"
#include "support/RenderTestSupport.h"
#include "support/World.h"

using engine::Color;
using engine::GameObject;
using engine::ParticleSystem;
using engine::SpriteForm;
using engine::SpriteRenderer;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float kPixelsPerUnit = 192;

Vector2 ScreenOf(float x, float z) { return {540 + x * kPixelsPerUnit, 960 + z * kPixelsPerUnit}; }

using test::ColourAt;

class WorldPainterEffectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.Build([](engine::Scene&) {});
        // Pitched 90 degrees the camera looks straight down, and the last argument makes it
        // orthographic, so height does not change where or how large a thing appears.
        camera = test::MakeCamera({0, 10, 0}, {90, 0, 0}, true);
    }

    void Paint() {
        list.Clear();
        painter.Paint(*camera, list);
    }

    // A sprite lying on the ground (its x-y plane turned onto x-z).
    static SpriteRenderer* MakeGroundSprite(SpriteForm form, const Vector3& position, const Vector2& size,
                                            const Color& color) {
        GameObject* o = GameObject::Create("Sprite");
        o->transform()->set_position(position);
        o->transform()->set_eulerAngles({90, 0, 0});
        auto* sprite = o->AddComponent<SpriteRenderer>();
        sprite->form = form;
        sprite->size = size;
        sprite->color = color;
        return sprite;
    }

    test::PortraitScreen screen;
    test::World world;
    engine::Camera* camera = nullptr;
    engine::WorldPainter painter;
    engine::DrawList list;
};

TEST_F(WorldPainterEffectsTest, ABurstDrawsEveryParticleInItsColourAndSizeAsItAges) {
    ParticleSystem* ps = nullptr;
    {
        // The settings are all in place before the scope closes, so the burst at time 0 fires with
        // them in the first frame.
        engine::Lifecycle::CreationScope scope;
        ps = GameObject::Create("Burst")->AddComponent<ParticleSystem>();
        ps->main.loop = false;
        ps->main.duration = 1;
        ps->main.startLifetime = 1;
        // Without speed the five stay at the origin, where one probe finds them.
        ps->main.startSpeed = 0;
        ps->main.startSize = 0.5f;
        ps->main.startColor = Color(1, 0.5f, 0, 1);
        ps->emission.rateOverTime = 0;
        ps->emission.bursts = {ParticleSystem::Burst{0, 5}};
        ps->sizeOverLifetime.enabled = true;
        ps->sizeOverLifetime.size = ParticleSystem::MinMaxCurve(1, 0);
        ps->colorOverLifetime.enabled = true;
        ps->colorOverLifetime.color = ParticleSystem::MinMaxGradient(Color::white(), Color(1, 1, 1, 0));
    }
    world.StepFrames(1);
    ASSERT_EQ(ps->particleCount(), 5);
    Paint();
    // Five squares of two triangles, half a unit across, all at the origin.
    ASSERT_EQ(list.vertices().size(), 30u);
    auto across = [&] {
        float xMin = 1e9f, xMax = -1e9f;
        for (std::size_t i = 0; i < 6; ++i) {
            xMin = std::min(xMin, list.vertices()[i].position.x);
            xMax = std::max(xMax, list.vertices()[i].position.x);
        }
        return xMax - xMin;
    };
    EXPECT_NEAR(across(), 0.5f * kPixelsPerUnit, 2.f);
    EXPECT_NEAR(ColourAt(list, ScreenOf(0, 0))->a, 1, 0.05f);

    world.Step(0.5f);
    Paint();
    // Half a second into a one second life the size curve is at about half: 0.25 units or 48
    // pixels. The 8 pixels allowed stand for about 0.08 s of age, which leaves room for the frame
    // stepped before.
    EXPECT_NEAR(across(), 0.25f * kPixelsPerUnit, 8.f);
    std::optional<Color> halfway = ColourAt(list, ScreenOf(0, 0));
    ASSERT_TRUE(halfway);
    EXPECT_NEAR(halfway->a, 0.5f, 0.05f);
    // The gradient multiplies the start colour, and only its alpha falls, so green stays at 0.5.
    EXPECT_FLOAT_EQ(halfway->g, 0.5f);

    // Shrunk to nothing a particle still shows as a point; once the burst is over nothing does.
    ps->sizeOverLifetime.size = 0;
    Paint();
    ASSERT_FALSE(list.vertices().empty());
    // The painter reads the new size without a frame in between and holds it up to 2 pixels.
    EXPECT_NEAR(across(), 2.f, 0.01f);
    // This brings the age to about 1.1 s, beyond the lifetime of 1, and without looping no new
    // burst follows.
    world.Step(0.6f);
    Paint();
    EXPECT_TRUE(list.vertices().empty());
}

TEST_F(WorldPainterEffectsTest, ATrailRunsFromTheObjectBackAlongItsPathNarrowingAndFading) {
    GameObject* shot = GameObject::Create("Shot");
    auto* trail = shot->AddComponent<engine::TrailRenderer>();
    // Far longer than the few frames stepped here, so no point expires and the ribbon keeps its
    // full length from 2 to -2.
    trail->time = 10;
    trail->minVertexDistance = 0.01f;
    trail->startWidth = 0.4f;
    trail->endWidth = 0.f;
    trail->startColor = Color::red();
    trail->endColor = Color(0, 0, 1, 0);
    for (float x : {-2.f, -1.f, 0.f, 1.f}) {
        shot->transform()->set_position({x, 0, 0});
        world.StepFrames(1);
    }
    shot->transform()->set_position({2, 0, 0});  // moved since the last point: the head reaches it
    Paint();

    // Each probe sits 0.1 inside an end of a ribbon 4 long, 2.5 percent of the way along: red
    // about 0.975 at the head, blue about 0.975 and alpha about 0.025 at the tail.
    std::optional<Color> head = ColourAt(list, ScreenOf(1.9f, 0));
    std::optional<Color> tail = ColourAt(list, ScreenOf(-1.9f, 0));
    ASSERT_TRUE(head && tail);
    EXPECT_GT(head->r, 0.8f);
    EXPECT_GT(tail->b, 0.8f);
    EXPECT_LT(tail->a, 0.2f);
    // 0.4 wide at the head: a tenth of a unit off the path is covered there but not at the tail.
    EXPECT_TRUE(ColourAt(list, ScreenOf(1.9f, 0.15f)));
    // The ribbon is about 0.39 wide at x = 1.9 and reaches 0.195 to each side, but it is only
    // about 0.01 wide at -1.9.
    EXPECT_FALSE(ColourAt(list, ScreenOf(-1.9f, 0.15f)));
    EXPECT_FALSE(ColourAt(list, ScreenOf(2.2f, 0)));

    trail->Clear();
    Paint();
    EXPECT_TRUE(list.vertices().empty());  // the head alone is no ribbon
}

TEST_F(WorldPainterEffectsTest, ALineFollowsItsPointsInWorldOrLocalSpace) {
    GameObject* beam = GameObject::Create("Beam");
    beam->transform()->set_position({0, 0, 2});
    auto* line = beam->AddComponent<engine::LineRenderer>();
    line->startWidth = line->endWidth = 0.2f;
    line->startColor = Color::green();
    line->endColor = Color::green();
    // An L with its corner at the origin. An edge closing it would run through (-1, -1), which is
    // what the probes with and without loop look at.
    line->SetPositions({{-2, 0, 0}, {0, 0, 0}, {0, 0, -2}});
    Paint();
    EXPECT_TRUE(ColourAt(list, ScreenOf(-1, 0)));
    EXPECT_TRUE(ColourAt(list, ScreenOf(0, -1)));
    EXPECT_FALSE(ColourAt(list, ScreenOf(-1, -1)));  // not closed
    // The first leg would lie here if the object's position were added to world-space points.
    EXPECT_FALSE(ColourAt(list, ScreenOf(-1, 2)));

    line->loop = true;
    line->widthMultiplier = 0.5f;
    Paint();
    EXPECT_TRUE(ColourAt(list, ScreenOf(-1, -1)));
    // Half of 0.1 is 0.05, so 0.08 off the path is bare; at the old width of 0.2 it was covered.
    EXPECT_FALSE(ColourAt(list, ScreenOf(-1, 0.08f)));  // 0.1 wide now

    line->useWorldSpace = false;  // the same points about the object, 2 up the screen
    Paint();
    EXPECT_TRUE(ColourAt(list, ScreenOf(-1, 2)));
    // Moved up by 2 the legs lie on z = 2 and x = 0, and the closing edge passes (-1, 1), so this
    // point is free.
    EXPECT_FALSE(ColourAt(list, ScreenOf(-1, 0)));

    line->set_enabled(false);
    Paint();
    EXPECT_TRUE(list.vertices().empty());
}

struct SpriteCase {
    const char* name;
    SpriteForm form;
    std::vector<Vector2> covered;    // ground points (x, z) of a 2 x 2 sprite at the origin
    std::vector<Vector2> uncovered;

    // GoogleTest finds this by argument-dependent lookup and prints the name on a failure instead
    // of the bytes of the struct.
    friend void PrintTo(const SpriteCase& c, std::ostream* os) { *os << c.name; }
};

class WorldPainterSpriteTest : public WorldPainterEffectsTest, public ::testing::WithParamInterface<SpriteCase> {};

TEST_P(WorldPainterSpriteTest, DrawsItsFormFlatInItsTint) {
    MakeGroundSprite(GetParam().form, {0, 0, 0}, {2, 2}, Color(1, 0, 0, 0.5f));
    Paint();
    for (const Vector2& p : GetParam().covered) {
        std::optional<Color> c = ColourAt(list, ScreenOf(p.x, p.y));
        ASSERT_TRUE(c) << p.x << ", " << p.y;
        EXPECT_EQ(*c, Color(1, 0, 0, 0.5f));
    }
    for (const Vector2& p : GetParam().uncovered) EXPECT_FALSE(ColourAt(list, ScreenOf(p.x, p.y))) << p.x << ", " << p.y;
}

// A sprite of 2 by 2 reaches 1 from its centre, so 0.95 is inside and 1.05 outside. (0.9, 0.9) is
// 1.27 from the centre: within the plane but off the disc. The names become parts of the test
// names, so they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Forms, WorldPainterSpriteTest,
    ::testing::Values(SpriteCase{"Plane", SpriteForm::Plane, {{0, 0}, {0.95f, 0.95f}}, {{1.05f, 0}}},
                      SpriteCase{"Disc", SpriteForm::Disc, {{0, 0}, {0.95f, 0}}, {{0.9f, 0.9f}, {1.05f, 0}}},
                      SpriteCase{"Ring", SpriteForm::Ring, {{0.92f, 0}, {0, -0.92f}}, {{0, 0}, {0.5f, 0}, {1.05f, 0}}},
                      // Lying on the ground its +y points up the screen (world +z).
                      SpriteCase{"Arrow", SpriteForm::Arrow, {{0, 0.9f}, {0, -0.9f}, {0.8f, 0.3f}},
                                 {{0.8f, -0.8f}, {0, 1.05f}, {0.8f, 0.9f}}}),
    [](const ::testing::TestParamInfo<SpriteCase>& info) { return std::string(info.param.name); });

TEST_F(WorldPainterEffectsTest, AFlippedArrowPointsTheOtherWay) {
    MakeGroundSprite(SpriteForm::Arrow, {0, 0, 0}, {2, 2}, Color::white())->flipY = true;
    Paint();
    EXPECT_TRUE(ColourAt(list, ScreenOf(0.8f, -0.3f)));
    EXPECT_FALSE(ColourAt(list, ScreenOf(0.8f, 0.3f)));
}

TEST_F(WorldPainterEffectsTest, AWarningRingOnTheGroundIsDrawnUnderTheUnitStandingInIt) {
    // From 10 up and 10 back, a pitch of 45 degrees aims at the origin. The fixture's Paint() uses
    // the camera from above, so this test calls the painter itself.
    engine::Camera* slanted = test::MakeCamera({0, 10, -10}, {45, 0, 0}, false, "Untagged");
    // Made before the ground: the order comes from depth, not from when each was made.
    auto* unit = GameObject::Create("Unit")->AddComponent<engine::Shape>();
    unit->kind = engine::ShapeKind::Box;
    unit->color = Color::blue();
    unit->transform()->set_position({0, 0.5f, -0.8f});
    MakeGroundSprite(SpriteForm::Ring, {0, 0.01f, 0}, {2, 2}, Color::red());
    auto* ground = GameObject::Create("Ground")->AddComponent<engine::Shape>();
    ground->size = {20, 0.2f, 20};
    ground->transform()->set_position({0, -0.1f, 0});
    list.Clear();
    painter.Paint(*slanted, list);

    std::vector<int> order;  // 0 ground, 1 ring, 2 unit, in drawing order
    for (const engine::DrawVertex& v : list.vertices()) {
        // The ring is unlit and stays pure red. The unit's faces may be shaded, so blue over red
        // is enough for them, and a white ground keeps both equal and falls to 0.
        int kind = v.color == Color::red() ? 1 : v.color.b > v.color.r ? 2 : 0;
        // Runs of one kind collapse to one entry, so a ring triangle drawn between two of the
        // unit's would lengthen the list. Later triangles cover earlier ones.
        if (order.empty() || order.back() != kind) order.push_back(kind);
    }
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
}

TEST_F(WorldPainterEffectsTest, AShapeShowsItsMeshRenderersMaterialColourAndItsFlashShowsWhite) {
    GameObject* monster = GameObject::Create("Monster");
    auto* shape = monster->AddComponent<engine::Shape>();
    shape->kind = engine::ShapeKind::Disc;
    shape->size = {2, 0, 2};
    shape->color = Color(0.8f, 0.4f, 0.2f, 1);
    Paint();
    EXPECT_EQ(*ColourAt(list, ScreenOf(0, 0)), shape->color);

    const Color body(0.3f, 0.6f, 0.3f, 1);
    auto* renderer = monster->AddComponent<engine::SkinnedMeshRenderer>();
    renderer->set_sharedMaterial(engine::Material::Create("Body"));
    renderer->sharedMaterial()->set_color(body);
    Paint();
    EXPECT_EQ(*ColourAt(list, ScreenOf(0, 0)), body);

    const Color flash(5, 5, 5, 1);  // the hit flash, on this monster's own copy
    // material() gives this renderer its own copy, and the painter shows that copy from then on,
    // not the shared one.
    renderer->material()->set_color(flash);
    Paint();
    EXPECT_EQ(ColourAt(list, ScreenOf(0, 0))->ToRGBA32(), flash.ToRGBA32());
    EXPECT_EQ(flash.ToRGBA32(), Color::white().ToRGBA32());

    renderer->set_enabled(false);
    Paint();
    EXPECT_EQ(*ColourAt(list, ScreenOf(0, 0)), shape->color);
}

TEST_F(WorldPainterEffectsTest, AShapeShowsTheMaterialSlotItNamesAndFlashesWithThatSlotAlone) {
    const Color own(0.8f, 0.4f, 0.2f, 1), eyes(0.1f, 0.1f, 0.2f, 1), jelly(0.3f, 0.6f, 0.3f, 1);
    const Color flash(5, 5, 5, 1);
    struct Case {
        const char* name;
        int slot;
        int flashedSlot;  // -1: none
        Color seen;
    };
    // The renderer has two materials, so slots 2 and -1 are out of range and show the shape's own
    // colour. The flash is seen only when the flashed slot is the shape's.
    const Case cases[] = {
        {"the first slot", 0, -1, eyes},
        {"the second slot", 1, -1, jelly},
        {"the second slot flashing", 1, 1, Color::white()},
        {"the second slot while the first flashes", 1, 0, jelly},
        {"a slot the renderer lacks", 2, -1, own},
        {"a negative slot", -1, -1, own},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* slime = GameObject::Create("Slime");
        auto* shape = slime->AddComponent<engine::Shape>();
        shape->kind = engine::ShapeKind::Disc;
        shape->size = {2, 0, 2};
        shape->color = own;
        shape->materialSlot = c.slot;
        auto* renderer = slime->AddComponent<engine::MeshRenderer>();
        renderer->set_sharedMaterials({engine::Material::Create("Eyes"), engine::Material::Create("Jelly")});
        renderer->sharedMaterials()[0]->set_color(eyes);
        renderer->sharedMaterials()[1]->set_color(jelly);
        if (c.flashedSlot >= 0) renderer->materials()[static_cast<std::size_t>(c.flashedSlot)]->set_color(flash);
        Paint();
        EXPECT_EQ(ColourAt(list, ScreenOf(0, 0))->ToRGBA32(), c.seen.ToRGBA32());
        // Each case puts its disc in the same place, so the old one must be out of the picture
        // first.
        slime->SetActive(false);
    }
}

TEST_F(WorldPainterEffectsTest, EffectsOnCulledLayersOrInactiveObjectsAreNotDrawn) {
    SpriteRenderer* culled = MakeGroundSprite(SpriteForm::Plane, {0, 0, 0}, {1, 1}, Color::white());
    culled->gameObject()->set_layer(8);
    // Every layer but 8. The plane and the line are hidden by this mask and the disc by being
    // inactive, so the list is empty only if both rules hold.
    camera->cullingMask = ~(1 << 8);
    MakeGroundSprite(SpriteForm::Disc, {0, 0, 0}, {1, 1}, Color::white())->gameObject()->SetActive(false);
    auto* line = GameObject::Create("Line")->AddComponent<engine::LineRenderer>();
    line->SetPositions({{0, 0, 0}, {1, 0, 0}});
    line->gameObject()->set_layer(8);
    Paint();
    EXPECT_TRUE(list.vertices().empty());
}

}  // namespace
