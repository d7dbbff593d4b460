/*
 * Checks span and date arithmetic by value first, then the clocks that hand such values out. The
 * tables pair an input with literal expected fields, so a wrong calendar rule shows up as a wrong
 * day rather than as two equal mistakes. The system clock cases go further: they set the process's
 * TZ variable, break an instant down with the C library and require the clock to agree with both
 * that result and a literal offset. The current clock and TZ are global state, so a test that
 * changes one has to put it back before the next test runs.
 */
#include "engine/core/Clock.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>

using engine::Clock;
using engine::DateTime;
using engine::FakeClock;
using engine::SystemClock;
using engine::TimeSpan;
using engine::Weekday;

namespace {

// Spans made from fractional units are rounded to whole milliseconds, so the expected tick counts
// are written as multiples of this.
constexpr std::int64_t Ms = TimeSpan::TicksPerMillisecond;

// Lets a failed comparison show calendar fields. It stops at milliseconds, so two dates that
// differ by less than that give the same text; compare the values themselves where single ticks
// matter. A four-digit year gives 23 characters, well inside the buffer, and snprintf would cut a
// longer text rather than overrun it.
std::string Describe(DateTime time) {
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d.%03d", time.Year(), time.Month(), time.Day(),
                  time.Hour(), time.Minute(), time.Second(), time.Millisecond());
    return text;
}

}  // namespace

// --- TimeSpan ---------------------------------------------------------------

struct SpanCase {
    const char* name;
    TimeSpan span;
    int days, hours, minutes, seconds, milliseconds;
    // The one total stored per case. The test derives the others from it, so 1.5 minutes also
    // stands for 90 seconds and 90'000 milliseconds.
    double totalMinutes;

    // GoogleTest finds this by argument-dependent lookup and prints the case by name; without it a
    // failure would dump the bytes of the struct.
    friend void PrintTo(const SpanCase& c, std::ostream* os) { *os << c.name; }
};

class TimeSpanComponents : public ::testing::TestWithParam<SpanCase> {};

