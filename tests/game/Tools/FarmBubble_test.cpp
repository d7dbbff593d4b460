#include "Tools/FarmBubble.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "Managers/BuildManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiBuilder.h"
#include "support/World.h"

namespace {

namespace ui = engine::ui;
using engine::Vector3;

const Vector3 kField(5, 0, 3);

// A field with its bubble on an island with a world canvas and a camera looking down at 45 degrees.
class FarmBubbleTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.Build([this](engine::Scene&) {
            engine::GameObject* camera = engine::GameObject::Create("Main Camera");
            camera->set_tag("MainCamera");
            camera->AddComponent<engine::Camera>();
            camera->transform()->SetPositionAndRotation(Vector3(0, 20, -20), engine::Quaternion::Euler(45, 0, 0));
            worldCanvas = ui::WorldCanvas("WorldCanvas").Build(nullptr).root();
            engine::GameObject::Create("BuildManager")->AddComponent<BuildManager>();
            engine::GameObject* field = engine::GameObject::Create("Field");
            field->transform()->set_position(kField);
            bubble = field->AddComponent<FarmBubble>();
        });
        world.StepFrames(1);
    }
    engine::GameObject* Bar() const { return bubble->UIbar.get(); }
    float ScaleY() const { return Bar()->transform()->localScale().y; }
    Vector3 Over(float up) const {
        return kField + Vector3(0, up, 0) - engine::Camera::main()->transform()->forward() * 2.f;
    }
    std::vector<bool> IconsShown() const {
        std::vector<bool> shown;
        engine::GameObject* icons = bubble->iconNode.get();
        for (int i = 0; i < icons->childCount(); ++i) shown.push_back(icons->GetChild(i)->activeSelf());
        return shown;
    }
    static void ExpectNear(Vector3 actual, Vector3 expected) {
        EXPECT_NEAR(actual.x, expected.x, 1e-4);
        EXPECT_NEAR(actual.y, expected.y, 1e-4);
        EXPECT_NEAR(actual.z, expected.z, 1e-4);
    }

    test::World world;
    engine::GameObject* worldCanvas = nullptr;
    FarmBubble* bubble = nullptr;
};

TEST_F(FarmBubbleTest, EnabledItMakesOneHiddenBubbleOnTheWorldCanvasOverTheField) {
    ASSERT_NE(Bar(), nullptr);
    EXPECT_EQ(Bar()->parent(), worldCanvas);
    EXPECT_FALSE(Bar()->activeSelf());
    ExpectNear(Bar()->transform()->position(), Over(1.5f));
    EXPECT_TRUE(bubble->slider && bubble->iconNode && bubble->penceNode && bubble->copperNode && bubble->txtPence &&
                bubble->txtCopper);
    bubble->set_enabled(false);
    bubble->set_enabled(true);
    world.StepFrames(1);
    EXPECT_EQ(worldCanvas->childCount(), 1);
}

TEST_F(FarmBubbleTest, ShowPopsItOpenPastFullHeightAndHideShutsAndHidesIt) {
    bubble->Show();
    EXPECT_TRUE(Bar()->activeSelf());
    EXPECT_FLOAT_EQ(ScaleY(), 0);
    float peak = 0;
    for (int frame = 0; frame < 6; ++frame) {
        world.StepFrames(1);
        peak = std::max(peak, ScaleY());
    }
    EXPECT_NEAR(peak, 1.1f, 1e-3);  // at 0.2 s
    world.Step(0.2f);
    EXPECT_FLOAT_EQ(ScaleY(), 1);
    EXPECT_FLOAT_EQ(Bar()->transform()->localScale().x, 1);

    bubble->Hide();
    world.Step(0.1f);
    EXPECT_NEAR(ScaleY(), 1.1f, 1e-3);
    EXPECT_TRUE(Bar()->activeSelf());
    world.Step(0.25f);
    EXPECT_FLOAT_EQ(ScaleY(), 0);
    EXPECT_FALSE(Bar()->activeSelf());
}

