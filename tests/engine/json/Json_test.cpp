/*
 * Checks how C++ records turn into JSON and back, how JSON text is parsed whole or piece by piece,
 * and how dates are stored. Records are declared with two macros and read by engine::ReadValue,
 * which leaves a field at its default when the value doesn't fit, whereas a direct get of a bad
 * date throws. The parsers report failure by an empty optional or by false. Date text depends on
 * the current Clock, a global pointer, so tests that write a Sample or a date install a clock
 * first and clear it afterwards.
 */
#include "engine/json/Json.h"

#include <gtest/gtest.h>

#include <charconv>
#include <map>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

using engine::Clock;
using engine::DateTime;
using engine::FakeClock;
using engine::Json;
using engine::TimeSpan;

namespace {

// The values have a gap, and records store the number and not the name: Gain8 is written as 7.
enum class Gains : int { Gain1 = 0, Gain2 = 1, Gain8 = 7 };

struct Item {
    int level = 0;
    std::string name;
};
ISLEFORGE_FIELDS(Item, level, name)
ISLEFORGE_JSON(Item)

// Declared out of alphabetical order on purpose: output must follow the declaration.
struct Sample {
    int step = 0;
    bool isGuide = false;
    double amount = 0;
    float ratio = 0;
    std::string text;
    Gains gains = Gains::Gain1;
    Item item;
    std::vector<Item> items;
    std::vector<int> numbers;
    std::map<std::string, int> counts;
    std::unordered_map<std::string, Item> byName;
    DateTime when;
};
ISLEFORGE_FIELDS(Sample, step, isGuide, amount, ratio, text, gains, item, items, numbers, counts, byName, when)
ISLEFORGE_JSON(Sample)

// Defaults that are not zero, to tell "left at default" from "zeroed".
struct Tuned {
    int speed = 5;
    std::string label = "none";
};
ISLEFORGE_FIELDS(Tuned, speed, label)
ISLEFORGE_JSON(Tuned)

// A type that saves itself as text, the way a big number does.
struct Cents {
    // Counted in hundredths: 1234 is written as "12.34".
    long long value = 0;
};

void to_json(Json& json, const Cents& cents) { json = std::to_string(cents.value / 100) + "." + std::to_string(cents.value % 100); }

void from_json(const Json& json, Cents& cents) {
    const std::string text = json.get<std::string>();  // throws for a non-text value
    long long whole = 0, fraction = 0;
    const auto dot = text.find('.');
    const char* end = text.data() + text.size();
    // Both parses must stop exactly at their end, the dot for the first and the end of the text
    // for the second, so "12x.34" is refused. The test for a missing dot comes first, because the
    // pointer arithmetic after it needs a valid position.
    if (dot == std::string::npos || std::from_chars(text.data(), text.data() + dot, whole).ptr != text.data() + dot ||
        std::from_chars(text.data() + dot + 1, end, fraction).ptr != end)
        throw std::invalid_argument("not an amount: " + text);
    // Assigned only after the checks, so a refused text leaves the caller's value as it was. For
    // "12.34" this gives 12 * 100 + 34 = 1234.
    cents.value = whole * 100 + fraction;
}

struct Wallet {
    Cents cents;
    int count = 0;
};
ISLEFORGE_FIELDS(Wallet, cents, count)
ISLEFORGE_JSON(Wallet)

Sample Filled() {
    // Every field gets a value other than its default, so a field that falls back or gets lost
    // shows up in a comparison. The fractions 2.25 and 0.5 are exact in binary and print without
    // rounding noise.
    Sample sample;
    sample.step = 10;
    sample.isGuide = true;
    sample.amount = 2.25;
    sample.ratio = 0.5f;
    sample.text = "island";
    sample.gains = Gains::Gain8;
    sample.item = {3, "robot"};
    sample.items = {{1, "a"}, {2, "b"}};
    sample.numbers = {4, -5};
    sample.counts = {{"x", 1}, {"y", 2}};
    // One entry only: the order of an unordered_map is unspecified, and the exact text comparison
    // would depend on it with more.
    sample.byName = {{"boat", {7, "trader"}}};
    sample.when = DateTime(2026, 12, 27, 14, 5, 9);
    return sample;
}

template <class T>
T Read(const Json& json) {
    T value{};
    // The result is dropped on purpose. When the value is refused, the caller gets the defaults
    // that T{} set, and that is what the tests look at.
    engine::ReadValue(json, value);
    return value;
}

// Dates are written with the current clock's offset, so every case pins it.
class JsonFixture : public ::testing::Test {
protected:
    void SetUp() override { Clock::SetCurrent(&clock); }
    // The clock is a member of the fixture, so the global pointer must be cleared before the
    // fixture is destroyed.
    void TearDown() override { Clock::SetCurrent(nullptr); }

