// The game's shipped data (assets/Config and assets/Localization) read through the game's own
// table classes and held to the rules the game code relies on: every row reads back as written,
// the islands' stages and machines, the task chain, the forge, the partner base row, the battles
// and the translations of every term the game looks up.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ConfigTablesTest.h"
#include "engine/assets/Assets.h"
#include "engine/json/Json.h"

namespace {

namespace fs = std::filesystem;

// Written in the data itself; every other language is complete once it has a translation file.
constexpr const char* kWrittenLanguages[] = {"en", "zh-CN", "zh-TW"};
// Only the length is used, to check that the suffixed columns of a row come in full sets of
// eleven.
constexpr const char* kLanguageSuffixes[] = {"_zh", "_zhTW", "_en", "_fr", "_de", "_es",
                                             "_pt", "_it",   "_ru", "_ja", "_ko"};

// Machine ids 1-14 in the order an island opens them, and their columns in the machine table.
constexpr int kMachineOrder[] = {1, 3, 4, 5, 2, 6, 7, 8, 9, 10, 11, 12, 13, 14};
// Task types of each machine id: buy, raise the level, raise the speed.
const std::map<int, std::array<int, 3>> kMachineTaskTypes = {
    {1, {49, 52, 50}},   {2, {51, 53, 121}},  {3, {54, 58, 107}},  {4, {55, 59, 118}},  {5, {56, 60, 119}},
    {6, {57, 61, 120}},  {7, {62, 66, 122}},  {8, {63, 67, 123}},  {9, {64, 68, 124}},  {10, {65, 69, 125}},
    {11, {70, 74, 126}}, {12, {71, 75, 127}}, {13, {72, 76, 128}}, {14, {73, 77, 129}},
};

// A task of this type carries the id of the battle stage to clear in its num field.
constexpr int kClearStage = 29;
// The guest value of a reward row that gives a blueprint. It lies outside the traveler numbers,
// which run from 1 to 12.
constexpr int kBlueprintGuest = 100;

// True for task types that would leave a task impossible to complete. Both ranges include their
// ends, and kClearStage, 29, sits just below the first one and has to stay allowed.
bool NeverReported(int type) {
    static const std::set<int> kNever = {1, 2, 16, 17, 20, 25, 26, 27, 28, 105, 113, 132, 133};
    return kNever.count(type) > 0 || (type >= 30 && type <= 48) || (type >= 88 && type <= 103);
}

// The integers of a ";" list, or nothing when an item is not a whole number.
std::optional<std::vector<int>> Ints(const std::string& text) {
    // An empty text yields no item from getline and so ends as nothing, where
    // ConfigText::SplitInts would give a single 0. A separator at the very end adds no item:
    // "1;2;" reads as 1 and 2.
    std::vector<int> items;
    std::stringstream in(text);
    std::string item;
    while (std::getline(in, item, ';')) {
        std::size_t used = 0;
        try {
            items.push_back(std::stoi(item, &used));
        } catch (const std::exception&) {
            // stoi throws both for an item without digits, such as the middle one of "1;;2", and
            // for a number too large for an int.
            return std::nullopt;
        }
        // stoi stops at the first character it cannot use. For "6a" it returns 6 with used at 1 of
        // 2 characters, and that refuses the whole list.
        if (used != item.size()) return std::nullopt;
    }
    if (items.empty()) return std::nullopt;
    return items;
}

// The text "0" stands for an empty list in these columns, not for id 0. An unreadable list comes
// back empty as well, so use Ints where a bad list has to fail the test.
std::vector<int> ListOrEmpty(const std::string& text) {
    if (text == "0") return {};
    return Ints(text).value_or(std::vector<int>{});
}

// A file that cannot be opened leaves the text empty, and text that does not parse gives a default
// Json. Nothing is reported here, so callers check is_object() before they use the result.
engine::Json ReadJsonFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return engine::ParseJson(text.str()).value_or(engine::Json());
}

// Tables are built on first use and then kept, so both ends of a test set the assets root and
// forget what was built. Without that, rows from another suite's fixture tables could be judged
// here as shipped data, or the other way round.
class GameData : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Assets::SetRoot(fs::path(ISLEFORGE_SOURCE_ASSETS));
        AllConfigTables::ResetAll();
    }
    void TearDown() override {
        engine::Assets::SetRoot({});
        AllConfigTables::ResetAll();
    }

    // The JSON of a resource without its table class in between, so a test can compare the two or
    // walk rows whose keys it does not know.
    static engine::Json Raw(std::string_view resource) {
        return engine::ParseJson(engine::Assets::LoadText(resource).value_or("")).value_or(engine::Json());
    }

    // Islands with content: the chapter table holds one row more.
    static int Islands() { return CfgChapter::Instance().RowCount() - 1; }

    // The battle stage ids an island must list.
    static std::vector<int> StageIds(int island) {
        // The first island has three stages and each later one six: island 2 gives 4 to 9, island
        // 3 gives 10 to 15. The ids therefore run on from island to island without gaps.
        if (island == 1) return {1, 2, 3};
        std::vector<int> ids;
        for (int id = 6 * island - 8; id <= 6 * island - 3; ++id) ids.push_back(id);
        return ids;
    }

    // Leaves out the extra chapter row: with three islands of content this is 1 to 15.
    static std::vector<int> AllStages() {
        std::vector<int> all;
        for (int n = 1; n <= Islands(); ++n) {
            for (int id : StageIds(n)) all.push_back(id);
        }
        return all;
    }

    // The machines standing on an island: a first partner level above 0 in the machine table.
    static std::set<int> MachinesOn(int island) {
        std::set<int> stands;
        if (!CfgMachine::Instance().GetData(island)) return stands;
        for (int id = 1; id <= 14; ++id) {
            // GetRequireStar counts islands from 0, while the row ids of the table count from 1.
            if (CfgMachine::Instance().GetRequireStar(island - 1, id, 0) > 0) stands.insert(id);
        }
        return stands;
    }

    // Empty slots hold 0 and are skipped. A set drops repeats, so its size is the number of
    // different machines an island introduces.
    static std::set<int> NewMachines(int island) {
        const ChapterData* row = CfgChapter::Instance().GetData(island);
        std::set<int> news;
        if (!row) return news;
        for (int m : {row->newMac1, row->newMac2, row->newMac3}) {
            if (m > 0) news.insert(m);
        }
        return news;
    }

    static std::vector<const TaskData*> Tasks() {
        std::vector<const TaskData*> rows;
        // Stops at the first id without a row, so a gap would hide the tasks behind it.
        // TaskChainRunsIslandByIslandFromRowOne compares the length with RowCount() to catch that.
        for (int id = 1; const TaskData* row = CfgTask::Instance().GetData(id); ++id) rows.push_back(row);
        return rows;
    }

    // Gives 0 for a type that belongs to no machine, which callers use as false because machine
    // ids start at 1. Type 52 gives machine 1; type 29 gives 0.
    static int MachineOfTask(int type) {
        for (const auto& [machine, types] : kMachineTaskTypes) {
            if (std::find(types.begin(), types.end(), type) != types.end()) return machine;
        }
        return 0;
    }

    // The extra chapter row counts too, because the last island's cap stands there. Rows 1 to
    // Islands() + 1 have to exist, as each one is read without a check.
    static int TopStarCap() {
        int top = 0;
        for (int n = 1; n <= Islands() + 1; ++n) top = std::max(top, CfgChapter::Instance().GetData(n)->starLv);
        return top;
    }
};

