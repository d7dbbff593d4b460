/*
 * These tests cover what all config tables share, using a few of them as samples. A table is built
 * on its first read, either by parsing its JSON resource or from a binary form kept for exactly
 * that text, and then stays in memory until ResetForTests(). Most tests therefore set up the
 * resource, reset the table, read it and compare both the rows and what was written to stderr. The
 * last tests leave the fixtures and go through the game's own tables.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "ConfigTablesTest.h"
#include "Data/ConfigTableRows.h"
#include "engine/assets/Assets.h"
#include "engine/json/CookedJson.h"
#include "engine/json/Json.h"

namespace {

using ConfigTable_ = ConfigTablesTest;

TEST_F(ConfigTable_, BuildsOnTheFirstReadAndNeverReadsAgain) {
    const CfgStar& first = CfgStar::Instance();
    ASSERT_EQ(first.GetTotalCount(), 3);

    // The new root has no such resource, so a second read would lose the rows and write a
    // complaint; both are checked.
    engine::Assets::SetRoot(FixtureRoot() / "nowhere");
    testing::internal::CaptureStderr();
    EXPECT_EQ(&CfgStar::Instance(), &first);
    EXPECT_EQ(CfgStar::Instance().GetTotalCount(), 3);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    // Only the test hook makes the next read build it again, here from an empty folder.
    CfgStar::ResetForTests();
    testing::internal::CaptureStderr();
    EXPECT_EQ(CfgStar::Instance().GetTotalCount(), 0);
    // The empty folder does cause a complaint here; it is captured only to keep it out of the
    // test's output.
    testing::internal::GetCapturedStderr();
}

TEST_F(ConfigTable_, FindsARowByTheDecimalTextOfItsKey) {
    struct Case {
        int key;
        int card;  // 0: no row
    };
    // Key -1 has a row in this table, so a negative key is a key like others and not a mark for
    // "none".
    const Case cases[] = {{1, 2}, {-1, 9}, {0, 0}, {2, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const WeaponLevelData* row = CfgWeaponLevel::Instance().GetData(c.key);
        if (c.card == 0) {
            EXPECT_EQ(row, nullptr);
        } else {
            ASSERT_NE(row, nullptr);
            EXPECT_EQ(row->card, c.card);
            EXPECT_EQ(row->id, c.key);
        }
    }
    EXPECT_EQ(CfgStar::Instance().GetData(-1), nullptr);
    EXPECT_EQ(CfgStar::Instance().GetData(0), nullptr);
}

// A bad field costs only itself: the row stays in the table, and its id is still read.
TEST_F(ConfigTable_, AFieldMissingOrOfAnotherTypeReadsItsDefault) {
    struct Case {
        int id;
        int hpInit;
        double atkInit;
        bool isWarning;
        std::string figure;
        int range;
        int skill;
    };
    const Case cases[] = {
        {1, 10, 1.5, true, "slime", 6, 4},  // every field given
        {3, 0, 0.0, false, "", 0, 0},       // only the id
        {4, 0, 0.0, false, "", 0, 0},       // texts for numbers, 1 for a bool, 7 for a text, 2.5 for an int, null
        {5, 3, 0.0, false, "", 0, 0},       // 3.0 for an int is still 3
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const MonsterData* row = CfgMonster::Instance().GetData(c.id);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->id, c.id);
        EXPECT_EQ(row->hpInit, c.hpInit);
        EXPECT_EQ(row->atkInit, c.atkInit);
        EXPECT_EQ(row->isWarning, c.isWarning);
        EXPECT_EQ(row->figure, c.figure);
        EXPECT_EQ(row->range, c.range);
        EXPECT_EQ(row->skill, c.skill);
    }
}

TEST_F(ConfigTable_, ScansMeetRowsInResourceOrderNotKeyOrder) {
    // Each fixture holds a matching row "10" written before a matching row "2" (or "4", "3").
    struct Case {
        const char* lookup;
        std::function<int()> firstMatch;
        int id;
    };
    // Turns a missing row into id 0, so a failed scan shows as a wrong number instead of a null
    // access.
    const auto idOf = [](const auto* row) { return row ? row->id : 0; };
    const Case cases[] = {
        {"CfgTask::GetIdByType", [] { return CfgTask::Instance().GetIdByType(12); }, 10},
        {"CfgReward::GetIdByGuest", [] { return CfgReward::Instance().GetIdByGuest(4); }, 10},
        {"CfgBattle::GetData", [&] { return idOf(CfgBattle::Instance().GetData(2, 1, 1)); }, 10},
        {"CfgClothAttr::GetData", [&] { return idOf(CfgClothAttr::Instance().GetData(1, 2)); }, 10},
        {"CfgEngineAttr::GetData", [&] { return idOf(CfgEngineAttr::Instance().GetData(1, 2)); }, 10},
        {"CfgTag::GetData", [&] { return idOf(CfgTag::Instance().GetData(1, 2)); }, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lookup);
        EXPECT_EQ(c.firstMatch(), c.id);
    }
}

// Both columns have to match: type 2 with tag 2 finds row 4, while type 2 with tag 1 finds
// nothing.
TEST_F(ConfigTable_, ScansWithoutAMatchGiveNothing) {
    EXPECT_EQ(CfgTag::Instance().GetData(2, 1), nullptr);
    EXPECT_EQ(CfgTag::Instance().GetData(2, 2)->id, 4);
    EXPECT_EQ(CfgClothAttr::Instance().GetData(2, 2), nullptr);
    EXPECT_EQ(CfgEngineAttr::Instance().GetData(2, 1)->num, 30);
    EXPECT_EQ(CfgTask::Instance().GetIdByType(99), 0);
    EXPECT_EQ(CfgReward::Instance().GetIdByGuest(9), 0);
}

TEST_F(ConfigTable_, CountsItsRows) {
    EXPECT_EQ(CfgReward::Instance().GetTotalCount(), 4);
    EXPECT_EQ(CfgStar::Instance().GetTotalCount(), 3);
    EXPECT_EQ(CfgTech::Instance().GetTotalCount(), 2);
    EXPECT_EQ(CfgWeapon::Instance().GetTotalCount(), 5);
}

TEST_F(ConfigTable_, AResourceThatIsMissingOrNotAnObjectGivesAnEmptyTableAndSaysSo) {
    struct Case {
        const char* name;
        const char* file;  // nullptr: no file
        const char* text;
    };
    // In the last case row 1 is complete before the text breaks off. The count must still be 0, so
    // a table is never left half filled.
    const Case cases[] = {
        {"no file", nullptr, ""},
        {"not JSON", "cfg_star.json", "{ \"1\": "},
        {"an array", "cfg_star.json", "[{\"id\": 1}]"},
        {"cut off after a row", "cfg_star.json", "{\"1\": {\"id\": 1}, \"2\": "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::pair<std::string, std::string>> files;
        // Without a file the list stays empty, and the table is built from a folder that lacks its
        // resource.
        if (c.file) files.emplace_back(c.file, c.text);
        UseOwnTables(files);
        testing::internal::CaptureStderr();
        EXPECT_EQ(CfgStar::Instance().GetTotalCount(), 0);
        EXPECT_NE(testing::internal::GetCapturedStderr().find("Config/cfg_star"), std::string::npos);
    }
}

TEST_F(ConfigTable_, TakesRowsAsTheyStand) {
    UseOwnTables({{"cfg_star.json", R"({"1": 5, "7": {"id": 3, "exp": 40}})"}});
    ASSERT_EQ(CfgStar::Instance().GetTotalCount(), 2);
    // The value 5 is not an object, yet its key still makes a row, with each field at its default.
    EXPECT_EQ(CfgStar::Instance().GetData(1)->id, 0);
    EXPECT_EQ(CfgStar::Instance().GetData(7)->id, 3);
    // Rows are found by their key and not by their id field: the row with id 3 is stored under 7,
    // so 3 finds nothing.
    EXPECT_EQ(CfgStar::Instance().GetData(3), nullptr);
}

// As a parsed object would have it: the last value of a name given twice counts, even when it is
// of another type; names the record lacks, whatever they hold, are skipped.
TEST_F(ConfigTable_, AFieldGivenTwiceIsReadFromItsLastValue) {
    UseOwnTables({{"cfg_monster.json", R"({"6": {"id": 6, "hpInit": 4, "hpInit": "x", "range": 2, "range": 5,
                                           "unheardOf": [1, {"skill": 9}], "skill": 3}})"}});
    const MonsterData* row = CfgMonster::Instance().GetData(6);
    ASSERT_NE(row, nullptr);
    // The last hpInit is a text, so the field falls back to 0 instead of keeping the earlier 4.
    EXPECT_EQ(row->hpInit, 0);
    EXPECT_EQ(row->range, 5);
    // The 9 sits inside the unknown field's value and must not leak into the record.
    EXPECT_EQ(row->skill, 3);
}

TEST_F(ConfigTable_, ARowKeyGivenTwiceKeepsItsFirstPlaceAndItsLastRow) {
    UseOwnTables({{"cfg_tag.json", R"({"3": {"id": 3, "type": 1, "tagId": 2},
                                       "5": {"id": 5, "type": 1, "tagId": 2},
                                       "3": {"id": 7, "type": 1, "tagId": 2}})"}});
    // The second "3" replaces the first one's row but not its place. Had it moved to the end, the
    // scan below would meet row 5 first.
    EXPECT_EQ(CfgTag::Instance().RowCount(), 2);
    EXPECT_EQ(CfgTag::Instance().GetData(1, 2)->id, 7);  // the first match of a scan in resource order
}

// The fixture keeps the rows' binary form in a scratch folder: a build whose resource holds exactly
// the text a form was kept for reads the rows from it; any other text is parsed and kept anew.
TEST_F(ConfigTable_, ReadsTheKeptRowsOnlyForTheTextTheyWereKeptFor) {
    const std::string text = R"({"1": {"id": 1, "exp": 40}, "2": {"id": 2, "exp": 50}})";
    UseOwnTables({{"cfg_star.json", text}});
    EXPECT_EQ(CfgStar::Instance().GetData(1)->exp, 40);
    const std::filesystem::path kept = engine::CookedJson::FileFor(CfgStar::resource);
    ASSERT_TRUE(std::filesystem::is_regular_file(kept));

    // Rows kept by hand for the same text are what the next build reads.
    using Cooked = config_table_detail::CookedRows<StarData>;
    StarData row;
    row.id = 1;
    row.exp = 77;
    // Key 9 and exp 77 appear nowhere in the text, so reading them back proves that the rows came
    // from the kept form and not from parsing.
    engine::CookedJson::Store(CfgStar::resource, text, Cooked::Shape(), Cooked::Write({"9"}, {row}));
    CfgStar::ResetForTests();
    EXPECT_EQ(CfgStar::Instance().RowCount(), 1);
    EXPECT_EQ(CfgStar::Instance().GetData(9)->exp, 77);

    // The same length with one digit changed is another text: parsed, and kept for the next build.
    std::string changed = text;
    // Keeping the length the same shows that the whole text is compared, not just its size.
    changed.replace(changed.find("40"), 2, "41");
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // table is built again.
    std::ofstream(engine::Assets::Root() / "Config" / "cfg_star.json", std::ios::binary) << changed;
    // The first round finds a form kept for another text and has to parse; the second can use the
    // form that round stored. Both must give the same rows.
    for (const char* build : {"parsed", "kept"}) {
        SCOPED_TRACE(build);
        CfgStar::ResetForTests();
        ASSERT_EQ(CfgStar::Instance().RowCount(), 2);
        EXPECT_EQ(CfgStar::Instance().GetData(1)->exp, 41);
        EXPECT_EQ(CfgStar::Instance().GetData(2)->exp, 50);
    }
    std::ifstream file(kept, std::ios::binary);
    const std::string keptNow((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The kept file holds the text it was made for, which is how a later build can tell whether it
    // still applies.
    EXPECT_NE(keptNow.find(changed), std::string::npos) << "kept anew for the changed text";
}

TEST_F(ConfigTable_, KeptRowsThatDoNotReadWholeAreParsedAgain) {
    const std::string text = R"({"1": {"id": 1, "exp": 40}})";
    using Cooked = config_table_detail::CookedRows<StarData>;
    StarData row;
    // The text says 40 and the kept row 77, so the value read shows which of the two was used.
    row.exp = 77;
    const std::string whole = Cooked::Write({"1"}, {row});
    // In turn: nothing at all, one byte short, one byte too many, and a form that is well formed
    // but repeats a key.
    const std::string damaged[] = {
        "",
        whole.substr(0, whole.size() - 1),
        whole + '\0',
        Cooked::Write({"1", "1"}, {row, row}),  // a key twice
    };
    for (const std::string& cooked : damaged) {
        SCOPED_TRACE(cooked.size());
        UseOwnTables({{"cfg_star.json", text}});
        // Stored after the tables are replaced and before the first read, so that the build finds
        // the damaged form for a matching text.
        engine::CookedJson::Store(CfgStar::resource, text, Cooked::Shape(), cooked);
        ASSERT_EQ(CfgStar::Instance().RowCount(), 1);
        EXPECT_EQ(CfgStar::Instance().GetData(1)->exp, 40);
    }
}

// The report is made once for each missing key: asking for 99 again at another level is silent,
// while 98 gets its own report.
TEST_F(ConfigTable_, ReportsARequiredRowThatIsMissingOnce) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(CfgWeapon::Instance().GetAtk(99, 10), 0.0f);
    const std::string first = testing::internal::GetCapturedStderr();
    EXPECT_NE(first.find("Config/cfg_weapon"), std::string::npos);
    EXPECT_NE(first.find("99"), std::string::npos);

    testing::internal::CaptureStderr();
    EXPECT_EQ(CfgWeapon::Instance().GetAtk(99, 20), 0.0f);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    testing::internal::CaptureStderr();
    EXPECT_EQ(CfgWeapon::Instance().GetAtk(98, 10), 0.0f);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("98"), std::string::npos);
}

// The game's own tables: each resource is there and holds at least one row.
template <class Table>
class ShippedConfigTable : public ::testing::Test {
protected:
    void SetUp() override {
        // An empty root leads back to the game's own assets. The reset must come with it, since a
        // table built earlier from a fixture would otherwise keep its rows.
        engine::Assets::SetRoot({});
        Table::ResetForTests();
    }
    // Drops the game's rows again, so that later tests build from the root they set.
    void TearDown() override { Table::ResetForTests(); }
};
TYPED_TEST_SUITE(ShippedConfigTable, AllConfigTables::AsTestTypes);

// Loading must write nothing to stderr, so a resource that is missing or malformed fails here, as
// does a table without rows.
TYPED_TEST(ShippedConfigTable, LoadsRowsWithoutComplaint) {
    testing::internal::CaptureStderr();
    EXPECT_GE(TypeParam::Instance().RowCount(), 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// Reads the source files directly instead of through the tables, because a table accepts rows
// whose id differs from the key, or which are not objects, without failing.
TEST(ShippedConfigFiles, EveryRowIsAnObjectWhoseIdIsItsKey) {
    const std::filesystem::path folder = std::filesystem::path(ISLEFORGE_SOURCE_ASSETS) / "Config";
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".json") continue;
        ++files;
        SCOPED_TRACE(entry.path().filename().string());
        std::ifstream file(entry.path(), std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        const auto json = engine::ParseJson(text);
        ASSERT_TRUE(json && json->is_object());
        std::set<std::string> keys;
        engine::ForEachMember(*json, [&keys](const std::string& key, const engine::Json& row) {
            // ASSERT_TRUE needs a function returning void and leaves only this lambda, so the
            // remaining rows are still checked.
            ASSERT_TRUE(row.is_object()) << key;
            // dump() gives the JSON text of the id: the number 7 gives 7 and matches key "7",
            // while a quoted "7" keeps its quotes and a missing id gives null, so both fail.
            EXPECT_EQ(row.value("id", engine::Json()).dump(), key);
            EXPECT_TRUE(keys.insert(key).second) << key;
        });
    }
    // The exact count keeps an empty or wrong folder from passing, and has to be changed whenever
    // a table file is added or removed.
    EXPECT_EQ(files, 27);
}

}  // namespace