    FakeClock clock{DateTime(2026, 12, 27), TimeSpan::FromHours(1)};
};

}  // namespace

// --- Records ----------------------------------------------------------------

using JsonRecordTest = JsonFixture;

TEST_F(JsonRecordTest, WritesCompactInDeclaredOrder) {
    // The text is compared as a whole to fix the member order, the lack of spaces, the enum as a
    // number and the seven-digit fraction of the date.
    EXPECT_EQ(Json(Filled()).dump(),
              R"({"step":10,"isGuide":true,"amount":2.25,"ratio":0.5,"text":"island","gains":7,)"
              R"("item":{"level":3,"name":"robot"},"items":[{"level":1,"name":"a"},{"level":2,"name":"b"}],)"
              R"("numbers":[4,-5],"counts":{"x":1,"y":2},"byName":{"boat":{"level":7,"name":"trader"}},)"
              R"("when":"2026-12-27T14:05:09.0000000+01:00"})");
}

TEST_F(JsonRecordTest, ReadsBackWhatItWrote) {
    const Json written = Filled();
    // Sample has no equality operator, so values are compared through their JSON. Both ways of
    // reading, ReadValue and get, must give the same record.
    EXPECT_EQ(Json(Read<Sample>(written)), written);
    EXPECT_EQ(Json(written.get<Sample>()), written);
}

TEST_F(JsonRecordTest, MissingMembersKeepTheirDefaults) {
    EXPECT_EQ(Json(Read<Sample>(Json::object())), Json(Sample{}));

    // The rule holds at each level: the nested item gets its name and keeps level 0. A member that
    // the record doesn't declare is ignored.
    const auto partial = Read<Sample>(Json::parse(R"({"isGuide":true,"item":{"name":"robot"},"unknown":1})"));
    EXPECT_TRUE(partial.isGuide);
    EXPECT_EQ(partial.step, 0);
    EXPECT_EQ(partial.item.name, "robot");
    EXPECT_EQ(partial.item.level, 0);

    const auto tuned = Read<Tuned>(Json::parse(R"({"label":"fast"})"));
    EXPECT_EQ(tuned.speed, 5);
    EXPECT_EQ(tuned.label, "fast");
}

TEST_F(JsonRecordTest, NullArraysReadAsEmpty) {
    Json written = Filled();
    // For arrays null is a valid value meaning empty, unlike for the scalar members, where it
    // counts as a wrong type.
    written["items"] = nullptr;
    written["numbers"] = nullptr;
    const Sample read = Read<Sample>(written);
    EXPECT_TRUE(read.items.empty());
    EXPECT_TRUE(read.numbers.empty());
    EXPECT_EQ(read.text, "island");
}

TEST_F(JsonRecordTest, NumbersConvertWhenNothingIsLost) {
    // 4.0 may go into an int because it has no fraction; 1.5 is refused, as the wrong-type cases
    // below show. Integers are accepted for floating-point members.
    const auto read = Read<Sample>(Json::parse(R"({"step":4.0,"amount":3,"ratio":1})"));
    EXPECT_EQ(read.step, 4);
    EXPECT_EQ(read.amount, 3.0);
    EXPECT_EQ(read.ratio, 1.0f);
}

TEST_F(JsonRecordTest, NonRecordValuesLeaveTheWholeRecordAtDefault) {
    // A record read from an array or a number stays wholly at its defaults, here speed 5 and label
    // "none". Neither ReadValue nor get throws for it.
    EXPECT_EQ(Json(Read<Tuned>(Json::parse("[5]"))), Json(Tuned{}));
    EXPECT_EQ(Json(Json::parse("7").get<Tuned>()), Json(Tuned{}));
}

