/*
 * Checks that a camera's conversions between world, viewport, screen and camera space agree with
 * one another and with pixel positions worked out by hand. The lens tests run the same assertions
 * over perspective and orthographic cameras and mostly compare one conversion with another, while
 * the tests after them use fixed cameras and absolute numbers. Results depend on the global screen
 * size, 1080 by 1920 at the start, and on which cameras are live. Googletest makes a new fixture
 * for every test, so SetUp builds a new scene each time.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/SceneObjects.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "support/RenderTestSupport.h"
#include "support/World.h"

using engine::Camera;
using engine::Vector2;
using engine::Vector3;

namespace {

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override { world.Build([](engine::Scene&) {}); }

    test::PortraitScreen screen;
    test::World world;
};

struct LensCase {
    const char* name;
    bool orthographic;
    Vector3 position;
    Vector3 euler;
    Vector3 point;
    friend void PrintTo(const LensCase& c, std::ostream* os) { *os << c.name; }
};

// CameraTest already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second Test base.
class CameraLensTest : public CameraTest, public ::testing::WithParamInterface<LensCase> {};

TEST_P(CameraLensTest, ScreenAndViewportPointsRoundTrip) {
    const LensCase& c = GetParam();
    Camera* camera = test::MakeCamera(c.position, c.euler, c.orthographic);
    Vector3 screenPoint = camera->WorldToScreenPoint(c.point);
    // The screen point carries its depth in z, which is what lets a pixel go back to one world
    // point rather than a whole line of them.
    test::ExpectNear(camera->ScreenToWorldPoint(screenPoint), c.point, 1e-3f);
    Vector3 viewport = camera->WorldToViewportPoint(c.point);
    test::ExpectNear(camera->ViewportToWorldPoint(viewport), c.point, 1e-3f);
    EXPECT_NEAR(viewport.x * 1080, screenPoint.x, 1e-2f);
    EXPECT_NEAR(viewport.y * 1920, screenPoint.y, 1e-2f);
}

TEST_P(CameraLensTest, APointStraightAheadIsAtTheScreenCentreAtItsDistance) {
    const LensCase& c = GetParam();
    Camera* camera = test::MakeCamera(c.position, c.euler, c.orthographic);
    Vector3 ahead = c.position + camera->transform()->forward() * 7.f;
    test::ExpectNear(camera->WorldToScreenPoint(ahead), Vector3(540, 960, 7), 1e-2f);
}

TEST_P(CameraLensTest, MatricesProjectLikeTheViewportConversion) {
    const LensCase& c = GetParam();
    Camera* camera = test::MakeCamera(c.position, c.euler, c.orthographic);
    Vector3 inCamera = camera->worldToCameraMatrix().MultiplyPoint(c.point);
    Vector3 viewport = camera->WorldToViewportPoint(c.point);
    EXPECT_NEAR(inCamera.z, -viewport.z, 1e-3f);  // camera space looks down -z
    // Normalized device coordinates run from -1 to 1 and the viewport from 0 to 1, so an ndc of 0
    // becomes (0 + 1) * 0.5 = 0.5, the centre.
    Vector3 ndc = camera->projectionMatrix().MultiplyPoint(inCamera);
    EXPECT_NEAR((ndc.x + 1) * 0.5f, viewport.x, 1e-4f);
    EXPECT_NEAR((ndc.y + 1) * 0.5f, viewport.y, 1e-4f);
}

TEST_P(CameraLensTest, ARayThroughAPixelHitsTheGroundPointSeenThere) {
    const LensCase& c = GetParam();
    Camera* camera = test::MakeCamera(c.position, c.euler, c.orthographic);
    const Vector3 ground(c.point.x, 0, c.point.z);
    engine::Ray ray = camera->ScreenPointToRay(engine::ToVector2(camera->WorldToScreenPoint(ground)));
    EXPECT_NEAR(ray.direction.magnitude(), 1, 1e-5f);
    // Solves origin.y + t * direction.y = 0 for the ground plane. The division needs a ray that is
    // not level, so a new orthographic case must look up or down.
    float distance = -ray.origin.y / ray.direction.y;
    test::ExpectNear(ray.GetPoint(distance), ground, 2e-3f);
    if (c.orthographic) test::ExpectNear(ray.direction, camera->transform()->forward(), 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Lenses, CameraLensTest,
    ::testing::Values(LensCase{"PerspectiveLookingAhead", false, {0, 1, -10}, {0, 0, 0}, {2, -1, 5}},
                      LensCase{"PerspectiveFromAbove", false, {3, 20, -12}, {55, 20, 0}, {6, 0.5f, 4}},
                      LensCase{"OrthographicFromAbove", true, {-4, 15, -15}, {45, -30, 0}, {-7, 1, 2}},
                      LensCase{"OrthographicRolled", true, {0, 10, 0}, {90, 0, 30}, {1, 0, -2}}),
    [](const ::testing::TestParamInfo<LensCase>& info) { return std::string(info.param.name); });

TEST_F(CameraTest, ProjectsWithTheVerticalFieldOfViewOrTheOrthographicHalfHeight) {
    Camera* perspective = test::MakeCamera({0, 0, 0}, {0, 0, 0}, false);
    // Half the screen height over the tangent of half the field of view: 960 / 0.57735 is about
    // 1663 pixels. The point below has x/z = 0.1 and y/z = 0.2, so it lands about 166 pixels from
    // the centre in x and 333 in y.
    const float focal = 960.f / std::tan(30.f * engine::Mathf::Deg2Rad);
    test::ExpectNear(perspective->WorldToScreenPoint(Vector3(1, 2, 10)),
                     Vector3(540 + focal * 0.1f, 960 + focal * 0.2f, 10), 1e-2f);

    Camera* ortho = test::MakeCamera({0, 0, 0}, {0, 0, 0}, true);
    ortho->orthographicSize = 5;
    // 960 pixels per 5 units, the same horizontally, whatever the depth.
    test::ExpectNear(ortho->WorldToScreenPoint(Vector3(1, 2, 10)), Vector3(540 + 192, 960 + 384, 10), 1e-2f);
    test::ExpectNear(ortho->WorldToScreenPoint(Vector3(1, 2, 40)), Vector3(540 + 192, 960 + 384, 40), 1e-2f);
}

TEST_F(CameraTest, PixelSizeAndAspectFollowTheScreen) {
    Camera* camera = test::MakeCamera({0, 0, 0}, {0, 0, 0}, false);
    EXPECT_EQ(camera->pixelWidth(), 1080);
    EXPECT_FLOAT_EQ(camera->aspect(), 1080.f / 1920.f);
    // The camera already exists when the size changes, so it must follow the screen rather than
    // keep the size it was made with.
    engine::Screen::SetSize(1920, 1080);
    EXPECT_EQ(camera->pixelHeight(), 1080);
    // The vertical field of view holds, so a wider screen sees more to the sides.
    test::ExpectNear(camera->WorldToScreenPoint(Vector3(0, 0, 10)), Vector3(960, 540, 10), 1e-2f);
    // Half the height seen at depth 10 is 10 * 0.57735 = 5.77, and the aspect of 1920 / 1080
    // widens that to about 10.26 at the right edge.
    EXPECT_NEAR(camera->ViewportToWorldPoint(Vector3(1, 0.5f, 10)).x,
                10 * std::tan(30.f * engine::Mathf::Deg2Rad) * 1920.f / 1080.f, 1e-3f);
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    Camera* untagged = test::MakeCamera({0, 0, 0}, {0, 0, 0}, false, "Untagged");
    Camera* disabled = test::MakeCamera({0, 0, 0}, {0, 0, 0}, false);
    disabled->set_enabled(false);
    Camera* inactive = test::MakeCamera({0, 0, 0}, {0, 0, 0}, false);
    inactive->gameObject()->SetActive(false);
    // The three cameras fail for one reason each: the tag, the disabled component, the inactive
    // object.
    EXPECT_EQ(Camera::main(), nullptr);

    Camera* first = test::MakeCamera({0, 0, 0}, {0, 0, 0}, false);
    Camera* second = test::MakeCamera({0, 0, 0}, {0, 0, 0}, false);
    EXPECT_EQ(Camera::main(), first);
    // The tag matters only to main: the untagged camera is still listed, while the disabled and
    // the inactive one are not.
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{untagged, first, second}));

    first->set_enabled(false);
    EXPECT_EQ(Camera::main(), second);
    inactive->gameObject()->SetActive(true);
    engine::Destroy(second->gameObject());
    world.StepFrames(1);
    EXPECT_EQ(Camera::main(), inactive);
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{untagged, inactive}));
}

TEST_F(CameraTest, RenderOnDemandIsCounted) {
    Camera* camera = test::MakeCamera({0, 0, 0}, {0, 0, 0}, false);
    EXPECT_EQ(camera->renderCount(), 0);
    camera->Render();
    camera->Render();
    EXPECT_EQ(camera->renderCount(), 2);
}

}  // namespace
