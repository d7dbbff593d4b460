// The light rig's presets: applied at once when a scene starts, stepped by the Space key and the
// timer, and blended with the sky and the post-processing switching at once.
#include <memory>
#include <optional>

#include <gtest/gtest.h>

#include "Controller/LightController.h"
#include "Tools/Colour.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/ColorGrade.h"
#include "engine/render/RenderSettings.h"
#include "support/World.h"

namespace {

using engine::Color32;

// Preset i: light intensity i + 1, sky exposure 10 + i, volume weight 0.25 i, bloom intensity
// 100 i, point range 4 + i.
const Color32 kColours[] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}};

// Builds a rig with three presets whose values all derive from the preset's index, so a value read
// back tells which preset, or which point between two, it came from. The sun and the volume are
// children of the rig and are not assigned to the controller, which has to find them; the player's
// light is assigned by hand.
class LightControllerTest : public ::testing::Test {
protected:
    // Starts the scene on startPreset and runs one frame. With autoChangeTime left at 0 the tests
    // expect no step from the timer, so only Space changes the preset.
    void Build(int startPreset, float autoChangeTime = 0) {
        world.Build([this, startPreset, autoChangeTime](engine::Scene&) {
            engine::GameObject* rig = engine::GameObject::Create("LightController");
            sun = engine::GameObject::Create("Sun", rig)->AddComponent<engine::Light>();
            volume = engine::GameObject::Create("Volume", rig)->AddComponent<engine::Volume>();
            // Kept by the fixture so that a test can check that blending leaves the shared profile
            // at its zeros.
            shared = Profile(0);
            volume->set_sharedProfile(shared);
            player = engine::GameObject::Create("PlayerLight")->AddComponent<engine::Light>();
            // The controller writes the sky's exposure and tint into this material, and
            // SkyExposure() reads them back from it.
            engine::RenderSettings::Current().skybox = std::make_shared<engine::Material>();
            controller = rig->AddComponent<LightController>();
            controller->playerLight = player;
            controller->index = startPreset;
            controller->autoChangeTime = autoChangeTime;
            // The lists run in parallel: entry i of each belongs to preset i, so a new list needs
            // three entries here too.
            for (int i = 0; i < 3; ++i) {
                const float f = static_cast<float>(i);
                controller->lightColors.push_back(kColours[i]);
                controller->lightIntensities.push_back(f + 1);
                controller->skyColors.push_back(kColours[i]);
                controller->skyExposures.push_back(10 + f);
                controller->skyPositions.push_back(f);
                controller->skySpeeds.push_back(f);
                controller->volumeWeights.push_back(0.25f * f);
                controller->volumeProfiles.push_back(Profile(100 * f));
                controller->pointColors.push_back(kColours[i]);
                controller->pointIntensities.push_back(f);
                controller->pointRanges.push_back(4 + f);
            }
        });
        // The start preset is applied during this frame, so it must run before a test reads any
        // value.
        world.StepFrames(1);
    }

    // Fills each parameter the controller says it blends with one number, colours taking it as
    // their red. Because the names come from BlendedOverrides(), a parameter added there is
    // covered without a change here.
    static std::shared_ptr<engine::VolumeProfile> Profile(float bloom) {
        auto profile = std::make_shared<engine::VolumeProfile>();
        for (const LightController::BlendedOverride& blended : LightController::BlendedOverrides()) {
            engine::VolumeOverride& o = profile->Get(blended.name);
            for (const char* parameter : blended.floats) o.SetFloat(parameter, bloom);
            for (const char* parameter : blended.colors) o.SetColor(parameter, engine::Color(bloom, 0, 0, 1));
        }
        return profile;
    }

    float Bloom() { return volume->profile().Get("Bloom").GetFloat("intensity"); }
    float SkyExposure() { return engine::RenderSettings::Current().skybox->GetFloat(engine::RenderSettings::kSkyExposure); }

    // Feeds the key press and runs the one frame that sees it. The release is fed afterwards, so a
    // second call is a new press and not a key still held down.
    void PressSpace() {
        engine::InputEvent key;
        key.type = engine::InputEvent::Type::KeyDown;
        key.key = engine::Key::Space;
        engine::Input::Feed(key);
        world.StepFrames(1);
        key.type = engine::InputEvent::Type::KeyUp;
        engine::Input::Feed(key);
    }

    test::World world;
    LightController* controller = nullptr;
    engine::Light* sun = nullptr;
    engine::Light* player = nullptr;
    engine::Volume* volume = nullptr;
    std::shared_ptr<engine::VolumeProfile> shared;
};