// --- every file, read through its table --------------------------------------------------------

// The row a table class finds for a member of its resource.
template <class Table>
auto RowOf(const Table& table, const std::string& key, const engine::Json&) {
    // Serves the tables whose key is the id they are looked up by. The overloads below are not
    // templates, so they win for their own table, where the lookup needs fields of the row
    // instead.
    return table.GetData(std::stoi(key));
}
const BattleData* RowOf(const CfgBattle& table, const std::string&, const engine::Json& member) {
    return table.GetData(member.value("map", 0), member.value("wave", 0), member.value("round", 0));
}
const ClothAttrData* RowOf(const CfgClothAttr& table, const std::string&, const engine::Json& member) {
    return table.GetData(member.value("part", 0), member.value("quality", 0));
}
const EngineAttrData* RowOf(const CfgEngineAttr& table, const std::string&, const engine::Json& member) {
    return table.GetData(member.value("part", 0), member.value("quality", 0));
}
// tagId counts within a type, so neither number finds a row without the other.
const TagData* RowOf(const CfgTag& table, const std::string&, const engine::Json& member) {
    return table.GetData(member.value("type", 0), member.value("tagId", 0));
}

template <class Table>
class GameDataTable : public GameData {};
// A table added to AllConfigTables is tested here without further code, unless its GetData takes
// something other than the row id; then it needs its own RowOf.
TYPED_TEST_SUITE(GameDataTable, AllConfigTables::AsTestTypes);

// A member of a wrong type reads as the field's default and writes back differently, so a row
// that writes back exactly as it stands has every field by name, in declared order and of its
// declared type.
TYPED_TEST(GameDataTable, EveryRowReadsBackAsWrittenInAscendingIdOrder) {
    // The base class depends on the type parameter, so Raw is only found through this->.
    const engine::Json raw = this->Raw(TypeParam::resource);
    ASSERT_TRUE(raw.is_object() && !raw.empty()) << TypeParam::resource;
    const TypeParam& table = TypeParam::Instance();
    // The loop below looks up only rows that the JSON has. Equal counts show that the table holds
    // no others.
    EXPECT_EQ(table.RowCount(), static_cast<int>(raw.size()));
    std::optional<long> previous;
    engine::ForEachMember(raw, [&](const std::string& key, const engine::Json& member) {
        SCOPED_TRACE(std::string(TypeParam::resource) + " row " + key);
        long id = 0;
        // An ASSERT inside the lambda leaves only the lambda, so one bad row does not stop the
        // rows after it from being checked.
        ASSERT_NO_THROW(id = std::stol(key));
        // stol also accepts "01" and "1x". Written back, both become "1" and differ from the key.
        EXPECT_EQ(key, std::to_string(id)) << "a key is the decimal text of the row id";
        if (previous) {
            // The order is by number and not by text, so row 2 comes before row 10.
            EXPECT_LT(*previous, id) << "rows stand in ascending id order";
        }
        previous = id;
        const auto* row = RowOf(table, key, member);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->id, id);
        EXPECT_EQ(engine::Json(*row), member);
    });
}

TEST_F(GameData, TablesHoldTheRowsTheGameReads) {
    // True when the table holds exactly the ids first to last: each one is found, and the row
    // count leaves no room for another. For 0 to 15 the count has to be 16.
    const auto ids = [](auto& table, int first, int last) {
        for (int id = first; id <= last; ++id) {
            if (!table.GetData(id)) return false;
        }
        return table.RowCount() == last - first + 1;
    };
    EXPECT_TRUE(ids(CfgCloth::Instance(), 1, 24));
    EXPECT_TRUE(ids(CfgEngine::Instance(), 1, 24));
    EXPECT_TRUE(ids(CfgWeapon::Instance(), 1, 50));
    EXPECT_TRUE(ids(CfgWeaponLevel::Instance(), 1, 99)) << "a row per level below the last";
    EXPECT_TRUE(ids(CfgPartner::Instance(), 0, 15));
    EXPECT_TRUE(ids(CfgChallenge::Instance(), 1, 50));
    EXPECT_TRUE(ids(CfgDaily::Instance(), 1, 22));
    EXPECT_TRUE(ids(CfgEmpire::Instance(), 1, 35));
    EXPECT_TRUE(ids(CfgOrder::Instance(), 1, 20));
    EXPECT_TRUE(ids(CfgSmith::Instance(), 1, 20));
    EXPECT_TRUE(ids(CfgLevel::Instance(), 1, 100));
    // The upper end comes from the table itself, so this checks that the nodes are numbered from 1
    // without gaps. An empty table would pass, which is why the next line asks for more than 0.
    EXPECT_TRUE(ids(CfgTech::Instance(), 1, CfgTech::Instance().GetTotalCount()));
    EXPECT_GT(CfgTech::Instance().GetTotalCount(), 0);
    EXPECT_NE(CfgHero::Instance().GetData(1), nullptr);
    EXPECT_GE(Islands(), 1);
    EXPECT_TRUE(ids(CfgMachine::Instance(), 1, Islands() + 1));
    for (int level = 1; level <= TopStarCap(); ++level) {
        const StarData* star = CfgStar::Instance().GetData(level);
        ASSERT_NE(star, nullptr) << "star level " << level;
        // The highest level needs a row but may cost nothing, since no chapter allows a level
        // above it.
        if (level < TopStarCap()) {
            EXPECT_GT(star->exp, 0) << "star level " << level;
        }
    }
    for (int part = 1; part <= 6; ++part) {
        for (int quality = 1; quality <= 15; ++quality) {
            EXPECT_NE(CfgClothAttr::Instance().GetData(part, quality), nullptr) << part << " " << quality;
            EXPECT_NE(CfgEngineAttr::Instance().GetData(part, quality), nullptr) << part << " " << quality;
        }
    }
}

