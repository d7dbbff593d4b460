/*
 * Puts a stage with two model prefabs in a world and checks which model stands on it. The prefabs
 * and the stage are set while the world is built, since the component shows role 0 in its first
 * frame. Later calls of Init swap the model, and the stage's children tell whether the old one is
 * gone.
 */
#include "Tools/ExhibitStage.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "support/World.h"

namespace {

// The models are empty objects, told apart by name alone. The fixture stores their addresses, so
// they live at file scope and outlast each test.
const engine::Prefab kKnight("Knight", [](engine::GameObject&) {});
const engine::Prefab kArcher("Archer", [](engine::GameObject&) {});

// A stage holding the models of roles 0 and 1.
class ExhibitStageTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.Build([this](engine::Scene&) {
            engine::GameObject* object = engine::GameObject::Create("Exhibit");
            engine::GameObject* podium = engine::GameObject::Create("Stage", object);
            podium->transform()->set_position(engine::Vector3(0, 1, 0));
            podium->transform()->set_rotation(engine::Quaternion::Euler(0, 30, 0));
            exhibit = object->AddComponent<ExhibitStage>();
            exhibit->stage = podium->transform();
            exhibit->bodyPrefabs = {&kKnight, &kArcher};
        });
        world.StepFrames(1);
    }
    // Lists all children of the stage, so a leftover old model would show up as a second name.
    std::vector<std::string> Models() const {
        std::vector<std::string> names;
        engine::GameObject* podium = exhibit->stage->gameObject();
        for (int i = 0; i < podium->childCount(); ++i) names.push_back(podium->GetChild(i)->name());
        return names;
    }

    test::World world;
    ExhibitStage* exhibit = nullptr;
};

TEST_F(ExhibitStageTest, OnStartItShowsRoleZeroOnTheStageTurnedToTheViewer) {
    EXPECT_EQ(Models(), std::vector<std::string>{"Knight(Clone)"});
    ASSERT_TRUE(exhibit->hero);
    EXPECT_EQ(exhibit->hero->parent(), exhibit->stage->gameObject());
    const engine::Quaternion turned = exhibit->hero->transform()->localRotation();
    // The angle is relative to the stage, which is itself turned by 30 degrees, so the model faces
    // 175 in the world.
    EXPECT_LT(engine::Quaternion::Angle(turned, engine::Quaternion::Euler(0, 145, 0)), 0.01f);
}

TEST_F(ExhibitStageTest, InitSwapsTheModelAndUnknownRolesLeaveItAlone) {
    struct Case {
        int roleId;
        const char* shown;
    };
    // The order matters: role 1 brings the Archer, the roles 2 and -1 have no prefab and must
    // leave it standing, and role 0 then brings the Knight back.
    const Case cases[] = {{1, "Archer(Clone)"}, {2, "Archer(Clone)"}, {-1, "Archer(Clone)"}, {0, "Knight(Clone)"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.roleId);
        exhibit->Init(c.roleId);
        world.StepFrames(1);
        EXPECT_EQ(Models(), std::vector<std::string>{c.shown});
        EXPECT_EQ(exhibit->hero->name(), c.shown);
    }
}

}  // namespace
