// Ten game minutes of a new game, played twice headless with the same seed through the real
// scenes, end in the same save folder and the same scene, byte for byte: whatever the game
// computes depends on the seed, the clock and the input only.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

#include "Home/IslandRoster.h"
#include "Home/RefineMachine.h"
#include "Home/Slime.h"
#include "Managers/HomeManager.h"
#include "Scenes/GameScenes.h"
#include "Scenes/SceneNames.h"
#include "Tools/Hash.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/JoystickPilot.h"
#include "support/World.h"

namespace {

namespace fs = std::filesystem;
using engine::Vector3;

constexpr int kFramesPerSecond = 30;
constexpr int kRunFrames = 10 * 60 * kFramesPerSecond;
constexpr unsigned kSeed = 2024;

// Exact text of a float: its bits, not a rounding of them.
std::string Exact(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%a", static_cast<double>(value));
    return text;
}

std::string Exact(const Vector3& v) { return Exact(v.x) + "," + Exact(v.y) + "," + Exact(v.z); }

// One line per object, depth first: its path, active flag, local pose, and each component's
// type and switch, with what the player reads off texts and fills.
void DumpObject(const engine::GameObject& object, const std::string& parent, std::ostringstream& out) {
    const std::string path = parent + "/" + object.name();
    const engine::Transform* t = object.transform();
    const engine::Quaternion r = t->localRotation();
    out << path << (object.activeSelf() ? " on " : " off ") << Exact(t->localPosition()) << " " << Exact(r.x) << ","
        << Exact(r.y) << "," << Exact(r.z) << "," << Exact(r.w) << " " << Exact(t->localScale());
    for (const auto& component : object.components()) {
        out << " " << typeid(*component).name() << (component->IsEnabledSelf() ? "+" : "-");
        if (const auto* text = dynamic_cast<const engine::Text*>(component.get())) out << "'" << text->text() << "'";
        if (const auto* image = dynamic_cast<const engine::Image*>(component.get())) out << Exact(image->fillAmount());
    }
    out << "\n";
    for (int i = 0; i < object.childCount(); ++i) DumpObject(*object.GetChild(i), path, out);
}

std::string DumpScene(const engine::Scene& scene) {
    std::ostringstream out;
    for (const engine::GameObject* root : scene.GetRootGameObjects()) DumpObject(*root, scene.name(), out);
    return out.str();
}

// Every file of the folder by its relative path, in path order, with its bytes.
std::string DumpFolder(const fs::path& folder) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) files.push_back(fs::relative(entry.path(), folder));
    }
    std::sort(files.begin(), files.end());
    std::ostringstream out;
    for (const fs::path& file : files) {
        std::ifstream in(folder / file, std::ios::binary);
        out << "== " << file.string() << "\n" << std::string(std::istreambuf_iterator<char>(in), {}) << "\n";
    }
    return out.str();
}

struct PlayedRun {
    std::string save;
    std::string scene;
    std::string saveHash;
    std::string sceneHash;
    std::string finalScene;
    int products = 0;  // made by the island's machines
};

// A new game from the first scene: once the island is up the avatar keeps harvesting the nearest
// slime and carrying its bag to the first machine, as a player does through the tutorial; at the
// end the game goes to the background, which saves it.
PlayedRun PlayTenMinutes(unsigned seed) {
    test::World world(seed);
    engine::SceneManager& scenes = world.engine().scenes();
    RegisterGameScenes(scenes);
    scenes.BuildNow(kFirstSceneName);
    const int start = engine::Time::frameCount();
    const auto played = [start] { return engine::Time::frameCount() - start; };
    while (played() < kRunFrames && !(scenes.activeScene().name() == SceneNames::home && HomeManager::Instance()))
        world.StepFrames(1);
    HomeManager* home = HomeManager::Instance();
    if (home && home->player) {
        gametest::JoystickPilot pilot(world, *home->player);
        const auto nearestSlime = [&]() -> std::optional<Vector3> {
            std::optional<Vector3> nearest;
            for (const auto& slime : IslandRoster::Current().slimes) {
                if (!slime || slime->state != Slime::kAlive) continue;
                const Vector3 at = slime->transform()->position();
                if (!nearest || Vector3::Distance(at, pilot.Position()) < Vector3::Distance(*nearest, pilot.Position()))
                    nearest = at;
            }
            return nearest;
        };
        const auto firstMachineInput = [&]() -> std::optional<Vector3> {
            for (const auto& ref : IslandRoster::Current().refineMachines) {
                const auto* machine = dynamic_cast<const RefineMachine*>(ref.get());
                if (machine && machine->stage > 0 && machine->triggerIn()) return machine->triggerIn()->transform()->position();
            }
            return std::nullopt;
        };
        constexpr int kLeg = 20 * kFramesPerSecond;
        while (played() < kRunFrames - 2 * kLeg) {
            pilot.Chase(nearestSlime, [] { return false; }, kLeg);
            if (const std::optional<Vector3> machine = firstMachineInput()) pilot.WalkTo(*machine, 0.3f, kLeg);
        }
    }
    world.StepFrames(std::max(0, kRunFrames - played()));
    engine::Application::Pause(true);
    world.StepFrames(1);

    PlayedRun run;
    run.save = DumpFolder(world.dataDir());
    run.scene = DumpScene(scenes.activeScene()) + DumpScene(scenes.keptScene());
    run.saveHash = Hash::MD5Hash(run.save);
    run.sceneHash = Hash::MD5Hash(run.scene);
    run.finalScene = scenes.activeScene().name();
    for (const auto& ref : IslandRoster::Current().refineMachines) {
        if (const auto* machine = dynamic_cast<const RefineMachine*>(ref.get())) run.products += machine->producedCount;
    }
    engine::Application::Pause(false);
    return run;
}

// The first line where two dumps part, to say where a difference starts.
std::string FirstDifference(const std::string& a, const std::string& b) {
    std::istringstream left(a), right(b);
    std::string l, r;
    for (int line = 1;; ++line) {
        const bool moreLeft = static_cast<bool>(std::getline(left, l));
        const bool moreRight = static_cast<bool>(std::getline(right, r));
        if (!moreLeft && !moreRight) return "none";
        if (l != r || moreLeft != moreRight)
            return "line " + std::to_string(line) + ":\n  first:  " + l + "\n  second: " + r;
    }
}

TEST(Determinism, TwoSeededRunsOfTenGameMinutesEndInTheSameSaveAndScene) {
    const PlayedRun first = PlayTenMinutes(kSeed);
    const PlayedRun second = PlayTenMinutes(kSeed);
    ASSERT_EQ(first.finalScene, SceneNames::home);
    ASSERT_GT(first.products, 0) << "the avatar never fed a machine";
    ASSERT_NE(first.save.find("== "), std::string::npos) << "the run saved nothing";
    EXPECT_EQ(first.saveHash, second.saveHash) << FirstDifference(first.save, second.save);
    EXPECT_EQ(first.sceneHash, second.sceneHash) << FirstDifference(first.scene, second.scene);
}

}  // namespace