TEST_F(GameData, GearLevelsHaveAnEnhanceRowUpToTheirCap) {
    // The highest level cap over all 90 pairs of part and quality, shared by both kinds of gear.
    // If cloth stopped at 50 and engine parts at 60, both level tables would need rows up to 60.
    int top = 0;
    for (int part = 1; part <= 6; ++part) {
        for (int quality = 1; quality <= 15; ++quality) {
            const ClothAttrData* cloth = CfgClothAttr::Instance().GetData(part, quality);
            const EngineAttrData* engine = CfgEngineAttr::Instance().GetData(part, quality);
            ASSERT_TRUE(cloth && engine);
            EXPECT_GE(cloth->levelMax, 1);
            EXPECT_EQ(engine->type, part) << "an engine part raises its own income slot";
            top = std::max({top, cloth->levelMax, engine->levelMax});
        }
    }
    for (int level = 1; level <= top; ++level) {
        EXPECT_NE(CfgClothLevel::Instance().GetData(level), nullptr) << level;
        EXPECT_NE(CfgEngineLevel::Instance().GetData(level), nullptr) << level;
    }
}

TEST_F(GameData, GearKindsComeFourPerPartWithKnownTraits) {
    for (int id = 1; id <= 24; ++id) {
        const ClothData* cloth = CfgCloth::Instance().GetData(id);
        const EngineData* engine = CfgEngine::Instance().GetData(id);
        ASSERT_TRUE(cloth && engine) << id;
        // The integer division puts ids 1 to 4 in part 1, 5 to 8 in part 2 and 21 to 24 in part 6.
        EXPECT_EQ(cloth->part, (id - 1) / 4 + 1) << id;
        EXPECT_EQ(engine->part, (id - 1) / 4 + 1) << id;
        for (int trait : {cloth->crt1, cloth->crt2, cloth->crt3, cloth->crt4, cloth->crt5}) {
            EXPECT_TRUE(trait >= 0 && trait <= 74) << "cloth " << id << " trait " << trait;
        }
        // Engine parts have their own, shorter range of traits: 0 to 20, where cloth goes up to
        // 74.
        for (int trait : {engine->crt1, engine->crt2, engine->crt3, engine->crt4, engine->crt5}) {
            EXPECT_TRUE(trait >= 0 && trait <= 20) << "engine " << id << " trait " << trait;
        }
    }
}

TEST_F(GameData, WeaponsAreInRangeAndTheirLevelsCostSomething) {
    for (int id = 1; id <= 50; ++id) {
        const WeaponData* w = CfgWeapon::Instance().GetData(id);
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->quality >= 1 && w->quality <= 4) << id;
        // tag counts from 1 and type from 0. These are the ranges in which
        // TagRowsStandInTheOrderTheTagFrameReadsThem looks up the tag table.
        EXPECT_TRUE(w->tag >= 1 && w->tag <= 8) << id;
        EXPECT_TRUE(w->type >= 0 && w->type <= 3) << id;
        EXPECT_GE(w->open, 1) << id;
        EXPECT_TRUE(w->atk > 0 && w->range > 0 && w->cd > 0) << id;
    }
    // A row holds the cost of leaving its level, so 99 rows take a weapon to level 100, the
    // highest a challenge row may name.
    for (int level = 1; level <= 99; ++level) EXPECT_GE(CfgWeaponLevel::Instance().GetData(level)->card, 1);
}

// --- islands, stages and machines ---------------------------------------------------------------

TEST_F(GameData, StageIdsFollowTheIslandRule) {
    // The extra row is held to the rule as well: with five islands of content, row 6 has to list
    // stages 28 to 33.
    for (int n = 1; n <= Islands() + 1; ++n) {
        const auto listed = Ints(CfgChapter::Instance().GetData(n)->Battle);
        ASSERT_TRUE(listed) << "island " << n;
        EXPECT_EQ(*listed, StageIds(n)) << "island " << n;
    }
}

TEST_F(GameData, RewardRowsCoverEveryChallengeLevelAndEveryStage) {
    for (int map = 1; map <= 50; ++map) {
        const RewardData* row = CfgReward::Instance().GetData(map);
        ASSERT_NE(row, nullptr) << "monsters read their growth from the map's row; challenges use levels 1-50";
        EXPECT_GT(row->grow, 0) << map;
        const auto bags = Ints(row->equipNum);
        // The null check comes first, so an unreadable list fails the test instead of being
        // dereferenced.
        EXPECT_TRUE(bags && (bags->size() == 1 || bags->size() == 2)) << map;
        EXPECT_TRUE(row->guest == 0 || row->guest == kBlueprintGuest || (row->guest >= 1 && row->guest <= 12)) << map;
    }
    for (int stage : AllStages()) EXPECT_NE(CfgReward::Instance().GetData(stage), nullptr) << stage;
    for (int guest = 1; guest <= 12; ++guest) {
        const int map = CfgReward::Instance().GetIdByGuest(guest);
        // A traveler that no row brings is allowed.
        if (!map) continue;
        // Only later rows are searched, so this relies on GetIdByGuest returning the first row
        // with that traveler.
        for (int other = map + 1; other <= CfgReward::Instance().GetTotalCount(); ++other) {
            EXPECT_NE(CfgReward::Instance().GetData(other)->guest, guest) << "traveler " << guest << " twice";
        }
    }
}

