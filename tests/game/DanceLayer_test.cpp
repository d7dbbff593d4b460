/*
 * These tests follow the loading screen from its first frame until the scene it leads to is
 * active. The fixture builds the screen with the state given by the parameter, and the test counts
 * frames exactly, since the layer's stages advance with time and the load takes a fixed number of
 * frames.
 */
#include "DanceLayer.h"

#include <gtest/gtest.h>

#include <ostream>

#include "Tools/UIFader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiBuilder.h"
#include "support/GameSceneTest.h"

namespace {

namespace ui = engine::ui;

struct DanceCase {
    int state;
    const char* scene;

    // GoogleTest finds this by argument lookup and uses it to print the parameter.
    friend void PrintTo(const DanceCase& c, std::ostream* os) { *os << "state " << c.state; }
};

class DanceLayerTest : public gametest::GameSceneTest, public ::testing::WithParamInterface<DanceCase> {
protected:
    DanceLayerTest() {
        world.Build([this](engine::Scene&) {
            ui::Built screen = ui::Canvas("DanceCanvas")
                                   .Children({ui::Panel("DanceLayer").Group(1).With<UIFader>().Children({
                                       ui::Text("txtLoading", ""),
                                       ui::Text("txtTitle", "isleforge").Active(false),
                                   })})
                                   .Build(nullptr);
            layer = screen["DanceLayer"]->AddComponent<DanceLayer>();
            layer->state = GetParam().state;
            layer->txtLoading = screen.Get<engine::Text>("txtLoading");
            layer->txtTitle = screen["txtTitle"];
        });
    }
    engine::Ref<DanceLayer> layer;
};

TEST_P(DanceLayerTest, ItsSecondTickLoadsTheSceneOfItsStateAndTheScreenStaysAcrossTheLoad) {
    EXPECT_EQ(layer->transform()->parent()->gameObject()->scene(), &scenes().keptScene()) << "kept with its parent";
    world.StepFrames(1);
    // The group was built with alpha 1, so a low value after one frame shows that the fade
    // restarted from transparent.
    EXPECT_LT(layer->GetComponent<engine::CanvasGroup>()->alpha, 0.2f) << "the screen fades in";
    EXPECT_EQ(layer->stage, 1);
    EXPECT_EQ(layer->txtLoading->text(), "Loading") << "no whole second of game time yet";
    EXPECT_TRUE(layer->txtTitle->activeSelf());

    // With the frame above this makes 29; the 30th brings the second tick and the first dot.
    world.StepFrames(28);
    EXPECT_EQ(ActiveScene(), "Test");
    world.StepFrames(1);
    EXPECT_EQ(layer->stage, 2);
    EXPECT_EQ(layer->txtLoading->text(), "Loading.");
    // The frame that ran the second tick already counts towards the load, so one fewer remains.
    EXPECT_EQ(StepUntilScene(GetParam().scene, 10), engine::SceneManager::kLoadFrames - 1);
    EXPECT_TRUE(layer);
}

INSTANTIATE_TEST_SUITE_P(States, DanceLayerTest,
                         ::testing::Values(DanceCase{0, SceneNames::home}, DanceCase{1, SceneNames::battleSeasons}));

}  // namespace