TEST_F(FarmBubbleTest, ShowingDuringHideStaysShown) {
    bubble->Show();
    world.Step(0.4f);
    bubble->Hide();
    world.Step(0.1f);
    bubble->Show();
    world.Step(0.5f);
    EXPECT_TRUE(Bar()->activeSelf());
    EXPECT_FLOAT_EQ(ScaleY(), 1);
}

TEST_F(FarmBubbleTest, UpdateBarShowsOnlyWhatIsStillNeeded) {
    struct Case {
        double pence, copper;
        float percent;
        bool penceShown, copperShown;
        const char* penceText;
        const char* copperText;
        float penceY, copperY;
    };
    const Case cases[] = {
        {1500, 20, 0.4f, true, true, "1500", "20", 0.9f, 0.5f},
        {12345, 0, 0.9f, true, false, "12.3K", "", 0.7f, 0},
        {0, 7, 1.f, false, true, "", "7", 0, 0.7f},
        {0, 0, 0.f, false, false, "", "", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pence << " / " << c.copper);
        bubble->UpdateBar(c.pence, c.copper, c.percent);
        EXPECT_FLOAT_EQ(bubble->slider->fillAmount(), c.percent);
        EXPECT_EQ(bubble->penceNode->activeSelf(), c.penceShown);
        EXPECT_EQ(bubble->copperNode->activeSelf(), c.copperShown);
        if (c.penceShown) {
            EXPECT_EQ(bubble->txtPence->text(), c.penceText);
            EXPECT_FLOAT_EQ(bubble->penceNode->transform()->localPosition().y, c.penceY);
        }
        if (c.copperShown) {
            EXPECT_EQ(bubble->txtCopper->text(), c.copperText);
            EXPECT_FLOAT_EQ(bubble->copperNode->transform()->localPosition().y, c.copperY);
        }
    }
}

TEST_F(FarmBubbleTest, RefreshIconSwapsTheIconsOfTheLaterFields) {
    struct Case {
        int farmId, stage;
        std::vector<bool> icons;
        float height;
    };
    const Case cases[] = {
        {1, 0, {true, false, false, false}, 1.5f},
        {5, 1, {true, false, false, false}, 1.5f},
        {6, 1, {false, true, false, false}, 1.5f},
        {6, 0, {false, false, true, false}, 3.f},
        {7, 2, {false, false, false, true}, 3.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "farm " << c.farmId << " stage " << c.stage);
        world.Build([this](engine::Scene&) {
            worldCanvas = ui::WorldCanvas("WorldCanvas").Build(nullptr).root();
            engine::GameObject::Create("BuildManager")->AddComponent<BuildManager>();
            engine::GameObject* field = engine::GameObject::Create("Field");
            field->transform()->set_position(kField);
            bubble = field->AddComponent<FarmBubble>();
        });
        bubble->RefreshIcon(c.farmId, c.stage);
        EXPECT_EQ(IconsShown(), c.icons);
        EXPECT_NEAR(Bar()->transform()->position().y, c.height, 1e-4);
    }
}

TEST_F(FarmBubbleTest, DeleteBarDestroysTheBubble) {
    bubble->DeleteBar();
    world.StepFrames(1);
    EXPECT_FALSE(bubble->UIbar);
    EXPECT_EQ(worldCanvas->childCount(), 0);
}

TEST(FarmBubbleWithoutIsland, MakesNothingAndIgnoresCalls) {
    test::World world;
    FarmBubble* bubble = nullptr;
    world.Build([&](engine::Scene&) { bubble = engine::GameObject::Create("Field")->AddComponent<FarmBubble>(); });
    world.StepFrames(1);
    bubble->Show();
    bubble->UpdateBar(10, 10, 0.5f);
    bubble->RefreshIcon(7, 0);
    bubble->Hide();
    world.Step(0.5f);
    EXPECT_FALSE(bubble->UIbar);
}

}  // namespace