TEST_F(GameData, ChapterTableHoldsOneRowPastTheLastIslandWithRisingStarCaps) {
    EXPECT_EQ(CfgChapter::Instance().RowCount(), Islands() + 1);
    EXPECT_NE(CfgChapter::Instance().GetData(Islands() + 1), nullptr) << "the last island's star cap";
    int cap = 0;
    // Row 1 is not compared. Row 2 has to be above 0, and each later row above the one before it,
    // so equal caps fail too.
    for (int n = 2; n <= Islands() + 1; ++n) {
        const int next = CfgChapter::Instance().GetData(n)->starLv;
        EXPECT_GT(next, cap) << "chapter " << n;
        cap = next;
    }
}

TEST_F(GameData, ChaptersIntroduceKnownPartnersAndWeaponsOnePageEach) {
    for (int n = 1; n <= Islands() + 1; ++n) {
        const ChapterData* row = CfgChapter::Instance().GetData(n);
        const auto partners = ListOrEmpty(row->newPartner);
        const auto weapons = ListOrEmpty(row->newWeapon);
        EXPECT_LE(partners.size(), 5u) << n;
        EXPECT_LE(weapons.size(), 5u) << n;
        // Narrower than the partner ids 2 to 38 that a task may give as a reward.
        for (int p : partners) EXPECT_TRUE(p >= 18 && p <= 26) << "island " << n << " partner " << p;
        for (int w : weapons) EXPECT_NE(CfgWeapon::Instance().GetData(w), nullptr) << "island " << n;
    }
}

TEST_F(GameData, MachinesOpenInOrderAndNewOnesHaveBlueprintStages) {
    for (int n = 1; n <= Islands() + 1; ++n) {
        SCOPED_TRACE("island " + std::to_string(n));
        const std::set<int> stands = MachinesOn(n);
        EXPECT_TRUE(stands.count(1) && stands.count(3)) << "the first juicer and blender stand everywhere";
        // Counts how far kMachineOrder is matched from its start. With machines 1, 3 and 5
        // standing, the walk stops at the missing 4 with a prefix of 2, which differs from the
        // set's size of 3.
        std::size_t prefix = 0;
        while (prefix < std::size(kMachineOrder) && stands.count(kMachineOrder[prefix])) ++prefix;
        EXPECT_EQ(prefix, stands.size()) << "each machine opens after the one before it";
        const MachineData* row = CfgMachine::Instance().GetData(n);
        for (int m : stands) {
            // Step 0 is above 0 already, because MachinesOn selects machines by it. What this adds
            // is the requirement on step 1.
            for (int step = 0; step < 2; ++step) {
                EXPECT_GT(CfgMachine::Instance().GetRequireStar(n - 1, m, step), 0) << "machine " << m;
            }
        }
        ASSERT_NE(row, nullptr);
        // Island 1 has none before it, so with an empty set each machine standing there may count
        // as new.
        const std::set<int> before = n > 1 ? MachinesOn(n - 1) : std::set<int>{};
        for (int m : NewMachines(n)) {
            EXPECT_TRUE(stands.count(m) && !before.count(m)) << "new machine " << m;
        }
        if (n <= Islands()) {
            std::size_t blueprints = 0;
            // Each comparison adds 1 or 0. An island may have more blueprint stages than new
            // machines, but not fewer.
            for (int stage : StageIds(n)) blueprints += CfgReward::Instance().GetData(stage)->guest == kBlueprintGuest;
            EXPECT_GE(blueprints, NewMachines(n).size()) << "one blueprint stage per new machine";
        }
    }
}

// --- the task chain --------------------------------------------------------------------------------

TEST_F(GameData, TaskChainRunsIslandByIslandFromRowOne) {
    const auto tasks = Tasks();
    ASSERT_FALSE(tasks.empty());
    EXPECT_EQ(static_cast<int>(tasks.size()), CfgTask::Instance().RowCount()) << "ids run from 1 without gaps";
    EXPECT_EQ(tasks.front()->map, 1);
    // The island number stays or rises by one from row to row. Together with a start at 1 and an
    // end at Islands(), this means that no island is skipped and that the tasks of each stand
    // together.
    for (std::size_t i = 1; i < tasks.size(); ++i) {
        EXPECT_TRUE(tasks[i]->map == tasks[i - 1]->map || tasks[i]->map == tasks[i - 1]->map + 1)
            << "row " << tasks[i]->id;
    }
    EXPECT_EQ(tasks.back()->map, Islands());
}

TEST_F(GameData, EachIslandAfterTheFirstStartsWithTheTravelTaskOfTheOneBefore) {
    for (int n = 2; n <= Islands(); ++n) {
        // Island 2 starts with type 78 and island 3 with 79. From island 12 on the value would
        // reach 88, which NeverReported refuses.
        const int travel = n + 76;  // island n - 1's travel type: its circulate + 78
        const int id = CfgTask::Instance().GetIdByType(travel);
        ASSERT_GT(id, 0) << "island " << n - 1 << " has no travel task";
        const TaskData* head = CfgTask::Instance().GetData(id);
        EXPECT_EQ(head->map, n);
        EXPECT_EQ(head->num, "1");
        const TaskData* before = CfgTask::Instance().GetData(id - 1);
        ASSERT_NE(before, nullptr);
        EXPECT_EQ(before->map, n - 1) << "the travel task heads island " << n << "'s rows";
        // GetIdByType gives a single row, so only a count over the whole chain shows that the
        // travel task is not repeated elsewhere.
        int count = 0;
        for (const TaskData* t : Tasks()) count += t->type == travel;
        EXPECT_EQ(count, 1);
    }
}

TEST_F(GameData, EveryStageHasAClearStageTaskOnItsIslandInOrder) {
    for (int n = 1; n <= Islands(); ++n) {
        // Keeps the order of the chain, so one comparison covers missing stages, repeated ones and
        // a wrong order. Island 1 has to give 1, 2, 3.
        std::vector<int> cleared;
        for (const TaskData* t : Tasks()) {
            if (t->map == n && t->type == kClearStage) cleared.push_back(std::stoi(t->num));
        }
        EXPECT_EQ(cleared, StageIds(n)) << "island " << n;
    }
}

