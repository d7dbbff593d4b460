// The balance model on the shipped data: a new game reaches the last island with no wall.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "ProgressionModel.h"
#include "engine/assets/Assets.h"

namespace {

class Progression : public ::testing::Test {
protected:
    void SetUp() override { engine::Assets::SetRoot(std::filesystem::path(ISLEFORGE_SOURCE_ASSETS)); }
    void TearDown() override { engine::Assets::SetRoot({}); }
};

TEST_F(Progression, ANewGamePlaysThroughEveryIslandWithNoWall) {
    const balance::Playthrough game = balance::PlayNewGame(2024);
    std::printf("%s", game.timeline.c_str());
    EXPECT_TRUE(game.done);
    for (const std::string& failure : game.failures) ADD_FAILURE() << failure;
}

// The same game with other draws of the forge and the bags: the data must not rely on luck.
TEST_F(Progression, OtherDrawsReachTheEndToo) {
    for (unsigned seed : {1u, 7u, 99u}) {
        const balance::Playthrough game = balance::PlayNewGame(seed);
        EXPECT_TRUE(game.done) << "seed " << seed << ":\n" << game.timeline;
    }
}

}  // namespace