struct WrongType {
    const char* member;
    const char* value;
};
// Gives failures a readable form such as step=1.5 instead of two pointer values.
void PrintTo(const WrongType& c, std::ostream* os) { *os << c.member << '=' << c.value; }

class JsonWrongType : public JsonFixture, public ::testing::WithParamInterface<WrongType> {};

// Only the member of the wrong type falls back; its neighbours still read.
TEST_P(JsonWrongType, LeavesOnlyThatFieldAtItsDefault) {
    const WrongType& c = GetParam();
    const Json filled = Filled();
    Json input = filled;
    input[c.member] = Json::parse(c.value);
    Json expected = filled;
    // The expectation is the filled record with just this member taken from a default Sample. For
    // "step" that means 0 in place of 10 and everything else unchanged.
    expected[c.member] = Json(Sample{})[c.member];

    EXPECT_EQ(Json(Read<Sample>(input)), expected);
}

// The numeric cases include a fraction, 3e10, which is above the int range, and -2147483649, one
// below its lowest value. In containers a single bad element refuses the whole member: [1,"2"]
// gives an empty list and not [1]. The last stamp is well formed but names 30 February.
INSTANTIATE_TEST_SUITE_P(
    Members, JsonWrongType,
    ::testing::Values(WrongType{"isGuide", "1"}, WrongType{"isGuide", R"("true")"}, WrongType{"isGuide", "null"},
                      WrongType{"step", R"("4")"}, WrongType{"step", "true"}, WrongType{"step", "1.5"},
                      WrongType{"step", "3e10"}, WrongType{"step", "-2147483649"}, WrongType{"step", "null"},
                      WrongType{"amount", R"("2.5")"}, WrongType{"amount", "false"}, WrongType{"ratio", "[]"},
                      WrongType{"text", "5"}, WrongType{"text", R"(["a"])"}, WrongType{"text", "null"},
                      WrongType{"gains", R"("Gain2")"}, WrongType{"gains", "1.5"}, WrongType{"item", "[1,2]"},
                      WrongType{"item", R"("robot")"}, WrongType{"item", "null"}, WrongType{"items", R"({"level":1})"},
                      WrongType{"items", R"([{"level":1},7])"}, WrongType{"numbers", R"([1,"2"])"},
                      WrongType{"numbers", R"("1,2")"}, WrongType{"counts", "[1]"}, WrongType{"counts", R"({"a":"1"})"},
                      WrongType{"byName", R"({"a":1})"}, WrongType{"when", R"("yesterday")"},
                      WrongType{"when", "5"}, WrongType{"when", R"("2026-02-30T00:00:00")"}));

// No clock is needed here, since Wallet has no date.
TEST(JsonHookTest, ATypeWithItsOwnConversionsPlugsIn) {
    const Wallet wallet{{1234}, 2};
    EXPECT_EQ(Json(wallet).dump(), R"({"cents":"12.34","count":2})");
    EXPECT_EQ(Read<Wallet>(Json(wallet)).cents.value, 1234);

    // Its own refusal, of a bad text or of a number, leaves the default.
    for (const char* bad : {R"({"cents":"12,34","count":2})", R"({"cents":1234,"count":2})"}) {
        const auto read = Read<Wallet>(Json::parse(bad));
        EXPECT_EQ(read.cents.value, 0) << bad;
        EXPECT_EQ(read.count, 2) << bad;
    }
}

TEST(JsonReadValueTest, ReportsWhetherTheValueFitted) {
    std::vector<Item> items{{1, "kept"}};
    // A refused value leaves the old contents in place, so the one item survives. Null in the next
    // call is accepted and clears the list, which is why the two return different results.
    EXPECT_FALSE(engine::ReadValue(Json("text"), items));
    EXPECT_EQ(items.size(), 1u);
    EXPECT_TRUE(engine::ReadValue(Json(), items));
    EXPECT_TRUE(items.empty());

    int number = 9;
    // 2 to the power of 40 doesn't fit an int. It must be refused with the 9 kept, not cut down to
    // its low bits.
    EXPECT_FALSE(engine::ReadValue(Json(std::uint64_t{1} << 40), number));
    EXPECT_EQ(number, 9);
    EXPECT_TRUE(engine::ReadValue(Json(-3), number));
    EXPECT_EQ(number, -3);
}

