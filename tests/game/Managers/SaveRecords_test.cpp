// The save records and scalar keys as files of the save store: their JSON form (member names and
// order, big decimals as text, dates as local ISO 8601, unset arrays as null), their round trips,
// and what old, partial or damaged files load as.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "Managers/SaveKeys.h"
#include "engine/core/Clock.h"
#include "engine/storage/SaveStore.h"
#include "support/World.h"

using engine::BigDecimal;
using engine::DateTime;
using engine::TimeSpan;

namespace {

// The 123 milliseconds appear in the text as the seven-digit fraction .1230000. The text's +01:00
// comes from the clock offset set in SetUp, so the two constants match only under that offset.
const DateTime kMarch(2026, 3, 4, 5, 6, 7, 123);
constexpr std::string_view kMarchText = "2026-03-04T05:06:07.1230000+01:00";
// The unset date is written without an offset, unlike any date that has been set.
constexpr std::string_view kUnsetText = "0001-01-01T00:00:00.0000000";

// Puts the two date texts into a JSON template: $M for kMarch, $U for the unset date.
std::string Dates(std::string json) {
    // The search goes on from the place just replaced. That ends because neither text contains a
    // mark, and it allows the same mark to occur several times in one template.
    for (auto [mark, text] : {std::pair{std::string_view("$M"), kMarchText}, std::pair{std::string_view("$U"), kUnsetText}})
        for (auto at = json.find(mark); at != std::string::npos; at = json.find(mark, at))
            json.replace(at, mark.size(), text);
    return json;
}

// Gives each test its own store and two ways in: ExpectSavedAs goes through the key and looks at
// the file, while LoadFrom writes the file and goes through the key.
class SaveRecords : public ::testing::Test {
protected:
    // Fixes the local offset at one hour so that the expected date texts do not depend on the
    // machine running the tests.
    void SetUp() override { world.clock().SetOffset(TimeSpan::FromHours(1)); }

