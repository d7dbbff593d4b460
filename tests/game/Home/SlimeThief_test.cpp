#include <gtest/gtest.h>

#include "Home/Gains.h"
#include "Home/Slime.h"
#include "Home/SlimeThief.h"
#include "Home/Worker.h"
#include "Managers/ObjectPoolManager.h"
#include "Scenes/GainsPrefab.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "support/World.h"

namespace {

using engine::GameObject;
using engine::Vector3;

const engine::Color kSkin(0.4f, 0.2f, 0.6f, 0.8f);

class SlimeThiefTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.Build([&](engine::Scene&) {
            GameObject::Create("Pool")->AddComponent<ObjectPoolManager>();
            GameObject* a = GameObject::Create("Avatar");
            a->transform()->set_position(Vector3(6, 0, 0));
            avatar = a->AddComponent<Worker>();
            avatar->bagNode = GameObject::Create("Bag", a)->transform();
            GameObject* o = GameObject::Create("Thief");
            // The flash takes the second material of the first renderer and the first of the second.
            GameObject::Create("Body", o)->AddComponent<engine::MeshRenderer>()->set_sharedMaterials(
                {engine::Material::Create("Eyes"), Paint(kSkin)});
            GameObject::Create("Hat", o)->AddComponent<engine::MeshRenderer>()->set_sharedMaterial(Paint(kSkin));
            thief = o->AddComponent<SlimeThief>();
        });
        world.StepFrames(1);
    }

    static std::shared_ptr<engine::Material> Paint(engine::Color color) {
        auto material = engine::Material::Create("Skin");
        material->set_color(color);
        return material;
    }

    bool Flashed() const {
        for (const auto& material : thief->materials) {
            if (!material || material->color() != engine::Color(3, 3, 3, kSkin.a)) return false;
        }
        return true;
    }

    test::World world;
    Worker* avatar = nullptr;
    SlimeThief* thief = nullptr;
};

TEST_F(SlimeThiefTest, FlashesOnEveryHitAndFallsHandingBackWhatItStole) {
    Gains* stolen = ObjectPoolManager::Instance()
                        ->GetObj(GainsPrefab::Template(GainsType::Gain2), Vector3::zero())
                        ->GetComponent<Gains>();
    thief->GainGains(stolen);

    EXPECT_FALSE(thief->DoGather(40));
    EXPECT_TRUE(Flashed());
    world.Step(0.12f);
    EXPECT_EQ(thief->materials[1]->color(), kSkin);
    // Unlike a slime, a thief flashes again at once.
    EXPECT_FALSE(thief->DoGather(40));
    EXPECT_TRUE(Flashed());
    EXPECT_FLOAT_EQ(thief->hp, 20);

    const engine::Ref<GameObject> body(thief->gameObject());
    EXPECT_TRUE(thief->DoGather(40));
    ASSERT_EQ(avatar->gainsList.size(), 1u);
    EXPECT_EQ(avatar->gainsList[0].get(), stolen);
    world.StepFrames(1);
    EXPECT_FALSE(body);
}

}  // namespace