TEST_F(GameData, TasksUseReportedTypesAndKnownRewards) {
    for (const TaskData* t : Tasks()) {
        SCOPED_TRACE("task " + std::to_string(t->id));
        EXPECT_FALSE(NeverReported(t->type)) << "type " << t->type << " could never be completed";
        EXPECT_TRUE(t->rewardType >= 1 && t->rewardType <= 12);
        // With reward type 7 the reward text is a partner id. For the other types its content is
        // not checked here.
        if (t->rewardType == 7) {
            const int partner = std::stoi(t->reward);
            EXPECT_TRUE(partner >= 2 && partner <= 38);
        }
        double target = 0;
        // Read as a double, so that a fraction or a target beyond the range of an int passes. A
        // text that does not start with a number throws and fails.
        ASSERT_NO_THROW(target = std::stod(t->num));
        EXPECT_GT(target, 0);
        const int machine = MachineOfTask(t->type);
        // A task about a machine can only be done where that machine stands: a task of type 52
        // needs machine 1 on its own island.
        if (machine) {
            EXPECT_TRUE(MachinesOn(t->map).count(machine)) << "machine " << machine;
        }
    }
}

TEST_F(GameData, NewMachinesAreBoughtOnlyAfterABlueprintStage) {
    for (int n = 1; n <= Islands(); ++n) {
        const std::set<int> news = NewMachines(n);
        // Two running counts over the island's tasks in chain order. At each purchase the machines
        // bought so far may not outnumber the blueprint stages passed so far: stage, buy, stage,
        // buy is fine, while stage, buy, buy fails at the second purchase.
        int blueprints = 0;
        int bought = 0;
        for (const TaskData* t : Tasks()) {
            if (t->map != n) continue;
            // The type is tested first because num names a stage only in clear-stage tasks.
            if (t->type == kClearStage && CfgReward::Instance().GetData(std::stoi(t->num))->guest == kBlueprintGuest) {
                ++blueprints;
            }
            const int machine = MachineOfTask(t->type);
            // Entry 0 is the buying type, so raising a machine's level or speed does not count,
            // nor does buying one that is not new here. Testing machine first keeps at() from
            // being asked for 0, which would throw.
            if (machine && news.count(machine) && t->type == kMachineTaskTypes.at(machine)[0]) {
                ++bought;
                EXPECT_LE(bought, blueprints) << "task " << t->id << " buys machine " << machine;
            }
        }
    }
}

TEST_F(GameData, FeatureGatesAreReachedRightAfterTheirFeatureOpens) {
    // Row ids stand for positions in the chain, so the comparisons below say which task comes
    // earlier.
    const auto first = [](int type) { return CfgTask::Instance().GetIdByType(type); };
    const auto mapOf = [](int id) { return CfgTask::Instance().GetData(id)->map; };
    // GetIdByType gives 0 for a type without a task. mapOf reads the row without a check, so a
    // missing gate has to end the test here.
    for (int gate : {6, 19, 21, 50, 109}) ASSERT_GT(first(gate), 0) << "gate type " << gate;
    EXPECT_EQ(mapOf(first(6)), 1) << "the shop opens on the first island";
    EXPECT_EQ(mapOf(first(50)), 1) << "double income opens on the first island";
    EXPECT_EQ(first(109), first(112) + 1) << "the smith house announces the gear button";
    EXPECT_EQ(first(19), first(14) + 1) << "the first trader announces the tech button";
    int stage1 = 0;
    for (const TaskData* t : Tasks()) {
        if (t->type == kClearStage && t->num == "1") stage1 = t->id;
    }
    ASSERT_GT(stage1, 0);
    EXPECT_LT(first(112), stage1) << "the smith house uncovers the first stage";
    // The traveler's task has to be one of the two rows right behind the stage: with the stage at
    // row 12, rows 13 and 14 pass.
    EXPECT_TRUE(first(21) > stage1 && first(21) <= stage1 + 2) << "the first stage's traveler opens partners";
    // the upgrade pads of the first island show from the first type-52 task on
    const int reveal = first(52);
    for (const TaskData* t : Tasks()) {
        // Tasks come in ascending id order, so checking the first machine task of the island
        // covers those after it, and the loop ends there.
        if (t->map == 1 && MachineOfTask(t->type)) {
            EXPECT_GE(t->id, reveal) << "task " << t->id;
            break;
        }
    }
    // the engine feature opens after the first stage of the fourth island (map 17)
    if (Islands() >= 4) {
        // Stages 16 to 21 belong to island 4, so map 17 is the one after its first stage. A change
        // to the numbering in StageIds shows up here.
        EXPECT_EQ(StageIds(4).front(), 16);
    }
}

// --- forge ------------------------------------------------------------------------------------------

TEST_F(GameData, ForgeRoundsCanDrawTheirCardsAtEveryStarLevel) {
    for (int level = 1; level <= TopStarCap(); ++level) {
        // Counts the weapons that are open at this star level by quality. Asking it below for a
        // quality with no open weapon gives 0, so a round that needs one fails.
        std::map<int, int> open;
        for (int id = 1; id <= 50; ++id) {
            const WeaponData* w = CfgWeapon::Instance().GetData(id);
            if (w->open <= level) ++open[w->quality];
        }
        for (int round = 1; round <= 20; ++round) {
            const SmithData* row = CfgSmith::Instance().GetData(round);
            const auto qualities = Ints(row->quality);
            ASSERT_TRUE(qualities && qualities->size() == 3) << "round " << round;
            // Turns the three cards into a demand per quality. Qualities 1;1;2 need two different
            // weapons of quality 1 and one of quality 2, so with the spare one at least three and
            // two have to be open.
            std::map<int, int> cards;
            for (int q : *qualities) ++cards[q];
            for (const auto& [quality, needed] : cards) {
                // a round draws distinct weapons, and one more is needed while the player owns
                // exactly one weapon, which is drawn again
                EXPECT_GE(open[quality], needed + 1)
                    << "round " << round << " at star level " << level << ", quality " << quality;
            }
        }
    }
}