// --- Parsing ----------------------------------------------------------------

TEST(JsonParseTest, ParsesDocumentsAndKeepsMemberOrder) {
    const auto json = engine::ParseJson(R"({"10":{"id":10},"2":{"id":2},"1":{"id":1}})");
    ASSERT_TRUE(json.has_value());
    std::vector<std::string> keys;
    // The keys are in neither numeric nor alphabetical order, so a parser that sorted members
    // would be noticed. Matching each id with its key shows that rows stay with their names.
    engine::ForEachMember(*json, [&keys](const std::string& key, const Json& row) {
        keys.push_back(key);
        EXPECT_EQ(std::to_string(row["id"].get<int>()), key);
    });
    EXPECT_EQ(keys, (std::vector<std::string>{"10", "2", "1"}));
    EXPECT_EQ(json->dump(), R"({"10":{"id":10},"2":{"id":2},"1":{"id":1}})");
}

TEST(JsonParseTest, ForEachMemberIgnoresNonObjects) {
    // One counter serves both calls: array elements have no names to hand over, and null has no
    // contents.
    int calls = 0;
    engine::ForEachMember(Json::parse("[1,2]"), [&calls](const std::string&, const Json&) { ++calls; });
    engine::ForEachMember(Json(), [&calls](const std::string&, const Json&) { ++calls; });
    EXPECT_EQ(calls, 0);
}

TEST(JsonParseTest, ReportsTextThatIsNotJsonWithoutThrowing) {
    // The list covers empty and cut-off text, trailing text, a trailing comma, a broken literal, a
    // missing value and a byte that is not valid UTF-8.
    for (const char* bad : {"", "{", R"({"a":1} x)", "[1,]", "nul", R"({"a":})", "\xff"}) {
        EXPECT_FALSE(engine::ParseJson(bad).has_value()) << bad;
    }
    // Surrounding blanks are allowed, and the document may be a bare scalar.
    EXPECT_EQ(engine::ParseJson(" 42 ").value(), Json(42));
}

// Nesting as a damaged or hostile file holds it: deep enough to overflow the stack when the tree
// is built, copied or destroyed recursively.
std::string Nested(int levels, std::string_view open, std::string_view close, std::string_view inner = "") {
    std::string text;
    for (int i = 0; i < levels; ++i) text += open;
    text += inner;
    for (int i = 0; i < levels; ++i) text += close;
    return text;
}

TEST(JsonParseTest, RefusesDocumentsNestedDeeperThanTheLimit) {
    // Taken from the engine, so the cases on either side of the boundary move with it if the limit
    // changes.
    constexpr int limit = engine::kMaxJsonDepth;
    struct Case {
        const char* name;
        std::string text;
        bool parses;
    };
    // Arrays and objects count alike. In the mixed case each pair adds two levels: for an even
    // limit L, L/2 pairs reach L and the inner array makes L + 1. Brackets inside a string are
    // text, so 100000 of them still parse. The wide object shows that the depth is checked in
    // later members too.
    const Case cases[] = {
        {"arrays at the limit", Nested(limit, "[", "]"), true},
        {"objects at the limit", Nested(limit - 1, R"({"a":)", "}", "{}"), true},
        {"arrays one past the limit", Nested(limit + 1, "[", "]"), false},
        {"objects one past the limit", Nested(limit, R"({"a":)", "}", "{}"), false},
        {"mixed one past the limit", Nested((limit + 1) / 2, R"([{"a":)", "}]", "[1]"), false},
        {"200 KB of brackets", Nested(100000, "[", "]"), false},
        {"200 KB of unclosed brackets", std::string(200000, '['), false},
        {"deep members of a wide object", "{" + std::string(R"("a":1,)") + R"("b":)" + Nested(50000, "[", "]") + "}",
         false},
        {"deep text inside a string", "\"" + std::string(100000, '[') + "\"", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::ParseJson(c.text).has_value(), c.parses) << c.name;
    }
}

