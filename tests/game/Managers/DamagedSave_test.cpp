// A played save with one of its files damaged, as a failing disk, a bad restore or a hand edit
// leaves it: the island still starts, the damaged file is reported and a copy kept in corrupt/,
// and every value the damage did not touch is written back unchanged by the next autosave.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <algorithm>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "Home/IslandRoster.h"
#include "Home/RefineMachine.h"
#include "Home/WareHouse.h"
#include "Managers/AudioManager.h"
#include "Managers/HomeManager.h"
#include "Managers/SaveKeys.h"
#include "Managers/SaveManager.h"
#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/storage/DataFolderLayout.h"
#include "support/HomeIslandWorld.h"

using engine::BigDecimal;

namespace {

std::string TextOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Keys whose values run on by themselves between two saves (timers, the time of the save, what
// the island's workers move); the others must come back as they were.
const std::vector<std::string> kRunningKeys = {"saveTime", "timeMerchant", "slimeField", "customer", "airport",
                                               "drop",     "tech",         "settle",     "orderEvent", "wareHouse",
                                               "workers",  "machine",      "task",       "empire"};

struct Damage {
    const char* name;
    std::string key;
    std::string text;  // the damaged file
    std::optional<std::string> after;  // what the next save writes for the key, when it is known
    std::vector<std::string> follows = {};  // keys that change with the value the key loads as
};

void PrintTo(const Damage& damage, std::ostream* out) { *out << damage.name; }

class DamagedSave : public ::testing::TestWithParam<Damage> {
protected:
    // The island with the audio manager, which the game keeps across scenes.
    void Open() {
        hometest::OpenIsland(world, [] { engine::GameObject::Create("AudioManager")->AddComponent<AudioManager>(); });
    }

    // A game past the tutorial with values unlike the made ones in every group.
    void Prepare() {
        Open();
        SaveManager::Instance()->guide = GuideMeta{false, GuideMeta::kOver};
        HomeManager* home = HomeManager::Instance();
        home->pence = BigDecimal(4200);
        home->copper = BigDecimal(17);
        home->diamond = 55;
        home->honor = 3;
        home->level = 7;
        home->exp = 40;
        home->weaponTicket = 2;
        AudioManager::Instance()->music = false;
        ASSERT_TRUE(SaveManager::Instance()->SaveData());
        for (const auto& entry : std::filesystem::directory_iterator(GameSaveStore().folder()))
            saved[entry.path().filename().string()] = TextOf(entry.path());
    }

    void Spoil(const std::string& key, const std::string& text) {
        const std::filesystem::path file = GameSaveStore().folder() / key;
        std::filesystem::remove(file);
        std::ofstream(file, std::ios::binary) << text;
    }

    std::vector<std::string> KeptAside(const std::string& key) const {
        std::vector<std::string> texts;
        const std::filesystem::path corrupt = world.dataDir() / engine::data_folder::kCorruptFolder;
        if (!std::filesystem::exists(corrupt)) return texts;
        for (const auto& entry : std::filesystem::directory_iterator(corrupt)) {
            if (entry.path().filename().string().starts_with(key + ".")) texts.push_back(TextOf(entry.path()));
        }
        return texts;
    }

    test::World world;
    std::map<std::string, std::string> saved;
};

// The same prepared save, with the game's data files damaged instead.
class DamagedSaveLayout : public DamagedSave {};

TEST_P(DamagedSave, StartsReportsKeepsTheFileAndSavesEveryOtherValueBack) {
    const auto& damage = GetParam();
    Prepare();
    Spoil(damage.key, damage.text);

    testing::internal::CaptureStderr();
    Open();  // its first autosave runs at once
    ASSERT_TRUE(SaveManager::Instance()->SaveData());
    const std::string reports = testing::internal::GetCapturedStderr();

    EXPECT_NE(reports.find("\"" + damage.key + "\""), std::string::npos) << reports;
    EXPECT_EQ(KeptAside(damage.key), std::vector<std::string>{damage.text});
    const std::filesystem::path folder = GameSaveStore().folder();
    if (damage.after) {
        EXPECT_EQ(TextOf(folder / damage.key), *damage.after);
    }
    for (const auto& [key, text] : saved) {
        const auto among = [&key](const std::vector<std::string>& keys) {
            return std::find(keys.begin(), keys.end(), key) != keys.end();
        };
        if (key == damage.key || among(kRunningKeys) || among(damage.follows)) continue;
        EXPECT_EQ(TextOf(folder / key), text) << key;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedSave,
    ::testing::Values(
        // A guard that does not parse, or holds another type, still guards: its group loads.
        Damage{"PenceCutShort", "pence", R"("42)", R"("0")"},
        Damage{"PenceAsANumber", "pence", "4200", R"("0")"},
        Damage{"SoundCutShort", "sound", "tr", "true"},
        Damage{"SlimeFieldCutShort", "slimeField", R"({"slimes":[{"state":1)", std::nullopt},
        Damage{"DiamondAsText", "diamond", R"("lots")", "0.0"},
        // Out of range: held to what the game can take.
        Damage{"IslandCounterNegative", "circulate", "-5", "0"},
        // On every island after the first the smith house, the offices and the pier stand built.
        Damage{"IslandCounterHuge", "circulate", "2147483647", "999", {"smith", "office", "pier"}},
        Damage{"MachineLevelLowest", "machine", R"([{"stage":1,"level":-2147483648,"speedLv":-2147483648}])",
               std::nullopt},
        Damage{"MachineStockHuge", "machine", R"([{"stage":1,"rawCount":2147483647,"produceCount":2147483647}])",
               std::nullopt},
        Damage{"OfficeLevelLowest", "office", R"([{"speedLv":-2147483648,"cdLv":-2147483648,"stage":1}])",
               std::nullopt},
        Damage{"MachineMemberOfAnotherType", "machine", R"([{"stage":"built","level":3}])", std::nullopt},
        Damage{"PayOfAnotherType", "pay", "[]", std::nullopt},
        // A misspelt member would be dropped by the save.
        Damage{"SmithMemberOfNoField", "smith", R"({"stage":-1,"penceCohlect":"90"})", std::nullopt}),
    [](const ::testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

TEST(DamagedSaveLimits, OutOfRangeValuesLoadHeldToWhatTheGameTakes) {
    test::World world;
    engine::SaveStore& store = GameSaveStore();
    const auto write = [&](const char* key, const char* text) {
        ASSERT_TRUE(store.Save("seed", 0));
        std::ofstream(store.folder() / key, std::ios::binary) << text;
    };
    write("machine", R"([{"rawCount":-3,"produceCount":5000,"level":-2147483648,"speedLv":100000000}])");
    const MachineMeta machine = (*SaveKeys::machine.Load(store))[0];
    EXPECT_EQ(machine.rawCount, 0);
    EXPECT_EQ(machine.produceCount, save_limits::kMostGoods);
    EXPECT_EQ(machine.level, 0);
    EXPECT_EQ(machine.speedLv, save_limits::kMostLevel);

    std::string many = R"({"gainTypes":[)";
    for (int i = 0; i < 30000; ++i) many += i ? ",1" : "1";
    write("wareHouse", (many + "]}").c_str());
    EXPECT_EQ(SaveKeys::wareHouse.Load(store).gainTypes->size(), static_cast<std::size_t>(save_limits::kMostGoods));

    write("workers", R"([{"level":-1,"bagGains":[0,7,-1,4]}])");
    const WorkerMeta avatar = (*SaveKeys::workers.Load(store))[0];
    EXPECT_EQ(avatar.level, 0);
    EXPECT_EQ(*avatar.bagGains, (std::vector<int>{0, 4})) << "goods of kinds the game lacks are dropped";

    write("customer", R"({"goods":2147483647,"goodsMax":-4,"gainType":99})");
    const CustomerMeta customer = SaveKeys::customer.Load(store);
    EXPECT_EQ(customer.goods, save_limits::kMostGoods);
    EXPECT_EQ(customer.goodsMax, 0);
    EXPECT_EQ(customer.gainType, GainsType::Gain1);

    // A file the game itself wrote is neither changed nor kept aside.
    ASSERT_TRUE(SaveKeys::machine.Save(store, SaveArray<MachineMeta>(std::vector<MachineMeta>{{1, 3, 2, 4, 1, 2, 1.5f, ""}})));
    testing::internal::CaptureStderr();
    EXPECT_EQ((*SaveKeys::machine.Load(store))[0].level, 4);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// An island layout cut short builds no stations; the saved island must outlive that start.
TEST_F(DamagedSaveLayout, AnIslandThatFailedToBuildIsNeverSaved) {
    Prepare();
    const std::filesystem::path assets = world.dataDir().parent_path() / (world.dataDir().filename().string() + "-assets");
    std::filesystem::copy(engine::Assets::Root(), assets, std::filesystem::copy_options::recursive);
    const std::string layout = TextOf(assets / "Islands/island1.json");
    std::ofstream(assets / "Islands/island1.json", std::ios::binary) << layout.substr(0, layout.size() / 2);
    engine::Assets::SetRoot(assets);

    testing::internal::CaptureStderr();
    Open();
    world.Step(61.f);  // past the first autosave and the next one
    const bool saved = SaveManager::Instance()->SaveData();
    const std::string reports = testing::internal::GetCapturedStderr();
    engine::Assets::SetRoot({});
    std::filesystem::remove_all(assets);

    EXPECT_FALSE(saved);
    EXPECT_NE(reports.find("island layout"), std::string::npos) << reports;
    for (const auto& [key, text] : this->saved) EXPECT_EQ(TextOf(GameSaveStore().folder() / key), text) << key;
}

}  // namespace
