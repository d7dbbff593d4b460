/*
 * Drives the home camera through following, zooming and scripted shots, and checks where it ends
 * up and who holds the move lock. While free, the camera keeps the offset measured at the start
 * between itself and the player, inside a rectangle. A shot takes that freedom and locks movement;
 * the return to the player gives both back and runs one queued presentation step. The lock and the
 * tutorial flag live in the home managers, while in battle the links supply the lock and the
 * fighting state.
 */
#include "Controller/CameraHomeController.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Home/DollPlayerController.h"
#include "Managers/HomeManager.h"
#include "Managers/SaveManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneObjects.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "Scenes/AvatarStation.h"
#include "support/World.h"

using engine::Vector2;
using engine::Vector3;

namespace {

constexpr Vector3 kCameraStart{0, 14, -9};
// The offset is the camera's start minus the player's, and equals the camera's start because the
// player begins at the origin.
constexpr Vector3 kDelta{0, 14, -9};  // the player starts at the origin
// The bounds apply to the camera and not to the player, and their y is the world's z: x runs from
// -10 to 10, z from -20 to 5.
constexpr Vector2 kSizeMin{-10, -20};
constexpr Vector2 kSizeMax{10, 5};

void ExpectNear(Vector3 actual, Vector3 expected, const std::string& what = "") {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what;
}

// A home camera over a plain object standing in for the avatar, in a world with or without the
// home scene's managers.
class CameraHomeControllerTest : public ::testing::Test {
protected:
    // Builds the scene and steps one frame, so the camera has taken its offset and size when a
    // test begins. With atHome false there are no managers, and home stays null.
    void Build(bool atHome = true) {
        world.Build([&](engine::Scene&) {
            if (atHome) {
                engine::GameObject::Create("SaveManager")->AddComponent<SaveManager>();
                home = engine::GameObject::Create("HomeManager")->AddComponent<HomeManager>();
            }
            player = engine::GameObject::Create("Player")->transform();
            station = engine::GameObject::Create("Station")->transform();
            station->set_position(Vector3(6, 0, 3));
            engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
            cameraObject->transform()->set_position(kCameraStart);
            camera = cameraObject->AddComponent<engine::Camera>();
            camera->orthographic = true;
            controller = cameraObject->AddComponent<CameraHomeController>();
            // The player is handed over directly here; a separate test covers the camera finding
            // the avatar itself.
            controller->player = player;
            controller->sizeMin = kSizeMin;
            controller->sizeMax = kSizeMax;
        });
        // The tutorial lifts the bounds, so it is switched off before the first frame. This can
        // only follow the build, which creates the instance.
        if (atHome) SaveManager::Instance()->guide.isGuide = false;
        world.StepFrames(1);
    }

    Vector3 cameraPosition() const { return controller->transform()->position(); }
    // The camera's place when it looks at a point. The point's height is dropped: the station at
    // (6, 0, 3) gives (6, 14, -6).
    Vector3 over(Vector3 followed) const { return Vector3(followed.x, 0, followed.z) + kDelta; }

    // Queues two presentation steps that write into `steps`.
    void QueueSteps() {
        // Two steps are queued although one should run, so that a return running the whole queue
        // would be noticed.
        home->AddCallBack([this] { steps.push_back("first"); });
        home->AddCallBack([this] { steps.push_back("second"); });
    }

