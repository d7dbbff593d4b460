// The home camera's shots on the island: a shot that comes back while the dialog shows leaves the
// avatar's lock to the dialog, whose own camera return gives it back when it closes.
#include <gtest/gtest.h>

#include "Controller/CameraHomeController.h"
#include "Managers/BuildManager.h"
#include "UI/DialogLayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneObjects.h"
#include "support/HomeScreenWorld.h"

namespace {

using homescreens::HomeScreenTest;

constexpr const char* kDialogTap = "HomeScreens/DialogLayer/Mask";

TEST_F(HomeScreenTest, AShotEndingUnderTheDialogKeepsTheLockUntilTheDialogCloses) {
    auto* camera = engine::FindObjectOfType<CameraHomeController>();
    ASSERT_NE(camera, nullptr);
    int steps = 0;
    home().AddCallBack([&] { ++steps; });
    router().OpenDialogLayer(16, nullptr);
    camera->WatchTarget(*BuildManager::Instance()->enterGate, 0.5f);
    camera->WatchPlayer(0.5f);
    world.Step(1.2f);
    EXPECT_TRUE(home().moveLock) << "the dialog still shows";
    EXPECT_EQ(steps, 1) << "the next step ran all the same";

    world.Step(1.5f);  // the line is out
    ASSERT_TRUE(ui.Press(kDialogTap));
    world.Step(1.5f);
    EXPECT_FALSE(router().dialogLayer->gameObject()->activeSelf());
    EXPECT_FALSE(home().moveLock) << "the dialog's return gave it back";
}

}  // namespace
