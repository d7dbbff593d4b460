/*
 * Tests a material's store of properties and keywords, then how a renderer hands out its
 * materials. A Material keeps values under string names, and Instantiate makes an independent copy
 * of them. A MeshRenderer holds a list of shared materials; its material and materials calls put a
 * copy in the slot on first use and return that same copy from then on, until a shared material is
 * assigned again. The renderer tests compare shared_ptr values, so equality there means the same
 * object and not the same contents.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "support/World.h"

using engine::Color;
using engine::Material;
using engine::MeshRenderer;

namespace {

TEST(MaterialTest, PropertiesAreStoredByNameAndUnknownOnesReadAsZero) {
    Material m("Hole", "UI/Hole");
    m.SetFloat("_Radius", 1250);
    m.SetColor("_EmissionColor", Color(3, 3, 3, 0.5f));  // HDR values are kept as given
    m.SetInt("_Stencil", 2);
    m.SetVector("_CubemapPosition", engine::Vector3(0, 1, 2));
    m.set_mainTexture("mask_circle");

    EXPECT_FLOAT_EQ(m.GetFloat("_Radius"), 1250);
    EXPECT_EQ(m.GetColor("_EmissionColor"), Color(3, 3, 3, 0.5f));
    EXPECT_EQ(m.GetInt("_Stencil"), 2);
    EXPECT_FLOAT_EQ(m.GetFloat("_Stencil"), 2);  // ints share the float store
    EXPECT_EQ(m.GetVector("_CubemapPosition"), engine::Vector3(0, 1, 2));
    EXPECT_EQ(m.GetTexture("_MainTex"), "mask_circle");

    // Zero written over 1250 reads the same as a property that was never set, so GetFloat alone
    // cannot tell the two apart.
    m.SetFloat("_Radius", 0);
    EXPECT_FLOAT_EQ(m.GetFloat("_Radius"), 0);
    EXPECT_FALSE(m.HasProperty("_Missing"));
    EXPECT_FLOAT_EQ(m.GetFloat("_Missing"), 0);
    EXPECT_EQ(m.GetColor("_Missing"), Color::clear());
    EXPECT_TRUE(m.GetTexture("_Missing").empty());
}

TEST(MaterialTest, ColorIsTheMainColourProperty) {
    Material m;
    // White is particular to the main colour: a missing colour under another name reads as clear.
    EXPECT_EQ(m.color(), Color::white());
    m.set_color(Color(5, 5, 5, 0.25f));
    EXPECT_EQ(m.GetColor("_Color"), Color(5, 5, 5, 0.25f));
    m.SetColor("_Color", Color::red());
    EXPECT_EQ(m.color(), Color::red());
}

TEST(MaterialTest, KeywordsAreListedOnceAndCanBeDisabled) {
    Material m;
    m.EnableKeyword("_EMISSION");
    m.EnableKeyword("_ALPHABLEND_ON");
    // Enabling is not counted: this second call adds no entry, and the single disable below
    // removes the keyword altogether.
    m.EnableKeyword("_EMISSION");
    EXPECT_EQ(m.shaderKeywords(), (std::vector<std::string>{"_EMISSION", "_ALPHABLEND_ON"}));
    m.DisableKeyword("_EMISSION");
    m.DisableKeyword("_NEVER_ENABLED");
    EXPECT_FALSE(m.IsKeywordEnabled("_EMISSION"));
    EXPECT_TRUE(m.IsKeywordEnabled("_ALPHABLEND_ON"));
}

TEST(MaterialTest, AnInstanceCopiesEverythingAndThenGoesItsOwnWay) {
    auto shared = Material::Create("Slime", "Toon");
    shared->renderQueue = Material::kTransparentQueue;
    shared->SetFloat("_Outline", 0.2f);
    shared->EnableKeyword("_RIM");
    auto copy = shared->Instantiate();
    EXPECT_EQ(copy->name, "Slime (Instance)");
    EXPECT_EQ(copy->shaderName, "Toon");
    EXPECT_EQ(copy->renderQueue, Material::kTransparentQueue);
    EXPECT_FLOAT_EQ(copy->GetFloat("_Outline"), 0.2f);
    EXPECT_TRUE(copy->IsKeywordEnabled("_RIM"));

    copy->SetFloat("_Outline", 1);
    copy->DisableKeyword("_RIM");
    EXPECT_FLOAT_EQ(shared->GetFloat("_Outline"), 0.2f);
    EXPECT_TRUE(shared->IsKeywordEnabled("_RIM"));
}

// Both renderers share body, and first has eyes in a second slot, so a test can see whether a
// change to a copy leaks into the other renderer or the shared originals.
class RendererMaterialsTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.Build([](engine::Scene&) {});
        body = Material::Create("Body");
        eyes = Material::Create("Eyes");
        first = engine::GameObject::Create("first")->AddComponent<MeshRenderer>();
        second = engine::GameObject::Create("second")->AddComponent<MeshRenderer>();
        first->set_sharedMaterials({body, eyes});
        second->set_sharedMaterial(body);
    }

    test::World world;
    std::shared_ptr<Material> body, eyes;
    MeshRenderer* first = nullptr;
    MeshRenderer* second = nullptr;
};

TEST_F(RendererMaterialsTest, ChangingTheOwnCopyLeavesTheSharedMaterialAlone) {
    auto own = first->material();
    ASSERT_NE(own, body);
    own->set_color(Color(3, 3, 3, 1));
    EXPECT_EQ(body->color(), Color::white());
    // The copy belongs to first alone, so second must still point at the material both were given.
    EXPECT_EQ(second->sharedMaterial(), body);
    // The copy now sits in the slot and is handed out again, not copied twice.
    EXPECT_EQ(first->sharedMaterial(), own);
    EXPECT_EQ(first->material(), own);
    EXPECT_EQ(first->material()->color(), Color(3, 3, 3, 1));
}

TEST_F(RendererMaterialsTest, MaterialsCopiesEverySlotOnce) {
    auto copies = first->materials();
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(copies[0]->name, "Body (Instance)");
    EXPECT_EQ(copies[1]->name, "Eyes (Instance)");
    // Vector equality compares the pointers, so a second call that copied again would fail here.
    EXPECT_EQ(first->materials(), copies);
    EXPECT_EQ(first->material(), copies[0]);
    copies[1]->SetFloat("_Blink", 1);
    EXPECT_FALSE(eyes->HasProperty("_Blink"));
}

TEST_F(RendererMaterialsTest, AssigningASharedMaterialDropsTheOwnCopy) {
    // Holding the old copy keeps it alive, so its address cannot be reused and the inequality
    // below proves that a new copy was made.
    auto own = first->material();
    first->set_sharedMaterial(eyes);
    EXPECT_EQ(first->sharedMaterial(), eyes);
    auto again = first->material();
    EXPECT_NE(again, own);
    EXPECT_NE(again, eyes);
    EXPECT_EQ(again->name, "Eyes (Instance)");
}

TEST_F(RendererMaterialsTest, ARendererWithoutMaterialsHandsOutNone) {
    auto* bare = engine::GameObject::Create("bare")->AddComponent<MeshRenderer>();
    EXPECT_EQ(bare->material(), nullptr);
    EXPECT_EQ(bare->sharedMaterial(), nullptr);
    EXPECT_TRUE(bare->materials().empty());
}

}  // namespace