TEST_P(TimeSpanComponents, SplitsIntoComponentsAndTotals) {
    const SpanCase& c = GetParam();
    EXPECT_EQ(c.span.Days(), c.days);
    EXPECT_EQ(c.span.Hours(), c.hours);
    EXPECT_EQ(c.span.Minutes(), c.minutes);
    EXPECT_EQ(c.span.Seconds(), c.seconds);
    EXPECT_EQ(c.span.Milliseconds(), c.milliseconds);
    EXPECT_DOUBLE_EQ(c.span.TotalMinutes(), c.totalMinutes);
    // The expected totals are themselves computed in floating point, so the comparison allows a
    // few units in the last place instead of asking for exact equality.
    EXPECT_DOUBLE_EQ(c.span.TotalSeconds(), c.totalMinutes * 60);
    EXPECT_DOUBLE_EQ(c.span.TotalHours(), c.totalMinutes / 60);
    EXPECT_DOUBLE_EQ(c.span.TotalDays(), c.totalMinutes / 1440);
    EXPECT_DOUBLE_EQ(c.span.TotalMilliseconds(), c.totalMinutes * 60'000);
}

// In DaysAndMilliseconds, 61'250 ms splits into 1 minute, 1 second and 250 ms on top of the two
// days. The negative cases carry the sign on each nonzero part: -90.5 minutes is -1 hour, -30
// minutes and -30 seconds, so the parts still add up to the span. The lambda turns the name into
// part of the test name, so names must be unique and purely alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Spans, TimeSpanComponents,
    ::testing::Values(SpanCase{"Zero", TimeSpan(), 0, 0, 0, 0, 0, 0},
                      SpanCase{"NinetySeconds", TimeSpan::FromSeconds(90), 0, 0, 1, 30, 0, 1.5},
                      SpanCase{"ADayAndAHalfHour", TimeSpan::FromHours(25.5), 1, 1, 30, 0, 0, 1530},
                      SpanCase{"DaysAndMilliseconds", TimeSpan::FromDays(2) + TimeSpan::FromMilliseconds(61'250), 2, 0,
                               1, 1, 250, 2 * 1440 + 61.25 / 60},
                      // Negative spans truncate each component toward zero.
                      SpanCase{"NegativeMinutes", -TimeSpan::FromMinutes(90.5), 0, -1, -30, -30, 0, -90.5},
                      SpanCase{"NegativeDays", TimeSpan::FromDays(-1.25), -1, -6, 0, 0, 0, -1800}),
    [](const ::testing::TestParamInfo<SpanCase>& info) { return std::string(info.param.name); });

// Halves go away from zero: 0.5 ms becomes 1 and -1.5 ms becomes -2, while 0.4 ms becomes 0. The
// factor 1.0 / 60'000 is one millisecond in minutes, so that line asks for 0.6 ms and gets 1. The
// last line shows that the Add helpers round the same way: a third of a second adds 333 ms.
TEST(TimeSpanTest, FractionalUnitsRoundToTheNearestMillisecond) {
    EXPECT_EQ(TimeSpan::FromSeconds(0.0004).Ticks(), 0);
    EXPECT_EQ(TimeSpan::FromSeconds(0.0005).Ticks(), 1 * Ms);
    EXPECT_EQ(TimeSpan::FromMilliseconds(-1.5).Ticks(), -2 * Ms);
    EXPECT_EQ(TimeSpan::FromMinutes(1.0 / 60'000 * 0.6).Ticks(), 1 * Ms);
    EXPECT_EQ(TimeSpan::FromHours(1.0 / 3).Ticks(), 1'200'000 * Ms);
    EXPECT_EQ(DateTime(2026, 1, 1).AddSeconds(1.0 / 3), DateTime(2026, 1, 1, 0, 0, 0, 333));
}

// Converting a double that does not fit into an integer is undefined in C++, so such input has to
// be refused before the conversion. NaN needs its own case because each ordered comparison with it
// is false, and a plain "greater than the maximum" check would let it through.
TEST(TimeSpanTest, RefusesSpansBeyondTheTickRange) {
    EXPECT_THROW(TimeSpan::FromDays(1e300), std::out_of_range);
    EXPECT_THROW(TimeSpan::FromSeconds(std::numeric_limits<double>::quiet_NaN()), std::out_of_range);
}

// In seconds: 180 + 30 - 15 = 195, and 195 - 240 = -45, so a difference may go below zero.
TEST(TimeSpanTest, ArithmeticAndOrdering) {
    TimeSpan span = TimeSpan::FromMinutes(3);
    span += TimeSpan::FromSeconds(30);
    span -= TimeSpan::FromSeconds(15);
    EXPECT_EQ(span, TimeSpan::FromSeconds(195));
    EXPECT_EQ(span - TimeSpan::FromMinutes(4), -TimeSpan::FromSeconds(45));
    EXPECT_LT(-TimeSpan::FromSeconds(1), TimeSpan::Zero());
    EXPECT_GT(TimeSpan::FromDays(1), TimeSpan::FromHours(23.99));
}

// --- DateTime ---------------------------------------------------------------

TEST(DateTimeTest, CountsTicksFromTheFirstDayLikeTheOriginalRuntime) {
    EXPECT_EQ(DateTime().Ticks(), 0);
    EXPECT_EQ(DateTime::MinValue(), DateTime(1, 1, 1));
    // This is 719'162 days of 864'000'000'000 ticks each, counted from 1 January of year 1. The
    // literal pins both the starting day and the tick length, which comparing two DateTime values
    // could not do.
    EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), 621'355'968'000'000'000);
    EXPECT_EQ(DateTime(2024, 2, 29).Ticks(), 638'447'616'000'000'000);
    EXPECT_EQ(DateTime(9999, 12, 31, 23, 59, 59, 999).Year(), 9999);
}

// A field out of range throws; it never carries into the next larger one, so hour 24 is not
// midnight of the following day. 1900 is refused a 29 February because a century year is a leap
// year only when 400 divides it, which is why 2000 is accepted.
TEST(DateTimeTest, RefusesDatesThatDoNotExist) {
    EXPECT_THROW(DateTime(2023, 2, 29), std::out_of_range);
    EXPECT_THROW(DateTime(1900, 2, 29), std::out_of_range);
    EXPECT_THROW(DateTime(2024, 13, 1), std::out_of_range);
    EXPECT_THROW(DateTime(2024, 4, 31), std::out_of_range);
    EXPECT_THROW(DateTime(0, 1, 1), std::out_of_range);
    EXPECT_THROW(DateTime(2024, 1, 1, 24), std::out_of_range);
    EXPECT_THROW(DateTime(2024, 1, 1, 0, 60), std::out_of_range);
    EXPECT_THROW(DateTime(2024, 1, 1, 0, 0, 0, 1000), std::out_of_range);
    EXPECT_NO_THROW(DateTime(2000, 2, 29));
}

struct CalendarCase {
    const char* name;
    DateTime start;
    TimeSpan step;
    DateTime expected;

    friend void PrintTo(const CalendarCase& c, std::ostream* os) { *os << c.name; }
};

class DateTimeCalendar : public ::testing::TestWithParam<CalendarCase> {};

// The three checks cover adding, taking the difference and going back. The first compares text,
// for a readable failure, and so sees only milliseconds; the other two compare exact values and
// together leave no room for a smaller error.
TEST_P(DateTimeCalendar, StepsAcrossMonthAndYearEnds) {
    const CalendarCase& c = GetParam();
    const DateTime moved = c.start + c.step;
    EXPECT_EQ(Describe(moved), Describe(c.expected));
    EXPECT_EQ(moved - c.start, c.step);
    EXPECT_EQ(c.expected - c.step, c.start);
}

// The cases sit where month lengths and leap rules decide the answer. From 28 February one day
// leads to 1 March in 1900 but to the 29th in 2000, and 366 days from 1 March 2023 reach 1 March
// 2024 because a 29 February lies between.
INSTANTIATE_TEST_SUITE_P(
    Steps, DateTimeCalendar,
    ::testing::Values(
        CalendarCase{"IntoANewYear", DateTime(2023, 12, 31, 23, 59, 59), TimeSpan::FromSeconds(1),
                     DateTime(2024, 1, 1)},
        CalendarCase{"IntoALeapDay", DateTime(2024, 2, 28), TimeSpan::FromDays(1), DateTime(2024, 2, 29)},
        CalendarCase{"PastFebruaryInACommonYear", DateTime(2023, 2, 28), TimeSpan::FromDays(1),
                     DateTime(2023, 3, 1)},
        CalendarCase{"PastFebruary1900", DateTime(1900, 2, 28), TimeSpan::FromDays(1), DateTime(1900, 3, 1)},
        CalendarCase{"IntoTheLeapDay2000", DateTime(2000, 2, 28, 12), TimeSpan::FromHours(24),
                     DateTime(2000, 2, 29, 12)},
        CalendarCase{"AcrossAMonthEnd", DateTime(2024, 1, 31, 22, 30), TimeSpan::FromMinutes(90),
                     DateTime(2024, 2, 1, 0, 0)},
        CalendarCase{"AcrossApril", DateTime(2024, 4, 30, 23), TimeSpan::FromHours(2), DateTime(2024, 5, 1, 1)},
        CalendarCase{"ALeapYearLong", DateTime(2024, 1, 1), TimeSpan::FromDays(366), DateTime(2025, 1, 1)},
        CalendarCase{"AcrossALeapDay", DateTime(2023, 3, 1), TimeSpan::FromDays(366), DateTime(2024, 3, 1)},
        CalendarCase{"BackAcrossALeapDay", DateTime(2025, 3, 1), TimeSpan::FromDays(-365), DateTime(2024, 3, 1)},
        CalendarCase{"BackOneMillisecond", DateTime(2024, 3, 1), TimeSpan::FromMilliseconds(-1),
                     DateTime(2024, 2, 29, 23, 59, 59, 999)},
        CalendarCase{"OneMillisecondIntoTheCentury", DateTime(1999, 12, 31, 23, 59, 59, 999),
                     TimeSpan::FromMilliseconds(1), DateTime(2000, 1, 1)}),
    [](const ::testing::TestParamInfo<CalendarCase>& info) { return std::string(info.param.name); });

// A fraction of a unit is kept: 1.5 days after 31 December 23:00 is 36 hours later, 2 January
// 11:00.
TEST(DateTimeTest, AddHelpersAgreeWithTheirSpans) {
    const DateTime start(2024, 12, 31, 23, 0);
    EXPECT_EQ(start.AddDays(1.5), DateTime(2025, 1, 2, 11, 0));
    EXPECT_EQ(start.AddHours(-23), DateTime(2024, 12, 31));
    EXPECT_EQ(start.AddMinutes(61), DateTime(2025, 1, 1, 0, 1));
    EXPECT_EQ(start.AddSeconds(3600.25), DateTime(2025, 1, 1, 0, 0, 0, 250));
    EXPECT_EQ(start.AddMilliseconds(1), DateTime(2024, 12, 31, 23, 0, 0, 1));
    EXPECT_EQ(start.Add(TimeSpan::FromDays(1)), start + TimeSpan::FromDays(1));
    DateTime moved = start;
    // Goes over the year end and back again: 23:00 plus an hour is midnight of 2025, and half an
    // hour less is 23:30 in 2024.
    moved += TimeSpan::FromHours(1);
    moved -= TimeSpan::FromMinutes(30);
    EXPECT_EQ(moved, DateTime(2024, 12, 31, 23, 30));
    EXPECT_LT(start, moved);
}

struct DayCase {
    const char* name;
    DateTime date;
    Weekday weekday;
    // Counted from 1, so 1 January is day 1 and 31 December is 365 or 366.
    int dayOfYear;

    friend void PrintTo(const DayCase& c, std::ostream* os) { *os << c.name; }
};

class DateTimeDays : public ::testing::TestWithParam<DayCase> {};

TEST_P(DateTimeDays, KnowsItsWeekdayAndDayOfYear) {
    const DayCase& c = GetParam();
    EXPECT_EQ(c.date.DayOfWeek(), c.weekday) << Describe(c.date);
    EXPECT_EQ(c.date.DayOfYear(), c.dayOfYear) << Describe(c.date);
}

// 1 March 1900 and 29 February 2000 are both day 60, as 31 + 28 + 1 and 31 + 29; taking 1900 for a
// leap year would give 61. The epoch case is set at 23:59 to show that a late hour does not push
// the date into the next day.
INSTANTIATE_TEST_SUITE_P(Days, DateTimeDays,
                         ::testing::Values(DayCase{"MinValue", DateTime::MinValue(), Weekday::Monday, 1},
                                           DayCase{"UnixEpoch", DateTime(1970, 1, 1, 23, 59), Weekday::Thursday, 1},
                                           DayCase{"March1900", DateTime(1900, 3, 1), Weekday::Thursday, 60},
                                           DayCase{"LeapDay2000", DateTime(2000, 2, 29), Weekday::Tuesday, 60},
                                           DayCase{"LastOf2023", DateTime(2023, 12, 31), Weekday::Sunday, 365},
                                           DayCase{"LastOfLeap2024", DateTime(2024, 12, 31), Weekday::Tuesday, 366},
                                           DayCase{"LateIn2026", DateTime(2026, 12, 26, 12), Weekday::Saturday, 360}),
                         [](const ::testing::TestParamInfo<DayCase>& info) { return std::string(info.param.name); });

TEST(DateTimeTest, DateIsMidnightOfTheSameDay) {
    const DateTime late(2024, 2, 29, 23, 59, 59, 999);
    EXPECT_EQ(late.Date(), DateTime(2024, 2, 29));
    // The last millisecond of a day is the longest time of day at this precision, one millisecond
    // short of a full day.
    EXPECT_EQ(late.TimeOfDay(), TimeSpan::FromDays(1) - TimeSpan::FromMilliseconds(1));
    EXPECT_EQ(DateTime(2024, 3, 1).Date(), DateTime(2024, 3, 1));
    EXPECT_EQ(late.Millisecond(), 999);
}

// --- Clocks -----------------------------------------------------------------

TEST(FakeClockTest, StandsStillUntilSetOrAdvanced) {
    // The first argument is local time, and the second is how far local time is ahead of UTC:
    // 23:30 at +2 hours is 21:30 UTC.
    FakeClock clock(DateTime(2024, 12, 31, 23, 30), TimeSpan::FromHours(2));
    EXPECT_EQ(clock.Now(), DateTime(2024, 12, 31, 23, 30));
    EXPECT_EQ(clock.Today(), DateTime(2024, 12, 31));
    EXPECT_EQ(clock.UtcNow(), DateTime(2024, 12, 31, 21, 30));

    // Crossing midnight has to move Today along with Now: 23:30 plus 45 minutes is 00:15 on the
    // first of January.
    clock.Advance(TimeSpan::FromMinutes(45));
    EXPECT_EQ(clock.Now(), DateTime(2025, 1, 1, 0, 15));
    EXPECT_EQ(clock.Today(), DateTime(2025, 1, 1));

    clock.Set(DateTime(2026, 6, 1, 8));
    // Changing the offset leaves local time where it is and moves UTC instead: 08:00 at -5 hours
    // is 13:00 UTC. The offset is the same for the January date asked about below, since the fake
    // knows no daylight saving.
    clock.SetOffset(-TimeSpan::FromHours(5));
    EXPECT_EQ(clock.Now(), DateTime(2026, 6, 1, 8));
    EXPECT_EQ(clock.UtcNow(), DateTime(2026, 6, 1, 13));
    EXPECT_EQ(clock.LocalOffset(DateTime(2026, 1, 1)), -TimeSpan::FromHours(5));
    EXPECT_EQ(clock.ToLocal(DateTime(2026, 6, 1, 2)), DateTime(2026, 5, 31, 21));
    EXPECT_EQ(clock.ToUtc(DateTime(2026, 5, 31, 21)), DateTime(2026, 6, 1, 2));
}

// The first check relies on earlier tests having left no fake installed. The fake lives on this
// test's stack, so it must be taken out again before the function returns. The checks are EXPECT
// and not ASSERT, so a failed one does not skip that step.
TEST(ClockCurrentTest, TestsSwapInAFakeAndNullRestoresTheSystemClock) {
    EXPECT_NE(dynamic_cast<SystemClock*>(&Clock::Current()), nullptr);
    FakeClock fake(DateTime(2030, 5, 5));
    Clock::SetCurrent(&fake);
    EXPECT_EQ(&Clock::Current(), &fake);
    EXPECT_EQ(Clock::Current().Today(), DateTime(2030, 5, 5));
    Clock::SetCurrent(nullptr);
    EXPECT_NE(dynamic_cast<SystemClock*>(&Clock::Current()), nullptr);
}

// Runs each case in a zone given by a POSIX TZ rule, so no time zone data is
// needed and daylight saving is known.
class SystemClockZone : public ::testing::Test {
protected:
    // The last argument of setenv makes it replace an existing value. tzset is needed because
    // localtime_r is not required to look at TZ again by itself.
    void UseZone(const char* rule) {
        setenv("TZ", rule, 1);
        tzset();
    }

    // A variable that was absent at the start is removed rather than set, and tzset then makes the
    // C library take up the restored zone for later tests.
    void TearDown() override {
        if (saved_) setenv("TZ", saved_->c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }

    static std::tm LocalFields(std::time_t instant) {
        std::tm fields{};
        localtime_r(&instant, &fields);
        return fields;
    }

    // std::tm counts years from 1900 and months from 0, so 126 and 0 stand for January 2026.
    static DateTime FromFields(const std::tm& fields) {
        return DateTime(fields.tm_year + 1900, fields.tm_mon + 1, fields.tm_mday, fields.tm_hour, fields.tm_min,
                        fields.tm_sec);
    }

    // Meant for whole seconds: the division cuts toward zero, so a fraction before 1970 would
    // round to the later second. One second before the epoch gives -1.
    static std::time_t UnixTime(DateTime utc) {
        return static_cast<std::time_t>((utc - DateTime(1970, 1, 1)).Ticks() / TimeSpan::TicksPerSecond);
    }

    // Constructed before the test body calls UseZone, so the tests hold only if the clock looks
    // the zone up when it is asked.
    SystemClock clock;

private:
    // The value is copied because a later setenv may overwrite or free the text that getenv points
    // to. The optional keeps "not set" apart from any set value.
    static std::optional<std::string> CurrentZone() {
        const char* zone = std::getenv("TZ");
        return zone != nullptr ? std::optional<std::string>(zone) : std::nullopt;
    }

    // Initialised while the fixture is constructed, before a test body can change the zone, so it
    // holds the outer value.
    std::optional<std::string> saved_ = CurrentZone();
};

struct ZoneCase {
    const char* name;
    // POSIX rules count hours west of Greenwich as positive, the opposite of offsetHours: CET-1 is
    // +1 and EST5 is -5.
    const char* rule;
    DateTime utc;
    double offsetHours;

    friend void PrintTo(const ZoneCase& c, std::ostream* os) { *os << c.name; }
};

// WithParamInterface adds the parameter to a fixture that already derives from Test; TestWithParam
// would bring in a second Test base.
class SystemClockOffsets : public SystemClockZone, public ::testing::WithParamInterface<ZoneCase> {};

// EasternSummer goes from 02:59:59 UTC on 1 August to 22:59:59 on 31 July; tm_gmtoff is -14'400
// seconds, which is the -4 hours of the table. The way back through ToUtc needs a local time that
// occurs only once.
TEST_P(SystemClockOffsets, AgreeWithTheCLibrary) {
    const ZoneCase& c = GetParam();
    UseZone(c.rule);
    const std::tm local = LocalFields(UnixTime(c.utc));
    const DateTime localTime = FromFields(local);

    EXPECT_EQ(clock.LocalOffset(localTime).Ticks(), local.tm_gmtoff * TimeSpan::TicksPerSecond);
    EXPECT_EQ(clock.LocalOffset(localTime), TimeSpan::FromHours(c.offsetHours));
    EXPECT_EQ(clock.ToLocal(c.utc), localTime);
    EXPECT_EQ(clock.ToUtc(localTime), c.utc);
}

// In the spring case 01:00 UTC is already 03:00 local, as the hour from 2 to 3 is skipped. In the
// autumn case 02:00 UTC is 03:00 local, just past the repeated hour, so ToUtc has a single answer.
// The case before 1970 covers negative Unix times together with a half-hour offset.
INSTANTIATE_TEST_SUITE_P(
    Zones, SystemClockOffsets,
    ::testing::Values(ZoneCase{"CentralEuropeWinter", "CET-1CEST,M3.5.0,M10.5.0/3", DateTime(2026, 1, 15, 12), 1},
                      ZoneCase{"CentralEuropeSummer", "CET-1CEST,M3.5.0,M10.5.0/3", DateTime(2026, 7, 15, 23, 30), 2},
                      // The first instants after the spring and autumn changes.
                      ZoneCase{"CentralEuropeAfterSpring", "CET-1CEST,M3.5.0,M10.5.0/3", DateTime(2026, 3, 29, 1), 2},
                      ZoneCase{"CentralEuropeAfterAutumn", "CET-1CEST,M3.5.0,M10.5.0/3", DateTime(2026, 10, 25, 2), 1},
                      ZoneCase{"EasternWinter", "EST5EDT,M3.2.0,M11.1.0", DateTime(2026, 1, 1, 3), -5},
                      ZoneCase{"EasternSummer", "EST5EDT,M3.2.0,M11.1.0", DateTime(2026, 8, 1, 2, 59, 59), -4},
                      ZoneCase{"IndiaBeforeTheEpoch", "IST-5:30", DateTime(1969, 12, 31, 23, 59, 59), 5.5},
                      ZoneCase{"Utc", "UTC0", DateTime(2024, 2, 29, 12), 0}),
    [](const ::testing::TestParamInfo<ZoneCase>& info) { return std::string(info.param.name); });

TEST_F(SystemClockZone, NowIsUtcNowShiftedByTheLocalOffset) {
    UseZone("EST5EDT,M3.2.0,M11.1.0");
    const DateTime utc = clock.UtcNow();
    const DateTime local = clock.Now();
    // The two clocks are read one after the other, so what remains after removing the offset is
    // the time between the readings. It is small but not zero, hence a limit and not equality.
    const TimeSpan shifted = local - utc - clock.LocalOffset(local);
    EXPECT_LT(shifted < TimeSpan() ? -shifted : shifted, TimeSpan::FromSeconds(1));
    // std::time counts whole seconds and so may lag by almost one; the two-second window on either
    // side covers that.
    const DateTime cNow = DateTime(1970, 1, 1).AddSeconds(static_cast<double>(std::time(nullptr)));
    EXPECT_LT(utc - cNow, TimeSpan::FromSeconds(2));
    EXPECT_GT(utc - cNow, TimeSpan::FromSeconds(-2));
    EXPECT_EQ(clock.Today(), clock.Now().Date());
}
