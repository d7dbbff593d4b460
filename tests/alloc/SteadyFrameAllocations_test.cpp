// Steady frames of the home island allocate nothing: callbacks, timers, lists and pools reuse what
// earlier frames made. Only the frames that autosave (the whole save encoded every 60 s of game
// time) may allocate. Its own program: it replaces the global operator new to count.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

#include "Managers/GuideMeta.h"
#include "Managers/SaveKeys.h"
#include "Managers/Storage.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "support/BuiltUpSave.h"
#include "support/SteadyFrames.h"

namespace {

// Fifteen game minutes: the machines fill their stacks and the goods' pool reaches its high-water mark.
constexpr int kSettleFrames = 27000;
// Ten game minutes: nine autosaves, nine ad load retries of each kind, slimes caught.
constexpr int kCountedFrames = 18000;

struct Island {
    std::string name;
    std::function<void()> writeSave;  // before the island opens; none for a new game

    friend void PrintTo(const Island& island, std::ostream* out) { *out << island.name; }
};

class SteadyFrameAllocations : public testing::TestWithParam<Island> {};

TEST_P(SteadyFrameAllocations, AllocateNothingOutsideTheAutosaves) {
    // A folder of its own, so runs side by side do not share a save.
    std::string pattern = (std::filesystem::temp_directory_path() / "isleforge-alloc-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path folder = pattern;
    engine::Application::set_persistentDataPath(folder);
    engine::Random::InitState(21);
    // Past the opening tutorial, which saves nothing while it runs.
    SaveKeys::guide.Save(GameSaveStore(), GuideMeta{false, GuideMeta::kOver});
    if (GetParam().writeSave) GetParam().writeSave();
    bench::SteadyCount steady;
    {
        engine::Engine engine;
        bench::OpenHome(engine, kSettleFrames);
        steady = bench::CountSteadyFrames(engine, folder, kCountedFrames);
    }
    std::filesystem::remove_all(folder);

    EXPECT_GT(steady.saves, 0) << "no autosave seen: the save folder is not where the game saves";
    std::string frames;
    for (int frame : steady.allocatingFrames) frames += " " + std::to_string(frame);
    EXPECT_EQ(steady.quietAllocations, 0) << "frames that allocated without saving:" << frames;
}

INSTANTIATE_TEST_SUITE_P(HomeIsland, SteadyFrameAllocations,
                         testing::Values(Island{"NewGame", {}}, Island{"BuiltUp", bench::WriteBuiltUpSave}),
                         [](const testing::TestParamInfo<Island>& info) { return info.param.name; });

}  // namespace