    test::World world;
    HomeManager* home = nullptr;
    engine::Transform* player = nullptr;
    engine::Transform* station = nullptr;
    engine::Camera* camera = nullptr;
    CameraHomeController* controller = nullptr;
    std::vector<std::string> steps;
};

struct SizeCase {
    int width;
    int height;
    float size;
};

TEST(CameraHomeControllerStartSize, PortraitGrowsWithTheAspectAndOtherScreensTakeTheFixedSize) {
    // Portrait scales 11.2 by the aspect over 2.3333: 2340 / 1080 is 2.1667 and gives 10.4, 1920 /
    // 1080 gives about 8.53. The square screen marks the edge, since equal sides count as not
    // portrait.
    const std::vector<SizeCase> cases{
        {1080, 2340, 2340.f / 1080.f * 11.2f / 2.3333333f}, {1080, 1920, 1920.f / 1080.f * 11.2f / 2.3333333f},
        {1920, 1080, 8.5f}, {1000, 1000, 8.5f}};
    for (const SizeCase& c : cases) {
        EXPECT_FLOAT_EQ(CameraHomeController::StartSize(c.width, c.height), c.size) << c.width << "x" << c.height;
    }
    EXPECT_NEAR(CameraHomeController::StartSize(1080, 2340), 10.4f, 0.01f);
}

TEST_F(CameraHomeControllerTest, StartTakesTheOffsetAndTheScreenSize) {
    Build();
    const float size = CameraHomeController::StartSize(engine::Screen::width(), engine::Screen::height());
    EXPECT_FLOAT_EQ(camera->orthographicSize, size);
    // Both scales start at the camera's size, so there is no zoom to run until a target is set.
    // The origin is what a later release returns to.
    EXPECT_FLOAT_EQ(controller->originScale, size);
    EXPECT_FLOAT_EQ(controller->targetScale, size);
    ExpectNear(controller->delta, kDelta);
    EXPECT_FLOAT_EQ(controller->startY, kCameraStart.y);
    EXPECT_EQ(controller->cam.get(), camera);
}

TEST(CameraHomeControllerFollow, AtHomeItFindsTheAvatarItselfWhateverTheOrderOfCreation) {
    test::World world;
    const Vector3 avatarAt(4, 0, -6);
    CameraHomeController* controller = nullptr;
    DollPlayerController* avatar = nullptr;
    world.Build([&](engine::Scene&) {
        // The camera first, as the home scene makes it.
        engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
        // Placed at the avatar plus the expected offset. Had the camera measured from the origin
        // because the avatar did not exist yet, the offset would come out as (4, 14, -15).
        cameraObject->transform()->set_position(avatarAt + kDelta);
        cameraObject->AddComponent<engine::Camera>()->orthographic = true;
        controller = cameraObject->AddComponent<CameraHomeController>();
        engine::GameObject::Create("SaveManager")->AddComponent<SaveManager>();
        engine::GameObject::Create("HomeManager")->AddComponent<HomeManager>();
        avatar = BuildAvatar(nullptr, avatarAt);
    });
    // Read straight after the build, with no frame stepped, so the avatar must already be found by
    // then.
    EXPECT_EQ(controller->player.get(), avatar->transform());
    ExpectNear(controller->delta, kDelta);
}

struct BoundsCase {
    std::string name;
    Vector3 playerAt;
    bool isLimit;
    bool guideRunning;
    Vector3 cameraAt;
};

TEST_F(CameraHomeControllerTest, FollowingStaysInsideTheRectangleUnlessTheLimitIsOffOrTheTutorialRuns) {
    Build();
    // Without the delay the camera reaches its place in a single frame, which lets each case be
    // checked after one step.
    controller->isDelay = false;
    // The offset is added before the bounds apply. The player at (40, 2, 30) wants the camera at
    // (40, 14, 21), which is cut to (10, 14, 5); with the limit off only the height of the player
    // is ignored.
    const std::vector<BoundsCase> cases{
        {"inside", {3, 0, 4}, true, false, {3, 14, -5}},
        {"past the right and far edges", {40, 2, 30}, true, false, {10, 14, 5}},
        {"past the left and near edges", {-40, 0, -40}, true, false, {-10, 14, -20}},
        {"limit off", {40, 0, 30}, false, false, {40, 14, 21}},
        {"tutorial", {-40, 0, -40}, true, true, {-40, 14, -49}},
    };
    for (const BoundsCase& c : cases) {
        // Both switches are set for each case, so none depends on the one before it.
        controller->isLimit = c.isLimit;
        SaveManager::Instance()->guide.isGuide = c.guideRunning;
        player->set_position(c.playerAt);
        world.StepFrames(1);
        ExpectNear(cameraPosition(), c.cameraAt, c.name);
    }
}

TEST_F(CameraHomeControllerTest, SmoothFollowCoversSpeedTimesFrameTimeOfTheWayEachFrame) {
    Build();
    player->set_position(Vector3(3, 5, 0));
    world.StepFrames(1);
    // The share of the way covered in a frame: speed 2 times 1/30 s is about 0.067, so of 3 units
    // the camera moves 0.2. The player's height of 5 plays no part.
    const float t = 2.f * test::World::kFrameSeconds;
    ExpectNear(cameraPosition(), Vector3(3 * t, 14, -9));

    // Now the share would be far above 1. It has to stop at the whole way, or the camera would
    // shoot past the player.
    controller->speed = 2000;
    world.StepFrames(1);
    ExpectNear(cameraPosition(), over(player->position()));
}

TEST_F(CameraHomeControllerTest, TheAvatarsSpeedRateQuickensTheFollow) {
    Build();
    controller->links.speedRateOf = [this](const engine::Transform& followed) {
        // Comparing addresses makes sure the camera asks about the player it follows; another
        // transform would get the plain rate of 1 and fail the check.
        return &followed == player ? 3.f : 1.f;
    };
    player->set_position(Vector3(3, 0, 0));
    world.StepFrames(1);
    EXPECT_NEAR(cameraPosition().x, 3 * 3.f * 2.f * test::World::kFrameSeconds, 1e-4f);
}

TEST_F(CameraHomeControllerTest, ZoomNeverOvershootsItsTarget) {
    Build();
    // The zoom moves 4 units a second, about 0.133 a frame. The gap of 0.1 is smaller than that
    // step, so the size must land on the target and not swing past it.
    controller->targetScale = camera->orthographicSize - 0.1f;
    world.StepFrames(1);
    EXPECT_FLOAT_EQ(camera->orthographicSize, controller->targetScale);

    controller->targetScale = camera->orthographicSize + 1.f;
    world.StepFrames(1);
    // The target minus 1 is the size before this frame, so exactly one full step has been made.
    EXPECT_NEAR(camera->orthographicSize, controller->targetScale - 1.f + 4.f * test::World::kFrameSeconds, 1e-4f);
}

TEST_F(CameraHomeControllerTest, BuildingScreensZoomInOnTheStationAndGiveItBackOverHalfASecond) {
    Build();
    const float origin = controller->originScale;
    // Takes the station's position and zooms to 85 % of the original size. The camera settles 4
    // lower than when following, at (6, 10, -6).
    controller->FocusBuilding(station->position());
    EXPECT_FLOAT_EQ(controller->targetScale, origin * 0.85f);
    EXPECT_TRUE(home->moveLock);
    world.Step(0.6f);
    EXPECT_FLOAT_EQ(camera->orthographicSize, origin * 0.85f);
    ExpectNear(cameraPosition(), over(station->position()) + Vector3(0, -4, 0));

    controller->ReleaseBuilding();
    EXPECT_FLOAT_EQ(controller->targetScale, origin);
    // The return lasts 15 frames. After 12 the lock must still hold, and after 16 it must be gone,
    // with size and place exactly restored.
    world.StepFrames(12);  // 0.4 s: still on the way back
    EXPECT_TRUE(home->moveLock);
    EXPECT_FALSE(controller->isFree);
    world.StepFrames(4);
    EXPECT_FALSE(home->moveLock);
    EXPECT_TRUE(controller->isFree);
    EXPECT_FLOAT_EQ(camera->orthographicSize, origin);
    ExpectNear(cameraPosition(), over(player->position()));
}

TEST_F(CameraHomeControllerTest, AShotHoldsTheAvatarAndTheReturnRunsOnePresentationStep) {
    Build();
    QueueSteps();
    // A shot at a target ends 1 below the usual height, at (6, 13, -6). Arriving there runs no
    // step: the queue waits for the return.
    controller->WatchTarget(*station, 1.f);
    EXPECT_TRUE(home->moveLock);
    EXPECT_FALSE(controller->isFree);
    player->set_position(Vector3(-5, 0, 2));  // the camera stays on the shot meanwhile
    world.Step(1.2f);
    ExpectNear(cameraPosition(), over(station->position()) + Vector3(0, -1, 0));
    EXPECT_TRUE(steps.empty());

    // The return leads to where the player stands now, (-5, 0, 2), and not to where he was when
    // the shot began.
    controller->WatchPlayer(1.f);
    world.Step(0.5f);
    EXPECT_TRUE(home->moveLock);
    EXPECT_TRUE(steps.empty());
    world.Step(0.6f);
    EXPECT_FALSE(home->moveLock);
    EXPECT_TRUE(controller->isFree);
    EXPECT_EQ(steps, std::vector<std::string>{"first"});
    ExpectNear(cameraPosition(), over(player->position()));
    // A further second with the camera free shows that the second step waits for another return.
    world.Step(1.f);
    EXPECT_EQ(steps, std::vector<std::string>{"first"});
}

TEST_F(CameraHomeControllerTest, AScreenThatKeepsTheLockStillGetsTheNextStep) {
    Build();
    QueueSteps();
    // The return frees the camera but leaves the lock to the screen that holds it. The step must
    // not depend on the unlocking, or the presentation would stall here.
    controller->links.screenHoldsMoveLock = [] { return true; };
    controller->WatchTarget(*station, 0.5f);
    controller->WatchPlayer(0.5f);
    // Enough for the return alone. Had it queued behind the first shot, the two would need a full
    // second and no step would have run yet.
    world.Step(0.7f);
    EXPECT_TRUE(home->moveLock);
    EXPECT_EQ(steps, std::vector<std::string>{"first"});
}

TEST_F(CameraHomeControllerTest, ShotsRunOnUnscaledTimeWhileTheGameIsPaused) {
    Build();
    QueueSteps();
    // Scaled time now stands still, so a shot that counted it would never arrive.
    engine::Time::set_timeScale(0);
    controller->WatchTarget(*station, 1.f);
    world.Step(1.1f);
    ExpectNear(cameraPosition(), over(station->position()) + Vector3(0, -1, 0));
    controller->WatchPlayer(1.f);
    world.Step(1.1f);
    ExpectNear(cameraPosition(), over(player->position()));
    EXPECT_FALSE(home->moveLock);
    EXPECT_EQ(steps, std::vector<std::string>{"first"});
}

TEST_F(CameraHomeControllerTest, ANewShotReplacesTheRunningOne) {
    Build();
    QueueSteps();
    controller->WatchPlayer(1.f);
    // Replaces the return before a frame passes. The 1.5 s below outlast both shots, so a return
    // still running in the background would have unlocked movement and run a step by then.
    controller->WatchPos(Vector3(-8, 0, -4), Vector3::zero(), 0.5f);
    world.Step(1.5f);
    ExpectNear(cameraPosition(), over(Vector3(-8, 0, -4)));
    EXPECT_FALSE(controller->isFree);
    EXPECT_TRUE(home->moveLock);
    EXPECT_TRUE(steps.empty());
}

TEST_F(CameraHomeControllerTest, ACameraDestroyedMidReturnRunsNothing) {
    Build();
    QueueSteps();
    controller->WatchTarget(*station, 0.2f);
    controller->WatchPlayer(0.5f);
    // Destroyed before the return can finish, so its ending must not run: the lock stays on and
    // the queue is untouched.
    engine::Destroy(controller->gameObject());
    world.Step(1.f);
    EXPECT_TRUE(steps.empty());
    EXPECT_TRUE(home->moveLock);
}

TEST_F(CameraHomeControllerTest, InBattleTheFightHoldsTheBoundsAndTheMoveLock) {
    // No home or save manager exists here, so the camera has to get along with the links alone.
    Build(false);
    bool fighting = false;
    // Keeps each call and not just the last value, so a second lock from the return after the shot
    // would show up as an extra entry.
    std::vector<bool> locks;
    controller->links.battleFighting = [&] { return fighting; };
    controller->links.setBattleMoveLock = [&](bool locked) { locks.push_back(locked); };
    controller->isDelay = false;

    player->set_position(Vector3(40, 0, 0));
    world.StepFrames(1);
    EXPECT_NEAR(cameraPosition().x, 40, 1e-4f);
    // The player has not moved; the start of the fight alone pulls the camera from x 40 back to
    // the bound of 10.
    fighting = true;
    world.StepFrames(1);
    EXPECT_NEAR(cameraPosition().x, kSizeMax.x, 1e-4f);

    controller->WatchTarget(*station, 0.2f);
    EXPECT_EQ(locks, std::vector<bool>{true});
    controller->WatchPlayer(0.2f);
    world.Step(0.3f);
    EXPECT_EQ(locks, (std::vector<bool>{true, false}));
    EXPECT_TRUE(controller->isFree);
}

}  // namespace