TEST_F(GameData, ForgeWeightsArePositive) {
    for (int round = 1; round <= 20; ++round) {
        // Weights may be fractions, which Ints would refuse, so each item goes through stod. An
        // item without a number throws and fails the test.
        std::stringstream in(CfgSmith::Instance().GetData(round)->rate);
        std::string item;
        int count = 0;
        while (std::getline(in, item, ';')) {
            EXPECT_GT(std::stod(item), 0) << "round " << round;
            ++count;
        }
        // One weight for each of the three qualities that the same row lists.
        EXPECT_EQ(count, 3) << "round " << round;
    }
}

// --- partners -----------------------------------------------------------------------------------------

TEST_F(GameData, PartnerBaseRowKeepsTheEconomyRunning) {
    const PartnerData* base = CfgPartner::Instance().GetData(0);
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(base->wareCapacity, 36) << "the warehouse's capacity is its own 36 plus this minus 36";
    // Sums what research takes off the two intervals, type 10 for boats and type 11 for planes, as
    // if every node were done. That is the shortest interval possible: a tradeCd of 60 with cuts
    // of 20 and 15 would leave 25, and a result of 0 or less fails.
    double boatCut = 0, planeCut = 0;
    for (int id = 1; id <= CfgTech::Instance().GetTotalCount(); ++id) {
        const TechData* node = CfgTech::Instance().GetData(id);
        if (node->type == 10) boatCut += node->num;
        if (node->type == 11) planeCut += node->num;
    }
    // Row 0 is the base row, and rows 1 to 15 are the levels above it.
    for (int level = 0; level <= 15; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        const PartnerData* r = CfgPartner::Instance().GetData(level);
        for (double multiplier :
             {r->rate, r->tradeLeafRate, r->tradeRate, r->customerRate, r->traveler6, r->traveler10}) {
            EXPECT_GT(multiplier, 0);
        }
        EXPECT_GT(r->tradeCd - boatCut, 0) << "boats come at a positive interval after every research";
        EXPECT_GT(r->customerCd - planeCut, 0) << "planes too";
        EXPECT_GT(r->customerRequire, 0);
        for (int hours : {r->traveler2, r->traveler3, r->traveler4, r->traveler5, r->traveler9}) EXPECT_GT(hours, 0);
        EXPECT_GT(r->traveler1, 0);
        // Row 15 is the last one, so it needs no price for a next level.
        if (level < 15) {
            for (int cost : {r->card1, r->leaf1, r->card2, r->leaf2, r->card3, r->leaf3}) EXPECT_GT(cost, 0);
        }
        // The base row may hold 0 in these fields, apart from those already checked above.
        if (level >= 1) {
            // a duty whose value at the next level is 0 stops levelling there
            for (int value :
                 {r->wareCapacity, r->tradeCd, r->tradeRequire, r->customerRequire, r->customerCd, r->customerLeafRate,
                  r->hotTime, r->crazyTime, r->traveler7, r->traveler8, r->traveler11, r->traveler12}) {
                EXPECT_GT(value, 0);
            }
        }
    }
}

// --- battles ----------------------------------------------------------------------------------------

TEST_F(GameData, BattleRoundsPairMonstersWithCounts) {
    // Walks the raw file, so that no round is missed, and looks each one up by map, wave and
    // round, the way the table is read elsewhere.
    const engine::Json raw = Raw(CfgBattle::resource);
    engine::ForEachMember(raw, [](const std::string& key, const engine::Json& member) {
        const BattleData* row =
            CfgBattle::Instance().GetData(member.value("map", 0), member.value("wave", 0), member.value("round", 0));
        ASSERT_NE(row, nullptr) << key;
        const auto ids = Ints(row->monsterId);
        const auto counts = Ints(row->count);
        ASSERT_TRUE(ids && counts) << key;
        // The two lists are read side by side: monsters 3;5 with counts 10;2 mean ten of monster 3
        // and two of monster 5. Lists of different lengths would leave an entry without its
        // partner.
        EXPECT_EQ(ids->size(), counts->size()) << key;
        for (int id : *ids) EXPECT_NE(CfgMonster::Instance().GetData(id), nullptr) << key << " monster " << id;
        for (int count : *counts) EXPECT_GE(count, 1) << key;
    });
}

TEST_F(GameData, EveryStageRunsTenWavesAndEndsWithABoss) {
    for (int map : AllStages()) {
        SCOPED_TRACE("map " + std::to_string(map));
        for (int wave = 1; wave <= 10; ++wave) {
            // GetRoundInWave gives only the number of rounds. Looking up each one from 1 to that
            // number shows that their numbering has no gaps.
            const int rounds = CfgBattle::Instance().GetRoundInWave(map, wave);
            ASSERT_GT(rounds, 0) << "wave " << wave;
            for (int round = 1; round <= rounds; ++round) {
                EXPECT_NE(CfgBattle::Instance().GetData(map, wave, round), nullptr) << wave << "/" << round;
            }
        }
        // The boss may stand in any round of the last wave and among other monsters; one of type 2
        // or higher is enough.
        bool boss = false;
        for (int round = 1; round <= CfgBattle::Instance().GetRoundInWave(map, 10); ++round) {
            const auto ids = Ints(CfgBattle::Instance().GetData(map, 10, round)->monsterId);
            ASSERT_TRUE(ids);
            for (int id : *ids) boss = boss || CfgMonster::Instance().GetType(id) >= 2;
        }
        EXPECT_TRUE(boss) << "only a big monster of wave 10 wins a stage";
        EXPECT_FALSE(CfgBattle::Instance().GetMonsterFiguresInMap(map).empty());
    }
}

TEST_F(GameData, MonstersHaveTheirFiguresAndWhatTheirSkillsSpawn) {
    const engine::Json raw = Raw(CfgMonster::resource);
    std::set<std::string> figures;
    engine::ForEachMember(raw, [&figures](const std::string& key, const engine::Json&) {
        const MonsterData* m = CfgMonster::Instance().GetData(std::stoi(key));
        ASSERT_NE(m, nullptr);
        EXPECT_FALSE(m->figure.empty()) << key;
        // insert reports false when the figure is already in the set, so the second monster with
        // the same figure fails.
        EXPECT_TRUE(figures.insert(m->figure).second) << "figure " << m->figure << " names two monsters";
        EXPECT_TRUE(m->actType >= 1 && m->actType <= 4) << key;
        EXPECT_TRUE(m->interval > 0 && m->atkInterval > 0) << key;
        // Maps a skill to the monster it brings into battle, whose row has to exist. The two sides
        // are different kinds of number: 16 is a monster in the first pair and a skill in the
        // second.
        const std::map<int, int> spawns = {{10, 16}, {16, 19}, {11, 39}};
        if (spawns.count(m->skill)) {
            EXPECT_NE(CfgMonster::Instance().GetData(spawns.at(m->skill)), nullptr) << key;
        }
        // A monster with one of these skills needs its warning flag set; the flag is free for the
        // others.
        if (m->skill == 5 || m->skill == 13 || m->skill == 15 || m->skill == 17 || m->skill == 18) {
            EXPECT_TRUE(m->isWarning) << key << ": its hits land on warned points";
        }
    });
    EXPECT_NE(CfgMonster::Instance().GetData(1), nullptr) << "the Slime challenge's slime";
}