TEST_F(LightControllerTest, AScenesStartAppliesItsPresetAtOnce) {
    Build(1);
    EXPECT_EQ(controller->mainLight(), sun);
    EXPECT_EQ(controller->volume(), volume);
    EXPECT_EQ(sun->color, Colour::RgbToRgba(kColours[1]));
    EXPECT_FLOAT_EQ(sun->intensity, 2);
    EXPECT_FLOAT_EQ(volume->weight, 0.25f);
    EXPECT_FLOAT_EQ(Bloom(), 100);
    // Colour parameters are blended as well as floats: preset 1 has 100 as its red.
    EXPECT_EQ(volume->profile().Get("SplitToning").GetColor("highlights"), engine::Color(100, 0, 0, 1));
    EXPECT_FLOAT_EQ(SkyExposure(), 11);
    EXPECT_EQ(engine::RenderSettings::Current().skybox->GetColor(engine::RenderSettings::kSkyTint),
              Colour::RgbToRgba(kColours[1]));
    EXPECT_FLOAT_EQ(player->range, 5);
    EXPECT_EQ(player->color, Colour::RgbToRgba(kColours[1]));
    EXPECT_EQ(engine::RenderSettings::Current().pointLight.get(), player) << "the painter draws the player's light";
    EXPECT_FALSE(controller->isChanging);
    EXPECT_EQ(shared->Get("Bloom").GetFloat("intensity"), 0) << "the volume blends into its own copy";
}

// With three presets, index 2 is the last, so the step wraps to 0. The second press comes one
// frame into the five second blend and must leave the index alone.
TEST_F(LightControllerTest, SpaceFromTheLastPresetGoesToTheFirst) {
    Build(2);
    PressSpace();
    EXPECT_EQ(controller->index, 0);
    EXPECT_TRUE(controller->isChanging);
    PressSpace();
    EXPECT_EQ(controller->index, 0) << "no step while a blend runs";
}

TEST_F(LightControllerTest, ABlendSwitchesTheSkyAndPostProcessingAtOnceAndTheLightsOverFiveSeconds) {
    Build(0);
    PressSpace();
    ASSERT_EQ(controller->index, 1);
    EXPECT_FLOAT_EQ(SkyExposure(), 11);
    EXPECT_FLOAT_EQ(Bloom(), 100);
    // Only one frame of the blend has run, so the sun is still close to preset 0's intensity of 1,
    // while the sky and bloom above already hold preset 1's values.
    EXPECT_LT(sun->intensity, 1.1f);

    // Half of the five seconds puts each value midway between presets 0 and 1: intensity 1 to 2
    // gives 1.5, weight 0 to 0.25 gives 0.125, range 4 to 5 gives 4.5 and green 0 to 1 gives 0.5.
    // The tolerances leave room for the frame PressSpace() already ran.
    world.Step(2.5f);
    EXPECT_NEAR(sun->intensity, 1.5f, 0.05f);
    EXPECT_NEAR(volume->weight, 0.125f, 0.01f);
    EXPECT_NEAR(player->range, 4.5f, 0.05f);
    EXPECT_NEAR(sun->color.g, 0.5f, 0.05f);
    EXPECT_TRUE(controller->isChanging);

    // Now 5.1 s have passed, so the blend has ended and the values must equal the preset's, not
    // merely come near them.
    world.Step(2.6f);
    EXPECT_FALSE(controller->isChanging);
    EXPECT_FLOAT_EQ(sun->intensity, 2);
    EXPECT_FLOAT_EQ(volume->weight, 0.25f);
    EXPECT_FLOAT_EQ(player->intensity, 1);
}

// The frame is graded by the volume's blended values at its blended weight; at weight 0 not at all.
TEST_F(LightControllerTest, TheDrawnGradeFollowsTheBlend) {
    Build(0);
    EXPECT_FALSE(engine::ColorGrade::FromVolumes()) << "preset 0 weighs nothing";
    PressSpace();
    world.Step(2.5f);
    std::optional<engine::ColorGrade> grade = engine::ColorGrade::FromVolumes();
    ASSERT_TRUE(grade);
    // The profile's value is 100 from the first frame of the blend; what grows is the weight, so
    // halfway the drawn bloom is about 12.5.
    EXPECT_NEAR(grade->bloom.intensity, 100 * volume->weight, 0.01f);
    EXPECT_NEAR(grade->vignette.intensity, 100 * volume->weight, 0.01f);
    world.Step(2.6f);
    grade = engine::ColorGrade::FromVolumes();
    ASSERT_TRUE(grade);
    EXPECT_FLOAT_EQ(grade->bloom.intensity, 25);
    // A gain is mixed from its neutral 1, not from 0: preset 1 has a red gain of 100, and a
    // quarter of the way from 1 to 100 is 25.75. Bloom starts at 0, hence the plain 25 above.
    EXPECT_FLOAT_EQ(grade->tone.gain.r, 1 + 0.25f * 99);
}

// A timer of one second fires well before a five second blend can end, so unlike Space it must not
// wait for isChanging to clear.
TEST_F(LightControllerTest, TheTimerStepsOnEvenDuringABlendWhichThenStartsFromTheLiveValues) {
    Build(0, 1);
    world.Step(1.05f);
    EXPECT_EQ(controller->index, 1);
    world.Step(1.f);
    EXPECT_EQ(controller->index, 2);
    EXPECT_TRUE(controller->isChanging);
    EXPECT_FLOAT_EQ(SkyExposure(), 12);
    // After about a fifth of the first blend the sun stands near 1.2. Starting the second blend
    // from preset 1's own intensity of 2 would put it above 1.5.
    EXPECT_LT(sun->intensity, 1.5f) << "the restarted blend begins where the first one stood";
}

}  // namespace
