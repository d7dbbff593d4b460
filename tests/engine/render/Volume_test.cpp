/*
 * Checks a volume's profile of named overrides with typed parameters, and that render settings
 * belong to their world. Get finds an override by name or adds it and returns a reference, while
 * TryGet only looks. A volume's own profile starts from the shared one and is then edited apart
 * from it.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/SceneObjects.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Volume.h"
#include "support/World.h"

using engine::Color;
using engine::VolumeProfile;

namespace {

class RenderVolumeTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.Build([](engine::Scene&) {});
        volume = engine::GameObject::Create("Volume")->AddComponent<engine::Volume>();
    }

    test::World world;
    engine::Volume* volume = nullptr;
};

TEST_F(RenderVolumeTest, OverridesHoldTypedParametersAndReadFallbacksOtherwise) {
    engine::VolumeOverride& bloom = volume->profile().Get("Bloom");
    bloom.SetFloat("intensity", 2);
    bloom.SetColor("tint", Color(1, 0.5f, 0, 1));
    bloom.SetBool("highQualityFiltering", true);
    EXPECT_FLOAT_EQ(volume->profile().Get("Bloom").GetFloat("intensity"), 2);
    EXPECT_EQ(bloom.GetColor("tint"), Color(1, 0.5f, 0, 1));
    EXPECT_TRUE(bloom.GetBool("highQualityFiltering"));
    EXPECT_FLOAT_EQ(bloom.GetFloat("tint", -1), -1);  // a colour is not a float
    EXPECT_FLOAT_EQ(bloom.GetFloat("threshold", 0.9f), 0.9f);
    EXPECT_EQ(volume->profile().TryGet("Vignette"), nullptr);
}

TEST_F(RenderVolumeTest, AnOverrideStaysReachableAsMoreAreAdded) {
    engine::VolumeOverride& bloom = volume->profile().Get("Bloom");
    // The reference taken above is held across five additions. If the profile moved its overrides
    // as it grew, the writes below would go through a dangling reference.
    for (const char* name : {"ChannelMixer", "LiftGammaGain", "ShadowsMidtonesHighlights", "Vignette", "SplitToning"})
        volume->profile().Get(name);
    bloom.SetFloat("scatter", 0.7f);
    bloom.active = false;
    EXPECT_FLOAT_EQ(volume->profile().TryGet("Bloom")->GetFloat("scatter"), 0.7f);
    EXPECT_FALSE(volume->profile().TryGet("Bloom")->active);
    // Bloom plus the five added in the loop.
    EXPECT_EQ(volume->profile().overrides().size(), 6u);
}

TEST_F(RenderVolumeTest, TheVolumesOwnProfileIsACopyOfTheSharedOne) {
    auto preset = std::make_shared<VolumeProfile>();
    preset->Get("Vignette").SetFloat("intensity", 0.3f);
    volume->set_sharedProfile(preset);
    VolumeProfile& own = volume->profile();
    EXPECT_FLOAT_EQ(own.Get("Vignette").GetFloat("intensity"), 0.3f);
    own.Get("Vignette").SetFloat("intensity", 0.8f);
    EXPECT_FLOAT_EQ(preset->Get("Vignette").GetFloat("intensity"), 0.3f);
    // Asking again must return the same copy, not a fresh one that would lose the 0.8.
    EXPECT_EQ(&volume->profile(), &own);
}

TEST_F(RenderVolumeTest, RenderSettingsBelongToTheirEngine) {
    engine::RenderSettings::Current().fog = true;
    engine::RenderSettings::Current().skybox = engine::Material::Create("Sky", "Skybox/Cubemap");
    auto* sun = engine::GameObject::Create("Sun")->AddComponent<engine::Light>();
    engine::RenderSettings::Current().sun = sun;
    EXPECT_TRUE(engine::RenderSettings::Current().fog);
    EXPECT_EQ(engine::RenderSettings::Current().sun.get(), sun);
    engine::Destroy(sun->gameObject());
    // The frame lets the destruction go through. The settings then read null by themselves:
    // nothing here resets sun.
    world.StepFrames(1);
    EXPECT_EQ(engine::RenderSettings::Current().sun, nullptr);

    // Creating a second world is enough to switch Current(), even before it is built.
    test::World other;
    EXPECT_FALSE(engine::RenderSettings::Current().fog);
    EXPECT_EQ(engine::RenderSettings::Current().skybox, nullptr);
}

}  // namespace
