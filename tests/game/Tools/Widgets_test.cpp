/*
 * Checks the speech bubble's rise, hide and follow motions and the opacity fader of a canvas
 * group. Both fixtures build their object in SetUp and step one frame before the test body acts.
 * The tests then start a motion, step the world by a known time and read the position or opacity
 * back.
 */
#include <gtest/gtest.h>

#include "Tools/DialogBubble.h"
#include "Tools/UIFader.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "support/World.h"

namespace {

class DialogBubbleTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.Build([this](engine::Scene&) {
            engine::GameObject* object = engine::GameObject::Create("Bubble");
            object->transform()->set_position(engine::Vector3(0, 1, 0));
            object->AddComponent<engine::SpriteRenderer>();
            engine::GameObject::Create("Emoji", object)->AddComponent<engine::SpriteRenderer>();
            bubble = object->AddComponent<DialogBubble>();
            bubble->emoji = {"smile", "angry"};
            targetObject = engine::GameObject::Create("Target");
        });
        world.StepFrames(1);
    }
    float Height() const { return bubble->transform()->position().y; }
    float EmojiAlpha() const { return bubble->spriteRenderer->color.a; }

    test::World world;
    DialogBubble* bubble = nullptr;
    engine::GameObject* targetObject = nullptr;
};

TEST_F(DialogBubbleTest, RisesIntoViewWithTheEmojiOfItsId) {
    // Ids count from 1, so 2 picks the second name in the list, "angry".
    bubble->Init(2);
    EXPECT_EQ(bubble->spriteRenderer->sprite, "angry");
    // The object stands at y 1. Init places it 1.5 above that at once, and half a second later it
    // has risen one more unit.
    EXPECT_FLOAT_EQ(Height(), 1 + 1.5f);
    world.Step(0.5f);
    EXPECT_NEAR(Height(), 1 + 2.5f, 1e-4);
    EXPECT_NEAR(EmojiAlpha(), 1, 1e-4);
}

TEST_F(DialogBubbleTest, ASecondInitRestartsTheRise) {
    // With isZero set, the heights below are 1.5 and 2.5, without the object's own y of 1.
    bubble->isZero = true;
    bubble->Init(1);
    // Leaves the first rise unfinished, so the second Init has to put the height back to its
    // start.
    world.Step(0.1f);
    bubble->Init(1);
    EXPECT_FLOAT_EQ(Height(), 1.5f);
    world.Step(0.5f);
    EXPECT_NEAR(Height(), 2.5f, 1e-4);
}

TEST_F(DialogBubbleTest, HiddenItRestsAboveItsOriginInvisibleAndKeepsFollowing) {
    bubble->Init(1);
    world.Step(0.5f);
    bubble->Hide();
    world.Step(0.5f);
    EXPECT_NEAR(Height(), 1 + 1.5f, 1e-4);
    EXPECT_NEAR(EmojiAlpha(), 0, 1e-4);
    bubble->target = targetObject->transform();
    targetObject->transform()->set_position(engine::Vector3(10, 0, 5));
    world.StepFrames(1);
    const engine::Vector3 at = bubble->transform()->position();
    // Target (10, 0, 5) plus the offset (-0.5, 4.3, 2).
    EXPECT_FLOAT_EQ(at.x, 9.5f);
    EXPECT_FLOAT_EQ(at.y, 4.3f);
    EXPECT_FLOAT_EQ(at.z, 7.f);
}

class UIFaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.Build([this](engine::Scene&) {
            engine::GameObject* object = engine::GameObject::Create("Group");
            group = object->AddComponent<engine::CanvasGroup>();
            // Neither 0 nor 1, so a fader that wrote an end value unasked would be noticed.
            group->alpha = 0.4f;
            fader = object->AddComponent<UIFader>();
        });
        world.StepFrames(1);
    }
    test::World world;
    engine::CanvasGroup* group = nullptr;
    UIFader* fader = nullptr;
};

TEST_F(UIFaderTest, NeverFadedItKeepsItsScenesOpacity) {
    world.Step(1.f);
    EXPECT_FLOAT_EQ(group->alpha, 0.4f);
}

TEST_F(UIFaderTest, FadesEndExactlyAtTheirTargetAndSetClickThrough) {
    fader->FadeIn();
    // The fade starts from 0 whatever the opacity was, here 0.4, and clicks are blocked from the
    // start, not from the end.
    EXPECT_FLOAT_EQ(group->alpha, 0.f);
    EXPECT_TRUE(group->blocksRaycasts);
    world.Step(0.1f);
    EXPECT_GT(group->alpha, 0.f);
    EXPECT_LT(group->alpha, 1.f);
    world.Step(0.4f);
    EXPECT_FLOAT_EQ(group->alpha, 1.f);
    fader->FadeOut();
    world.Step(0.5f);
    EXPECT_FLOAT_EQ(group->alpha, 0.f);
    EXPECT_FALSE(group->blocksRaycasts);
}

}  // namespace
