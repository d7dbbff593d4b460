/*
 * Shows that preferences and saves are read from the current data folder: a new World starts with
 * an empty one, and pointing the path back at the first folder brings its values back.
 */
#include "Managers/Storage.h"

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "support/World.h"

namespace {

TEST(GameStorage, TheStoresFollowTheDataFolder) {
    test::World first;
    GamePreferences().SetInt("LANGUAGE_SELECTED", 1);
    ASSERT_TRUE(GamePreferences().Save());
    GameSaveStore().Save("circulate", 3);

    test::World second;
    EXPECT_FALSE(GamePreferences().HasKey("LANGUAGE_SELECTED")) << "a new folder starts empty";
    EXPECT_FALSE(GameSaveStore().Exists("circulate"));

    engine::Application::set_persistentDataPath(first.dataDir());
    EXPECT_EQ(GamePreferences().GetInt("LANGUAGE_SELECTED"), 1);
    EXPECT_EQ(GameSaveStore().Load<int>("circulate"), 3);
}

}  // namespace
