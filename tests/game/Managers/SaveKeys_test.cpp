/*
 * Runs the same checks over each key in the SaveKeys::all tuple: its name must be a plain, unique
 * file name, and its made value must survive a save and a load. A separate test covers keys that
 * were never saved.
 */
#include "Managers/SaveKeys.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>

#include "engine/storage/SaveStore.h"
#include "support/World.h"

namespace {

template <class Fn>
void ForEachKey(Fn&& fn) {
    // The comma fold calls fn once per key, in tuple order. Each key may have its own value type,
    // so fn has to be a generic lambda.
    std::apply([&](const auto&... key) { (fn(key), ...); }, SaveKeys::all);
}

TEST(SaveKeys, EveryKeyIsAPlainFileNameOfItsOwn) {
    std::set<std::string> names;
    ForEachKey([&](const auto& key) {
        EXPECT_TRUE(engine::SaveStore::IsPlainKey(key.name())) << key.name();
        // insert reports false for a name already in the set; two such keys would share one file.
        EXPECT_TRUE(names.insert(std::string(key.name())).second) << key.name() << " is listed twice";
    });
}

TEST(SaveKeys, EveryKeyReadsBackTheMadeValueItWrites) {
    test::World world;
    engine::SaveStore store(world.dataDir());
    auto batch = store.Begin();
    ForEachKey([&](const auto& key) {
        using T = typename std::decay_t<decltype(key)>::Type;
        // The keys share one batch, so reading waits for the commit and needs a second pass.
        EXPECT_TRUE(key.Save(batch, T{})) << key.name();
    });
    ASSERT_TRUE(batch.Commit());
    ForEachKey([&](const auto& key) {
        using T = typename std::decay_t<decltype(key)>::Type;
        EXPECT_TRUE(key.Exists(store)) << key.name();
        // An unset array is written as null, which reads as "nothing to load".
        const bool writesNull = store.LoadJson(key.name())->is_null();
        T loaded{};
        EXPECT_EQ(key.LoadInto(store, loaded), !writesNull) << key.name();
        EXPECT_TRUE(key.Load(store) == T{}) << key.name();
    });
}

TEST(SaveKeys, AMissingKeyLeavesTheFieldAsItWas) {
    test::World world;
    engine::SaveStore store(world.dataDir());
    bool music = true;
    EXPECT_FALSE(SaveKeys::music.LoadInto(store, music));
    EXPECT_TRUE(music);
    SmithMeta smith;
    smith.round = 4;
    EXPECT_FALSE(SaveKeys::smith.LoadInto(store, smith));
    EXPECT_EQ(smith.round, 4);
    EXPECT_EQ(SaveKeys::circulate.Load(store), 0) << "direct readers of a missing key get 0";
}

}  // namespace