TEST_F(GameData, ChallengeRowsNameMonstersWeaponsAndOutfits) {
    for (int level = 1; level <= 50; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        const ChallengeData* r = CfgChallenge::Instance().GetData(level);
        // deck holds a monster id.
        EXPECT_NE(CfgMonster::Instance().GetData(r->deck), nullptr);
        const auto weapons = Ints(r->weaponIds);
        ASSERT_TRUE(weapons);
        EXPECT_EQ(weapons->size(), 6u);
        for (int w : *weapons) EXPECT_NE(CfgWeapon::Instance().GetData(w), nullptr);
        const auto cards = Ints(r->partnerCard);
        ASSERT_TRUE(cards && cards->size() == 2);
        // A pair of positive numbers with the smaller one first: 2;5 and 3;3 pass, 0;4 and 5;2
        // fail.
        EXPECT_TRUE(0 < (*cards)[0] && (*cards)[0] <= (*cards)[1]);
        // Cloth ids 1 to 4 are the four kinds of part 1, by the rule of four kinds per part.
        EXPECT_TRUE(r->clothId >= 1 && r->clothId <= 4 && r->clothQuality >= 1 && r->clothQuality <= 15);
        EXPECT_GE(r->clothLevel, 1);
        EXPECT_TRUE(r->weaponLevel >= 1 && r->weaponLevel <= 100);
        EXPECT_TRUE(r->slime > 0 && r->bossHp > 0 && r->exp > 0);
    }
}

// --- the other tables ----------------------------------------------------------------------------------

TEST_F(GameData, TagRowsStandInTheOrderTheTagFrameReadsThem) {
    // Elements count from 0 and take rows 1 to 4, while weapon tags count from 1 and take rows 5
    // to 12. Element 3 is row 4, and tag 1 follows as row 5.
    for (int element = 0; element < 4; ++element) EXPECT_EQ(CfgTag::Instance().GetData(0, element)->id, element + 1);
    for (int tag = 1; tag <= 8; ++tag) EXPECT_EQ(CfgTag::Instance().GetData(1, tag)->id, tag + 4);
}

TEST_F(GameData, TechNodesRaiseKnownValuesInStarOrder) {
    int star = 0;
    for (int id = 1; id <= CfgTech::Instance().GetTotalCount(); ++id) {
        const TechData* node = CfgTech::Instance().GetData(id);
        EXPECT_TRUE(node->type >= 1 && node->type <= 30) << id;
        EXPECT_TRUE(node->leaf > 0 && node->time > 0 && node->num > 0) << id;
        // Neighbouring nodes may ask for the same star level, but a node may not ask for less than
        // the one before it.
        EXPECT_GE(node->star, star) << id;
        star = node->star;
    }
}

TEST_F(GameData, PassEventAndLevelRowsAreInRange) {
    int exp = 0;
    for (int level = 1; level <= 20; ++level) {
        const OrderData* r = CfgOrder::Instance().GetData(level);
        // The values have to rise from level to level, starting above 0. The level table further
        // down only needs each of its values to be positive.
        EXPECT_GT(r->exp, exp) << level;
        exp = r->exp;
        EXPECT_TRUE(r->rewardType >= 1 && r->rewardType <= 13 && r->num > 0) << level;
    }
    for (int level = 1; level <= 35; ++level) {
        const EmpireData* r = CfgEmpire::Instance().GetData(level);
        // The range of reward types differs by table: up to 15 here, 13 in the order rows above
        // and 12 for tasks.
        EXPECT_TRUE(r->rewardType1 >= 1 && r->rewardType1 <= 15 && r->num1 > 0) << level;
        EXPECT_TRUE(r->rewardType2 >= 1 && r->rewardType2 <= 15 && r->num2 > 0) << level;
    }
    for (int id = 1; id <= 22; ++id) {
        const DailyData* r = CfgDaily::Instance().GetData(id);
        EXPECT_TRUE(r->num > 0 && r->reward > 0 && r->count > 0) << id;
    }
    for (int level = 1; level <= 100; ++level) {
        const LevelData* r = CfgLevel::Instance().GetData(level);
        EXPECT_GT(r->exp, 0) << level;
        const auto bags = Ints(r->shortEquipNum);
        EXPECT_TRUE(bags && (bags->size() == 1 || bags->size() == 2)) << level;
    }
}

TEST_F(GameData, DialogsTheGameOpensExist) {
    // Dialogs 13 and 14 are not in the list, so the test passes whether they exist or not.
    for (int id : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 15, 16}) {
        const DialogData* row = CfgDialog::Instance().GetData(id);
        ASSERT_NE(row, nullptr) << "dialog " << id;
        EXPECT_TRUE(row->figure == 0 || row->figure >= 100) << id;
        EXPECT_GE(row->emoji, 1) << id;
    }
    for (int id : {7, 15}) {
        // Only the English text is searched for the placeholder.
        EXPECT_NE(CfgDialog::Instance().GetData(id)->desc_en.find("{0}"), std::string::npos)
            << "dialog " << id << " names an island";
    }
}

// --- languages -----------------------------------------------------------------------------------------

