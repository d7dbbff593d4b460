// The screen pads on the island floor, walked onto with the joystick: each opens its station's
// screen, which closes with its close button and with the back key, and the avatar walks on.
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Data/CfgTask.h"
#include "Home/IslandRoster.h"
#include "Home/LayerTrigger.h"
#include "Home/RefineMachine.h"
#include "Home/Slime.h"
#include "Managers/HomeManager.h"
#include "Managers/LayerHomeManager.h"
#include "Managers/SaveKeys.h"
#include "Managers/Storage.h"
#include "Scenes/SceneNames.h"
#include "UI/MachineLayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/math/Vector3.h"
#include "engine/input/Input.h"
#include "support/GameSceneTest.h"
#include "support/JoystickPilot.h"
#include "support/UiDriver.h"

namespace {

constexpr int kMachines = 14;
constexpr int kFirstUpgradeTaskType = 52;
// How far from a pad's middle the avatar stands when it touches the pad.
constexpr float kOnPad = 1.6f;
// A step off a pad, into the open lane between two rows of machines.
const engine::Vector3 kOffPad(0, 0, 2.5f);
const std::string kMachineLayer = "HomeScreens/MachineLayer";

class ScreenPadsTest : public gametest::GameSceneTest {
protected:
    // A game past the tutorial with every machine of the island built and the task chain at the
    // first upgrade, from which the first island shows the machines' pads.
    void SetUp() override {
        engine::SaveStore& store = GameSaveStore();
        SaveKeys::guide.Save(store, GuideMeta{false, GuideMeta::kOver});
        const int upgradeTask = CfgTask::Instance().GetIdByType(kFirstUpgradeTaskType);
        ASSERT_NE(upgradeTask, 0);
        SaveKeys::task.Save(store, TaskmentMeta{std::vector<TaskMeta>{{upgradeTask, "1", "0"}}, upgradeTask});
        std::vector<SlimeMeta> slimes(IslandRoster::kSlimes, SlimeMeta{Slime::kAlive, 0, Slime::kFullHp});
        SaveKeys::slimeField.Save(store, SlimeFieldMeta{slimes});
        const std::vector<MachineMeta> built(kMachines, MachineMeta{1, 0, 0, 1, 1, 0, 0, ""});
        SaveKeys::machine.Save(store, SaveArray<MachineMeta>(built));
        Open(SceneNames::home);
        home = HomeManager::Instance();
        pilot.emplace(world, *home->player.get());
        ASSERT_GT(StepUntil([&] { return !home->moveLock; }, 30 * 4), 0) << "the walk in through the gate";
    }

    static bool Shows(const std::string& path) {
        const engine::GameObject* o = test::UiDriver::Find(path);
        return o && o->activeInHierarchy();
    }

    void PressBack() {
        engine::InputEvent key;
        key.type = engine::InputEvent::Type::KeyDown;
        key.key = engine::Key::Escape;
        engine::Input::Feed(key);
        world.StepFrames(1);
        key.type = engine::InputEvent::Type::KeyUp;
        engine::Input::Feed(key);
        world.StepFrames(1);
    }

    LayerHomeManager& router() { return *LayerHomeManager::Instance(); }

    // Walks with the stick toward the pad until a screen opens (on the way, perhaps, on another
    // pad); true when the machine screen shows as the one counted screen.
    bool WalkOntoPad(const LayerTrigger& pad) {
        const engine::Vector3 goal = pad.transform()->position();
        if (pilot->Chase([goal] { return std::optional(goal); }, [&] { return router().layerCount > 0; }, 30 * 30) < 0)
            return false;
        world.Step(0.5f);
        return Shows(kMachineLayer) && router().layerCount == 1;
    }

    HomeManager* home = nullptr;
    std::optional<gametest::JoystickPilot> pilot;
    test::UiDriver ui{world.engine(), [this](int frames) { world.StepFrames(frames); }};
};

TEST_F(ScreenPadsTest, EveryPadOpensItsStationsScreenWhichClosesWithItsButtonAndWithTheBackKey) {
    std::vector<RefineMachine*> machines;
    for (const auto& machine : IslandRoster::Current().refineMachines)
        machines.push_back(dynamic_cast<RefineMachine*>(machine.get()));
    ASSERT_EQ(machines.size(), static_cast<std::size_t>(kMachines));
    const auto padOf = [](const RefineMachine& machine) { return machine.GetComponentInChildren<LayerTrigger>(); };
    for (const RefineMachine* machine : machines)
        ASSERT_NE(padOf(*machine), nullptr) << "a built machine shows its pad";

    // The avatar heads for each pad in turn; a pad crossed on the way opens too, and counts. Each
    // screen closes with its close button; then the avatar steps off the pad and back on, and the
    // screen opens again and closes with the back key.
    std::set<const RefineMachine*> opened;
    int openings = 0;
    for (const RefineMachine* target : machines) {
        SCOPED_TRACE(target->gameObject()->name());
        while (!opened.contains(target)) {
            ASSERT_LT(++openings, 3 * kMachines) << "the walks keep crossing pads";
            ASSERT_TRUE(WalkOntoPad(*padOf(*target)));
            const RefineMachine* shown = router().machineLayer->machine.get();
            ASSERT_NE(shown, nullptr);
            const LayerTrigger& pad = *padOf(*shown);
            EXPECT_LT(engine::Vector3::Distance(pad.transform()->position(), pilot->Position()), kOnPad)
                << "the screen is of the machine whose pad the avatar stands on";
            opened.insert(shown);
            ASSERT_TRUE(ui.Press(kMachineLayer + "/Mask/Panel/btnClose"));
            world.Step(0.6f);
            EXPECT_FALSE(Shows(kMachineLayer));
            EXPECT_EQ(router().layerCount, 0);

            ASSERT_GE(pilot->WalkTo(pad.transform()->position() + kOffPad, 0.3f, 30 * 5), 0);
            EXPECT_EQ(router().layerCount, 0);
            ASSERT_TRUE(WalkOntoPad(pad));
            EXPECT_EQ(router().machineLayer->machine.get(), shown);
            PressBack();
            world.Step(0.6f);
            EXPECT_FALSE(Shows(kMachineLayer));
            EXPECT_EQ(router().layerCount, 0);
        }
    }
    EXPECT_EQ(opened.size(), machines.size());
    // Off the last pad the avatar walks again.
    const engine::Vector3 from = pilot->Position();
    ASSERT_GE(pilot->WalkTo(from + engine::Vector3(0, 0, 3), 0.3f, 30 * 10), 0);
    EXPECT_EQ(router().layerCount, 0);
}

}  // namespace