// Members are handed over one at a time, each whole, in document order; a text that is not an
// object of JSON hands over what stood before the fault and reports it.
TEST(JsonParseTest, HandsOverTheMembersOfAnObjectOneAtATime) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> members;  // "key=value" as compact JSON
        bool whole;
    };
    // At the top level a repeated key is handed over each time, since members are not collected;
    // inside a member the value is built as a tree and the last one wins. With objects one past
    // the limit, nothing is handed over because the only member never ends.
    const Case cases[] = {
        {"rows", R"({"10": {"id": 10, "tags": [1, {"a": null}]}, "2": {"id": 2}})",
         {R"(10={"id":10,"tags":[1,{"a":null}]})", R"(2={"id":2})"}, true},
        {"scalars", R"({"a": 1, "b": "x", "c": true, "d": -2.5, "e": null, "f": []})",
         {"a=1", R"(b="x")", "c=true", "d=-2.5", "e=null", "f=[]"}, true},
        {"a key given twice", R"({"a": 1, "b": 2, "a": {"x": 3}})", {"a=1", "b=2", R"(a={"x":3})"}, true},
        {"a key given twice inside a member", R"({"a": {"x": 1, "x": 2}})", {R"(a={"x":2})"}, true},
        {"empty", "{}", {}, true},
        {"cut off after a member", R"({"a": {"id": 1}, "b": )", {R"(a={"id":1})"}, false},
        {"text after the object", R"({"a": 1} x)", {"a=1"}, false},
        {"an array", "[1, 2]", {}, false},
        {"a number", "42", {}, false},
        {"not JSON", "nul", {}, false},
        {"objects at the limit", Nested(engine::kMaxJsonDepth - 1, R"({"a":)", "}", "{}"),
         {"a=" + Nested(engine::kMaxJsonDepth - 2, R"({"a":)", "}", "{}")}, true},
        {"objects one past the limit", Nested(engine::kMaxJsonDepth, R"({"a":)", "}", "{}"), {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> members;
        // Members arrive before the rest of the text is checked, so false doesn't undo them. A
        // caller that needs all or nothing must discard what it has gathered.
        const bool whole = engine::ParseJsonMembers(c.text, [&members](std::string& key, Json& value) {
            // Both arguments are non-const references, so a callback may move from them instead of
            // copying.
            members.push_back(key + "=" + value.dump());
        });
        EXPECT_EQ(whole, c.whole);
        EXPECT_EQ(members, c.members);
    }
}

// Rows that are objects come apart into their fields, in document order, names given twice
// twice; other rows come whole; after a fault, what ended before it has been handed over.
TEST(JsonParseTest, HandsOverRowsFieldByField) {
    // Records the calls as text, so that one list comparison checks their order as well as their
    // contents.
    struct Log final : engine::JsonRows {
        std::vector<std::string> events;
        void BeginRow(std::string& key) override { events.push_back("begin " + key); }
        void Field(std::string& name, Json& value) override { events.push_back(name + "=" + value.dump()); }
        void EndRow() override { events.push_back("end"); }
        void WholeRow(std::string& key, Json& value) override { events.push_back(key + " whole " + value.dump()); }
    };
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> events;
        bool whole;
    };
    // An object row gives a begin, its fields and an end, even when it is empty; other rows come
    // as one call. Repeated names are both reported at field level, but deeper down the last wins,
    // so {"y": 2, "y": 3} arrives as {"y":3}. After a fault a begin may have no matching end, as
    // in the cut-off and too-deep cases, so a receiver can't count on EndRow to release or commit
    // a row.
    const Case cases[] = {
        {"rows", R"({"10": {"id": 10, "tags": [1, {"a": null}]}, "2": {}})",
         {"begin 10", "id=10", R"(tags=[1,{"a":null}])", "end", "begin 2", "end"}, true},
        {"rows that are not objects", R"({"a": 1, "b": [{"x": 2}], "c": null})",
         {"a whole 1", R"(b whole [{"x":2}])", "c whole null"}, true},
        {"a name given twice", R"({"r": {"x": 1, "x": {"y": 2, "y": 3}}})",
         {"begin r", "x=1", R"(x={"y":3})", "end"}, true},
        {"cut off inside a row", R"({"a": {"id": 1}, "b": {"id": 2, )", {"begin a", "id=1", "end", "begin b", "id=2"},
         false},
        {"an array", "[{}]", {}, false},
        {"objects one past the limit", Nested(engine::kMaxJsonDepth, R"({"a":)", "}", "{}"), {"begin a"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh log for each case, since events only ever accumulate.
        Log log;
        EXPECT_EQ(engine::ParseJsonRows(c.text, log), c.whole);
        EXPECT_EQ(log.events, c.events);
    }
}

// --- Dates ------------------------------------------------------------------

using JsonDateTest = JsonFixture;

TEST_F(JsonDateTest, WritesLocalTimeWithFractionAndOffset) {
    // A tick is 100 nanoseconds, so 1234567 ticks fill exactly the seven digits of the fraction.
    const DateTime time = DateTime(2026, 12, 27, 14, 5, 9) + TimeSpan(1234567);
    EXPECT_EQ(Json(time), "2026-12-27T14:05:09.1234567+01:00");
    // DateTime holds local time, so a new offset changes only the suffix and not the hours. A
    // negative offset with minutes checks that the sign is written once, as -03:30.
    clock.SetOffset(-(TimeSpan::FromHours(3) + TimeSpan::FromMinutes(30)));
    EXPECT_EQ(Json(time), "2026-12-27T14:05:09.1234567-03:30");
}

TEST_F(JsonDateTest, MinValueIsWrittenWithoutOffsetAndReadsBackExactly) {
    // With an offset of +01:00 this moment would lie before the first one that UTC can express, so
    // it is written without one and reads back as it stands.
    EXPECT_EQ(Json(DateTime::MinValue()), "0001-01-01T00:00:00.0000000");
    EXPECT_EQ(Json("0001-01-01T00:00:00.0000000").get<DateTime>(), DateTime::MinValue());
    // A stamp before the first instant in UTC cannot go lower than MinValue.
    EXPECT_EQ(Json("0001-01-01T00:00:00+01:00").get<DateTime>(), DateTime::MinValue());
}

TEST_F(JsonDateTest, RoundTripsToTheTick) {
    // The cases sit at the edges: the last tick of a leap day (999 ms and 9999 of the 10000 ticks
    // in a millisecond), the Unix epoch, two hours after MinValue, so that UTC is still in range,
    // and the last second of year 9999.
    for (const DateTime time : {DateTime(2024, 2, 29, 23, 59, 59, 999) + TimeSpan(9999), DateTime(1970, 1, 1),
                                DateTime(1, 1, 1) + TimeSpan::FromHours(2), DateTime(9999, 12, 31, 23, 59, 59)}) {
        EXPECT_EQ(Json(time).get<DateTime>(), time) << Json(time);
    }
}

struct StampCase {
    const char* stamp;
    DateTime local;  // with the fixture's +01:00
};
// Shows the stamp itself in the name of a failing case.
void PrintTo(const StampCase& c, std::ostream* os) { *os << c.stamp; }

class JsonDateReading : public JsonFixture, public ::testing::WithParamInterface<StampCase> {};

TEST_P(JsonDateReading, ConvertsToLocalTime) {
    EXPECT_EQ(Json(GetParam().stamp).get<DateTime>(), GetParam().local);
}

// A stamp with an offset goes to UTC and then to the fixture's +01:00: 23:30-01:00 on 31 December
// is 00:30 UTC and becomes 01:30 on 1 January. In the leap-year case 00:30+05:30 on 1 March is
// 19:00 UTC on 29 February, so 20:00 local. A stamp without an offset is taken as local already.
// Nine fraction digits are cut to seven, not rounded, or .123456789 would end in 8.
INSTANTIATE_TEST_SUITE_P(
    Stamps, JsonDateReading,
    ::testing::Values(StampCase{"2026-12-27T14:05:09.1234567+01:00", DateTime(2026, 12, 27, 14, 5, 9) + TimeSpan(1234567)},
                      StampCase{"2026-12-27T13:05:09Z", DateTime(2026, 12, 27, 14, 5, 9)},
                      StampCase{"2026-12-27T13:05:09.5Z", DateTime(2026, 12, 27, 14, 5, 9, 500)},
                      StampCase{"2026-12-27T08:05:09-05:00", DateTime(2026, 12, 27, 14, 5, 9)},
                      StampCase{"2026-12-31T23:30:00-01:00", DateTime(2027, 1, 1, 1, 30)},
                      StampCase{"2024-03-01T00:30:00+05:30", DateTime(2024, 2, 29, 20)},
                      StampCase{"2026-12-27T14:05:09", DateTime(2026, 12, 27, 14, 5, 9)},
                      StampCase{"2026-12-27T14:05:09.123456789", DateTime(2026, 12, 27, 14, 5, 9) + TimeSpan(1234567)},
                      StampCase{"1970-01-01T00:00:00Z", DateTime(1970, 1, 1, 1)}));

TEST_F(JsonDateTest, RefusesMalformedStamps) {
    // The form is strict: a time with seconds is required, T must separate it from the date, a dot
    // needs digits after it, and an offset needs two-digit hours and a colon. Hour 24, month 13,
    // an offset of 15 hours, a leading sign and trailing text are refused too.
    for (const char* bad : {"", "2026-12-27", "2026-12-27 14:05:09", "2026-12-27T14:05", "2026-13-01T00:00:00",
                            "2026-12-27T14:05:09.", "2026-12-27T14:05:09+1:00", "2026-12-27T14:05:09+0100",
                            "2026-12-27T14:05:09Zjunk", "2026-12-27T24:00:00", "+2026-12-27T14:05:09",
                            "2026-12-27T14:05:09+15:00"}) {
        // A direct get throws the library's own type error. Inside a record the same failure just
        // leaves the field at its default, as the wrong-type cases for "when" show.
        EXPECT_THROW(Json(bad).get<DateTime>(), Json::type_error) << bad;
    }
    EXPECT_THROW(Json(20261227).get<DateTime>(), Json::type_error);
}

namespace {

// Summer time from April to September, to show the offset is the date's own.
class SeasonalClock final : public Clock {
public:
    // A winter date, so code that used the offset of the present moment for every date would write
    // summer dates with +01:00 and fail.
    DateTime Now() const override { return DateTime(2026, 1, 1); }
    DateTime UtcNow() const override { return ToUtc(Now()); }
    TimeSpan LocalOffset(DateTime local) const override { return OffsetIn(local.Month()); }
    DateTime ToLocal(DateTime utc) const override { return utc + OffsetIn(utc.Month()); }

private:
    // Decides by the month of whatever date it is given, local or UTC. Near the turn of a month
    // the two could differ, but the test uses the 10th, where they agree.
    static TimeSpan OffsetIn(int month) { return TimeSpan::FromHours(month >= 4 && month <= 9 ? 2 : 1); }
};

}  // namespace

TEST(JsonDateZoneTest, UsesTheOffsetInForceAtThatDate) {
    SeasonalClock seasons;
    Clock::SetCurrent(&seasons);
    const DateTime winter(2026, 1, 10, 12), summer(2026, 7, 10, 12);
    EXPECT_EQ(Json(winter), "2026-01-10T12:00:00.0000000+01:00");
    EXPECT_EQ(Json(summer), "2026-07-10T12:00:00.0000000+02:00");
    // The way back must pick the summer offset as well; with the winter one the result would be
    // 11:00.
    EXPECT_EQ(Json(summer).get<DateTime>(), summer);
    // 12:00 UTC in July plus two hours is 14:00 local.
    EXPECT_EQ(Json("2026-07-10T12:00:00Z").get<DateTime>(), DateTime(2026, 7, 10, 14));
    // The clock is a local variable, so the global pointer must not outlive this test. There is no
    // fixture here to clear it.
    Clock::SetCurrent(nullptr);
}