    // Reads the file's bytes directly, without the store, so the comparison sees exactly what was
    // written. A file that cannot be opened gives an empty text.
    std::string FileText(std::string_view key) const {
        std::ifstream file(store.folder() / std::string(key), std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }

    // Writes a file by hand, as an older version or an editor would have left it.
    void WriteFile(std::string_view key, const std::string& text) {
        // The store's folder may not be there before its first save, so a throwaway key is saved
        // to create it. ASSERT_TRUE may return early, which is why this function has to be void.
        if (!std::filesystem::exists(store.folder())) {
            ASSERT_TRUE(store.Save("seed", 0));
        }
        // The temporary stream closes at the end of the statement, so the text is complete on disk
        // before a key reads it. An earlier file under the same key is replaced.
        std::ofstream(store.folder() / std::string(key), std::ios::binary) << text;
    }

    // Compares the exact text, so the order of members and the form of numbers count, and then
    // loads the file back through the same key. A change that breaks writing and reading in the
    // same way still fails on the text.
    template <class T>
    void ExpectSavedAs(const SaveKey<T>& key, const T& value, const std::string& json) {
        ASSERT_TRUE(key.Save(store, value));
        EXPECT_EQ(FileText(key.name()), json) << key.name();
        EXPECT_TRUE(key.Exists(store));
        EXPECT_TRUE(key.Load(store) == value) << key.name() << " does not read back as it was saved";
    }

    // Replaces the key's file by hand and returns what Load makes of it, which is the made value
    // of T when the text cannot be used. No check is made here that the load succeeded.
    template <class T>
    T LoadFrom(const SaveKey<T>& key, const std::string& json) {
        WriteFile(key.name(), json);
        return key.Load(store);
    }

    // Has to stay above the store, because members are built in the order of declaration and the
    // store takes its folder from the world.
    test::World world;
    engine::SaveStore store{world.dataDir()};
};

TEST_F(SaveRecords, TheExampleFilesAreWrittenAndReadAsTheyStand) {
    ExpectSavedAs(SaveKeys::circulate, 2, "2");
    // Big decimals are quoted: the file holds a JSON string, not a number.
    ExpectSavedAs(SaveKeys::pence, BigDecimal(1500), R"("1500")");
    ExpectSavedAs(SaveKeys::guide, GuideMeta{false, 10}, R"({"isGuide":false,"step":10})");
    // The fund flags of a new game: none bought.
    ExpectSavedAs(SaveKeys::fundPay, SaveArray<bool, 3>(filledArray), "[false,false,false]");

    // Reads the literal texts separately from the writer, so files that already exist stay
    // readable even if the writing side changes.
    EXPECT_EQ(LoadFrom(SaveKeys::circulate, "2"), 2);
    EXPECT_EQ(LoadFrom(SaveKeys::pence, R"("1500")"), BigDecimal(1500));
    EXPECT_EQ(LoadFrom(SaveKeys::guide, R"({"isGuide":false,"step":10})"), (GuideMeta{false, 10}));
}

TEST_F(SaveRecords, ScalarKeysKeepTheirTypes) {
    // Thirty digits and a fraction: a JSON number read as a double would drop most of them,
    // whereas the text keeps each one.
    ExpectSavedAs(SaveKeys::copper, BigDecimal::Parse("123456789012345678901234567890.5"),
                  R"("123456789012345678901234567890.5")");
    ExpectSavedAs(SaveKeys::pence, BigDecimal(0), R"("0")");
    ExpectSavedAs(SaveKeys::diamond, 2.5, "2.5");
    // 0.25 is exact in binary, as are the other fractions used in these tests, so no rounding
    // digits appear in the expected text.
    ExpectSavedAs(SaveKeys::timeMerchant, 0.25f, "0.25");
    ExpectSavedAs(SaveKeys::is2x, true, "true");
    ExpectSavedAs(SaveKeys::saveTime, kMarch, Dates(R"("$M")"));
    // A whole number in a float array is still written with its .0, so 0 and 3 become 0.0 and 3.0.
    ExpectSavedAs(SaveKeys::bonusDurations, SaveArray<float, 3>(std::vector<float>{0, 12.5f, 3}), "[0.0,12.5,3.0]");
    ExpectSavedAs(SaveKeys::battle, SaveArray<int, 6>(std::vector<int>{1, 1, 0, -2, -2, -2}), "[1,1,0,-2,-2,-2]");
}

TEST_F(SaveRecords, IslandRecordsRoundTrip) {
    // The braces fill the members in the order of declaration, here state, growTime and hp, and
    // the file follows the same order. Reordering the members of a record would therefore change
    // both sides of such a check.
    ExpectSavedAs(SaveKeys::slimeField, SlimeFieldMeta{std::vector<SlimeMeta>{{1, 2.5f, 0.25f}, {0, 0, 3}}},
                  R"({"slimes":[{"state":1,"growTime":2.5,"hp":0.25},{"state":0,"growTime":0.0,"hp":3.0}]})");
    ExpectSavedAs(SaveKeys::wareHouse, WareHouseMeta{std::vector<int>{0, 2, 4}}, R"({"gainTypes":[0,2,4]})");
    // The second machine is a made one and shows the starting values: stage 1 and an empty text
    // for the money, not "0".
    ExpectSavedAs(SaveKeys::machine,
                  SaveArray<MachineMeta>(std::vector<MachineMeta>{{0, 3, 2, 4, 1, 2, 1.5f, "1200"}, MachineMeta{}}),
                  R"([{"stage":0,"rawCount":3,"produceCount":2,"level":4,"speedLv":1,"step":2,"workDuration":1.5,)"
                  R"("penceCollect":"1200"},{"stage":1,"rawCount":0,"produceCount":0,"level":0,"speedLv":0,"step":0,)"
                  R"("workDuration":0.0,"penceCollect":""}])");
    ExpectSavedAs(SaveKeys::office,
                  SaveArray<OfficeMeta>(std::vector<OfficeMeta>{{2, 1, 1, ""}, {0, 0, 0, "350"}, {}, {}}),
                  R"([{"speedLv":2,"cdLv":1,"stage":1,"penceCollect":""},{"speedLv":0,"cdLv":0,"stage":0,)"
                  R"("penceCollect":"350"},{"speedLv":0,"cdLv":0,"stage":0,"penceCollect":""},)"
                  R"({"speedLv":0,"cdLv":0,"stage":0,"penceCollect":""}])");
    // The empty braces leave the second worker's bag unset, so null is written; an empty bag would
    // be written as [].
    ExpectSavedAs(SaveKeys::workers,
                  SaveArray<WorkerMeta>(std::vector<WorkerMeta>{{0, 0, std::vector<int>{0, 0, 1}, ""}, {2, 18, {}, ""}}),
                  R"([{"state":0,"level":0,"bagGains":[0,0,1],"penceCollect":""},)"
                  R"({"state":2,"level":18,"bagGains":null,"penceCollect":""}])");
    ExpectSavedAs(SaveKeys::pier, PierMeta{0, "1500"}, R"({"stage":0,"penceCollect":"1500"})");
    // One date is set and the other is not, so both date forms occur in a single record.
    ExpectSavedAs(SaveKeys::smith,
                  SmithMeta{0, 2, std::vector<int>{5, 9, 12}, std::vector<int>{1, 1, 1}, std::vector<int>{0, 1, 0},
                            "800", kMarch, DateTime()},
                  Dates(R"({"stage":0,"round":2,"cardId":[5,9,12],"counts":[1,1,1],"received":[0,1,0],)"
                        R"("penceCollect":"800","refreshTime":"$M","ticketTime":"$U"})"));
}

TEST_F(SaveRecords, TradeRecordsRoundTrip) {
    // The enum is written as its number, and Gain3 is 2. Inserting or reordering its values would
    // give another meaning to files already saved.
    ExpectSavedAs(SaveKeys::customer, CustomerMeta{3, 5, GainsType::Gain3, 1, 12.5f, 30, true},
                  R"({"goods":3,"goodsMax":5,"gainType":2,"customState":1,"customTime":12.5,"workerTime":30.0,)"
                  R"("isAdAchive":true})");
    ExpectSavedAs(SaveKeys::airport, AirportMeta{1, GainsType::Gain5, 0, 8, 0, 40.25f, "", false},
                  R"({"stage":1,"gainType":4,"goods":0,"goodsMax":8,"tradeState":0,"tradeTime":40.25,)"
                  R"("penceCollect":"","isAdAchive":false})");
    // The file uses the member names exactly as they are spelled in the code, such as
    // eventRechieved and rankeDatas. A renamed member would no longer find its value in an
    // existing save and would load as made.
    ExpectSavedAs(SaveKeys::orderEvent,
                  OrderEventMeta{"Harvest", 3, 120, 2, kMarch, true, DateTime(),
                                 std::vector<RankMeta>{{"Bot 1", 90, 600}}, 14},
                  Dates(R"({"eventName":"Harvest","eventLevel":3,"eventExp":120,"eventRechieved":2,)"
                        R"("eventStartTime":"$M","eventRankRechieved":true,"rankRefreshTime":"$U",)"
                        R"("rankeDatas":[{"name":"Bot 1","exp":90,"refreshSecond":600}],"eventRank":14})"));
    ExpectSavedAs(SaveKeys::settle,
                  SettleMeta{kMarch, kMarch, DateTime(), std::vector<int>{1, 2, 3, 4, 5}, 2, kMarch, DateTime()},
                  Dates(R"({"startTime":"$M","checkTime":"$M","receiveTime":"$U","props":[1,2,3,4,5],"fastCount":2,)"
                        R"("fastTime":"$M","fastAdTime":"$U"})"));
    DropMeta drop;
    // Within this list, empty braces mean an unset date and are written as one. That differs from
    // an unset array, which is written as null as a whole.
    drop.effectiveTimes = std::vector<DateTime>{kMarch, {}, {}, {}, {}, {}, {}};
    drop.lastDurations = std::vector<float>{0, 12.5f, 0, 3};
    drop.dailys = std::vector<int>{1, 0, 0, 0, 0, 0, 0, 2};
    ExpectSavedAs(SaveKeys::drop, drop,
                  Dates(R"({"effectiveTimes":["$M","$U","$U","$U","$U","$U","$U"],"lastDurations":[0.0,12.5,0.0,3.0],)"
                        R"("dailys":[1,0,0,0,0,0,0,2]})"));
}

TEST_F(SaveRecords, ProgressRecordsRoundTrip) {
    // The amounts of a task are texts in the record itself, so they stand in quotes, while taskId
    // and maxId are plain numbers.
    ExpectSavedAs(SaveKeys::task, TaskmentMeta{std::vector<TaskMeta>{{7, "1500", "250"}}, 7},
                  R"({"tasks":[{"taskId":7,"max":"1500","current":"250"}],"maxId":7})");
    ExpectSavedAs(SaveKeys::empire,
                  EmpireMeta{2, 40, std::vector<DailyMeta>{{101, 5, 3, 1, 0}}, kMarch, true, DateTime(),
                             std::vector<int>{1, 0}},
                  Dates(R"({"level":2,"exp":40,"tasks":[{"taskId":101,"max":5,"current":3,"completedMax":1,)"
                        R"("completedCount":0}],"refreshTime":"$M","isPass":true,"passStartTime":"$U",)"
                        R"("rewardReceived":[1,0]})"));
    ExpectSavedAs(SaveKeys::tech, TechMeta{4, 1, 90.5f}, R"({"techLevel":4,"researchState":1,"researchTime":90.5})");
    ExpectSavedAs(SaveKeys::challenge, ChallengeMeta{std::vector<int>{3, 0, 0, 0}, std::vector<int>{1, 2, 0, 0}, kMarch},
                  Dates(R"({"levels":[3,0,0,0],"keys":[1,2,0,0],"refreshTime":"$M"})"));
    ExpectSavedAs(SaveKeys::partner, SaveArray<PartnerMeta>(std::vector<PartnerMeta>{{2, 1, 3, 4, 120.5f}}),
                  R"([{"cfgId":2,"quality":1,"level":3,"card":4,"awardTime":120.5}])");
}

TEST_F(SaveRecords, GearRecordsRoundTrip) {
    // Two of the four part arrays are left unset to show that null and seven entries can stand
    // side by side in one record.
    ExpectSavedAs(SaveKeys::cloth,
                  ClothmentMeta{std::vector<ClothMeta>{{3, 2, 5, 1, true}}, std::vector<int>{0, 1, 2, 0, 0, 0, 0}, {}, {},
                                std::vector<int>{0, 4, 0, 0, 0, 0, 0}},
                  R"({"cloths":[{"cfgId":3,"quality":2,"level":5,"part":1,"isEquip":true}],)"
                  R"("blueprints":[0,1,2,0,0,0,0],"lowTokens":null,"highTokens":null,"superTokens":[0,4,0,0,0,0,0]})");
    ExpectSavedAs(SaveKeys::engine,
                  EnginementMeta{std::vector<EngineMeta>{{8, 1, 2, 6, false}}, {}, std::vector<int>{0, 0, 0, 0, 0, 0, 3}, {}, {}},
                  R"({"engines":[{"cfgId":8,"quality":1,"level":2,"part":6,"isEquip":false}],)"
                  R"("blueprints":null,"lowTokens":[0,0,0,0,0,0,3],"highTokens":null,"superTokens":null})");
    ExpectSavedAs(SaveKeys::weapon,
                  WeaponmentMeta{std::vector<WeaponMeta>{{1, 3, 2}}, std::vector<int>{1, 0, 0, 0, 0, 0}},
                  R"({"weapons":[{"cfgId":1,"level":3,"card":2}],"weaponEquiped":[1,0,0,0,0,0]})");
}

TEST_F(SaveRecords, NewRecordsAreWrittenWithTheirMadeValues) {
    // The arrays of this record are made with their elements, so a new record lists unset dates,
    // zeros and false flags where others write null. weaponLevel starts at 1, not 0, so a loader
    // must not treat a missing level as 0.
    ExpectSavedAs(SaveKeys::pay, PayMeta{},
                  Dates(R"({"boxFreeTime":"$U","boxFreeNum":0,"boxAdDaily":0,"boxAdTime":"$U","engineAdTime":["$U","$U"],)"
                        R"("engineQueue":[0,0],"clothAdTime":["$U","$U"],"clothQueue":[0,0],)"
                        R"("diamondFirstPay":[false,false,false,false,false,false],"weaponExp":0,"weaponLevel":1,)"
                        R"("vipPurchaseTime":"$U","dailyReceiveTime":"$U","packOpenTime":["$U","$U","$U","$U","$U","$U"],)"
                        R"("packPay":[false,false,false,false,false,false],"trippleDayTime":["$U","$U","$U"],)"
                        R"("trippleAtkDayTime":["$U","$U","$U"],"failTimes":0})"));
    // A made smith starts at stage -1 and its three lists are null, whereas a made machine starts
    // at stage 1.
    ExpectSavedAs(SaveKeys::smith, SmithMeta{},
                  Dates(R"({"stage":-1,"round":0,"cardId":null,"counts":null,"received":null,"penceCollect":"",)"
                        R"("refreshTime":"$U","ticketTime":"$U"})"));
    // Both kinds of array meet here: tasks is made unset and gives null, while rewardReceived is
    // made with its two zeros.
    ExpectSavedAs(SaveKeys::empire, EmpireMeta{},
                  Dates(R"({"level":0,"exp":0,"tasks":null,"refreshTime":"$U","isPass":false,"passStartTime":"$U",)"
                        R"("rewardReceived":[0,0]})"));
    ExpectSavedAs(SaveKeys::drop, DropMeta{}, R"({"effectiveTimes":null,"lastDurations":null,"dailys":null})");
    ExpectSavedAs(SaveKeys::slimeField, SlimeFieldMeta{}, R"({"slimes":null})");
    ExpectSavedAs(SaveKeys::challenge, ChallengeMeta{}, Dates(R"({"levels":null,"keys":null,"refreshTime":"$U"})"));
}

TEST_F(SaveRecords, AnUnsetDateRoundTripsToTheMinimumDate) {
    // Only checkTime is set, so the dates around it show that an unset date neither takes over a
    // neighbour's value nor is shifted by the clock's one-hour offset.
    SettleMeta settle;
    settle.checkTime = kMarch;
    ASSERT_TRUE(SaveKeys::settle.Save(store, settle));
    const SettleMeta loaded = SaveKeys::settle.Load(store);
    EXPECT_EQ(loaded.startTime, DateTime::MinValue());
    EXPECT_EQ(loaded.fastAdTime, DateTime::MinValue());
    EXPECT_EQ(loaded.checkTime, kMarch);
    ASSERT_TRUE(SaveKeys::saveTime.Save(store, DateTime()));
    EXPECT_EQ(FileText("saveTime"), Dates(R"("$U")"));
    EXPECT_EQ(SaveKeys::saveTime.Load(store), DateTime::MinValue());
}

TEST_F(SaveRecords, AnOldPayRecordIsPaddedToSixPacks) {
    // Both arrays stop at five entries. The sixth is made on loading, as an unset date and as
    // false, and the first five keep their places.
    const std::string fivePacks = Dates(R"({"packOpenTime":["$M","$M","$U","$M","$M"],"packPay":[true,false,true,true,false]})");
    const PayMeta pay = LoadFrom(SaveKeys::pay, fivePacks);
    EXPECT_EQ(pay.packOpenTime, (SaveArray<DateTime, 6>(std::vector<DateTime>{kMarch, kMarch, {}, kMarch, kMarch, {}})));
    EXPECT_EQ(pay.packPay, (SaveArray<bool, 6>(std::vector<bool>{true, false, true, true, false, false})));
    EXPECT_EQ(pay.weaponLevel, 1) << "members the old file lacks keep their made values";
    EXPECT_EQ(pay.engineAdTime, PayMeta{}.engineAdTime);
}

TEST_F(SaveRecords, ArraysLongerThanTheirLengthAreCut) {
    // Three entries are cut to two and eight to six; the surplus is dropped from the end, so
    // [4,5,6] loads as 4 and 5.
    const PayMeta pay = LoadFrom(SaveKeys::pay, Dates(R"({"engineQueue":[4,5,6],"packPay":[true,true,true,true,true,true,true,true]})"));
    EXPECT_EQ(pay.engineQueue, (SaveArray<int, 2>(std::vector<int>{4, 5})));
    EXPECT_EQ(pay.packPay, (SaveArray<bool, 6>(std::vector<bool>(6, true))));
    // Padding and cutting happen separately for each array of a record: dailys grows from three
    // entries to eight while lastDurations shrinks from five to four. Whole numbers in the file
    // are accepted for a float array.
    const DropMeta drop = LoadFrom(SaveKeys::drop, R"({"dailys":[1,2,3],"lastDurations":[1,2,3,4,5]})");
    EXPECT_EQ(drop.dailys, (SaveArray<int, 8>(std::vector<int>{1, 2, 3, 0, 0, 0, 0, 0})));
    EXPECT_EQ(drop.lastDurations, (SaveArray<float, 4>(std::vector<float>{1, 2, 3, 4})));
    EXPECT_FALSE(drop.effectiveTimes) << "absent, it stays unset";
    // The gear arrays hold one entry per part.
    const ClothmentMeta cloth = LoadFrom(SaveKeys::cloth, R"({"blueprints":[1,2,3],"lowTokens":[1,2,3,4,5,6,7,8]})");
    // value_or turns an array that stayed unset into an empty list, so the test reports a plain
    // mismatch instead of reading a value that is not there.
    EXPECT_EQ(cloth.blueprints.value_or(std::vector<int>{}), (std::vector<int>{1, 2, 3, 0, 0, 0, 0}));
    EXPECT_EQ(cloth.lowTokens.value_or(std::vector<int>{}), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    const EnginementMeta engine = LoadFrom(SaveKeys::engine, R"({"superTokens":[5],"highTokens":[1,1,1,1,1,1,1,1,1]})");
    EXPECT_EQ(engine.superTokens.value_or(std::vector<int>{}), (std::vector<int>{5, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(engine.highTokens.value_or(std::vector<int>{}), std::vector<int>(7, 1));
}

TEST_F(SaveRecords, ArraysOfRecordsKeepTheirSavedLength) {
    // A padded office would read as a real one; the save cycle decides what a short array means.
    const auto offices = LoadFrom(SaveKeys::office, R"([{"stage":1}])");
    ASSERT_TRUE(offices);
    EXPECT_EQ(offices->size(), 1u);
    // An empty list comes back as set and empty. It is not taken for an unset array, which would
    // compare unequal.
    EXPECT_EQ(LoadFrom(SaveKeys::workers, "[]"), SaveArray<WorkerMeta>(std::vector<WorkerMeta>{}));
}

TEST_F(SaveRecords, MissingOrWrongMembersLoadTheirMadeValues) {
    // The expected record is a made one with a single member changed, so the comparison also
    // proves that no other member was touched.
    SmithMeta smith;
    smith.round = 3;
    EXPECT_EQ(LoadFrom(SaveKeys::smith, R"({"round":3})"), smith);
    MachineMeta levelled, stocked;
    levelled.level = 4;
    stocked.rawCount = 2;
    // "built" is no number, so stage keeps its made value of 1, yet rawCount after it still loads.
    // A wrong member spoils neither the rest of its record nor the other entries of the array.
    EXPECT_EQ(LoadFrom(SaveKeys::machine, R"([{"level":4},{"stage":"built","rawCount":2}])"),
              SaveArray<MachineMeta>(std::vector<MachineMeta>{levelled, stocked}));
    // A null and a text that is no date both count as wrong: weaponLevel stays at 1 and
    // boxFreeTime stays unset, while failTimes loads as 2.
    const PayMeta pay = LoadFrom(SaveKeys::pay, R"({"failTimes":2,"weaponLevel":null,"boxFreeTime":"yesterday"})");
    PayMeta expected;
    expected.failTimes = 2;
    EXPECT_EQ(pay, expected);
    CustomerMeta customer;
    customer.gainType = GainsType::Gain4;
    EXPECT_EQ(LoadFrom(SaveKeys::customer, R"({"gainType":3,"customTime":"soon"})"), customer);
    EXPECT_EQ(LoadFrom(SaveKeys::guide, "{}"), GuideMeta{});
}

TEST_F(SaveRecords, DamagedFilesLoadAsMissing) {
    GuideMeta guide{true, 4};
    // The text breaks off in the middle of a word, so it is not valid JSON at all, unlike the
    // wrong types further down, which parse but do not fit.
    WriteFile("guide", R"({"isGuide":fal)");
    EXPECT_FALSE(SaveKeys::guide.LoadInto(store, guide));
    EXPECT_EQ(guide, (GuideMeta{true, 4})) << "the field keeps what it held";
    // Checked after LoadInto, because the load is what finds the damage and takes the file out of
    // its place.
    EXPECT_FALSE(std::filesystem::exists(store.folder() / "guide")) << "the store keeps a damaged file aside";
    EXPECT_TRUE(SaveKeys::guide.Exists(store)) << "a damaged key still counts as saved for its group";

    // Wrong types at the top: the made value, never an exception.
    EXPECT_EQ(LoadFrom(SaveKeys::pence, "1500"), BigDecimal(0));
    // The text is taken whole or not at all: the leading 15 is not used.
    EXPECT_EQ(LoadFrom(SaveKeys::pence, R"("15 hundred")"), BigDecimal(0));
    EXPECT_EQ(LoadFrom(SaveKeys::saveTime, R"("soon")"), DateTime::MinValue());
    // A list where a record is expected gives a completely made record, and null for a free array
    // below leaves it unset.
    EXPECT_EQ(LoadFrom(SaveKeys::pay, "[]"), PayMeta{});
    EXPECT_EQ(LoadFrom(SaveKeys::machine, "null"), SaveArray<MachineMeta>{});
}

}  // namespace