// Every language column the game can select holds a text.
TEST_F(GameData, EveryLanguageColumnIsFilled) {
    const auto check = [](std::string_view resource, auto& table) {
        const engine::Json raw = Raw(resource);
        engine::ForEachMember(raw, [&](const std::string& key, const engine::Json&) {
            // Turning the row back into JSON gives its fields by name, so a text field added to
            // one of these tables is checked without being named here.
            const engine::Json row = *table.GetData(std::stoi(key));
            int columns = 0;
            for (const auto& [name, value] : row.items()) {
                // the per-language columns are the fields named with a language suffix
                if (name.find('_') == std::string::npos) continue;
                ++columns;
                EXPECT_TRUE(value.is_string() && value != engine::Json(""))
                    << resource << " row " << key << " " << name;
            }
            // Each text comes in eleven languages: a row with two texts has 22 such columns, and
            // one forgotten language leaves 21 and a remainder of 10.
            EXPECT_EQ(columns % std::size(kLanguageSuffixes), 0u) << resource;
        });
    };
    check(CfgWeapon::resource, CfgWeapon::Instance());
    check(CfgCloth::resource, CfgCloth::Instance());
    check(CfgEngine::resource, CfgEngine::Instance());
    check(CfgDialog::resource, CfgDialog::Instance());
}

// Adds the translation file and the list of used terms to the shipped tables. The tables stay in
// play because NeededTerms() derives some names from them.
class GameDataTerms : public GameData {
protected:
    void SetUp() override {
        // An override replaces the base set-up, so it has to be called here; NeededTerms() depends
        // on the assets root it sets.
        GameData::SetUp();
        const fs::path data = fs::path(ISLEFORGE_SOURCE_ASSETS).parent_path() / "tools" / "gamedata";
        translations_ = ReadJsonFile(fs::path(ISLEFORGE_SOURCE_ASSETS) / "Localization" / "terms.json");
        used_ = ReadJsonFile(data / "terms_used.json");
        // A failed ASSERT in SetUp keeps the test body from running, so the tests can read both
        // files without checking them again.
        ASSERT_TRUE(translations_.is_object());
        ASSERT_TRUE(used_.is_object() && !used_.empty());
        complete_.assign(std::begin(kWrittenLanguages), std::end(kWrittenLanguages));
        if (fs::is_directory(data / "translations")) {
            for (const auto& file : fs::directory_iterator(data / "translations")) {
                // The file name is the language code: fr.json makes French count as complete.
                // Without the folder only the written languages are checked.
                if (file.path().extension() == ".json") complete_.push_back(file.path().stem().string());
            }
        }
    }

    // The terms the data itself makes the game look up, beside the list of terms.
    std::map<std::string, std::string> NeededTerms() const {
        std::map<std::string, std::string> needed;
        // The list goes in first. emplace below does not replace an entry, so a term found in both
        // keeps the list's note on where it is used.
        for (const auto& [name, where] : used_.items()) needed[name] = where.get<std::string>();
        // Several levels may share a title; emplace ignores the repeats.
        for (int level = 1; const LevelData* row = CfgLevel::Instance().GetData(level); ++level) {
            needed.emplace("AdvTitle" + std::to_string(row->title), "adventure level title");
        }
        for (int n = 1; n <= Islands() + 1; ++n) needed.emplace("IslandName" + std::to_string(n), "island name");
        for (int n = 1; n <= 4; ++n) needed.emplace("ChallengeName" + std::to_string(n), "challenge name");
        // The number in the name is one above the partner id, so partners 2 to 38 need
        // PartnerName3 to PartnerName39.
        for (int id = 2; id <= 38; ++id) needed.emplace("PartnerName" + std::to_string(id + 1), "partner name");
        for (int n = 1; n <= 4; ++n) needed.emplace("Machine" + std::to_string(n), "machine group");
        for (int n = 1; n <= 8; ++n) needed.emplace("WeaponType" + std::to_string(n), "weapon tag");
        for (int n = 1; n <= 4; ++n) needed.emplace("Element" + std::to_string(n), "weapon element");
        for (int n = 1; n <= 6; ++n) needed.emplace("Quality" + std::to_string(n), "gear quality tier");
        for (int n = 1; n <= 3; ++n) needed.emplace("Rarity" + std::to_string(n), "partner rarity");
        return needed;
    }

    engine::Json translations_;
    engine::Json used_;
    std::vector<std::string> complete_;
};

TEST_F(GameDataTerms, EveryTermTheGameUsesIsTranslatedInEveryCompleteLanguage) {
    // Matches a placeholder, which is one digit or the letter t in braces, or a tag in angle
    // brackets.
    const std::regex mark(R"(\{[0-9t]\}|<[^<>]+>)");
    // A multiset ignores the order but keeps the number of each mark. A translation may put {1}
    // before {0}, but it may not drop one or use it twice.
    const auto marks = [&mark](const std::string& text) {
        std::multiset<std::string> found;
        for (auto it = std::sregex_iterator(text.begin(), text.end(), mark); it != std::sregex_iterator(); ++it) {
            found.insert(it->str());
        }
        return found;
    };
    const engine::Json& table = translations_["terms"];
    for (const auto& [name, where] : NeededTerms()) {
        SCOPED_TRACE(name + " (" + where + ")");
        // The first missing term ends the test, while missing or uneven translations of the terms
        // before it are all reported.
        ASSERT_TRUE(table.contains(name)) << "missing";
        const engine::Json& texts = table[name];
        const std::string english = texts.value("en", "");
        for (const std::string& code : complete_) {
            const std::string text = texts.value(code, "");
            EXPECT_FALSE(text.empty()) << code;
            EXPECT_EQ(marks(text), marks(english)) << code << " needs the placeholders and tags of English";
        }
    }
}

TEST_F(GameDataTerms, TheTableListsElevenLanguagesAndKeepsLoadingInEach) {
    const engine::Json& languages = translations_["languages"];
    ASSERT_EQ(languages.size(), 11u) << "the settings screen steps through eleven languages";
    const engine::Json& loading = translations_["terms"]["Loading"];
    // Loading has to exist in each listed language, not only in the complete ones.
    for (const engine::Json& language : languages) {
        EXPECT_FALSE(loading.value(language.value("code", ""), "").empty()) << language.dump();
    }
    // The count above comes from the raw file. Parsing it with the game's own class shows that no
    // language is lost on the way in.
    const std::optional<engine::Localization> parsed =
        engine::Localization::Parse(engine::Assets::LoadText("Localization/terms.json").value_or(""));
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->Languages().size(), 11u);
}

}  // namespace
