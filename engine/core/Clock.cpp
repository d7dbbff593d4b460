/*
 * Does the calendar arithmetic behind TimeSpan and DateTime and supplies the system clock. A
 * DateTime counts 100 ns ticks from 0001-01-01; dates are converted to and from it through
 * std::chrono day counts, and local time is UTC plus an offset asked of the C library.
 * Clock::Current() hands out the system clock until another one is set.
 */
#include "engine/core/Clock.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <ctime>
#include <stdexcept>

namespace engine {

namespace {

using std::chrono::sys_days;

constexpr sys_days FirstDay = sys_days(std::chrono::year(1) / 1 / 1);
// Ticks from 0001-01-01 to the Unix epoch.
constexpr std::int64_t UnixEpochTicks = -FirstDay.time_since_epoch().count() * TimeSpan::TicksPerDay;

// Rounds to the nearest millisecond, half away from zero.
TimeSpan RoundedSpan(double value, double millisecondsPerUnit) {
    const double milliseconds = value * millisecondsPerUnit;
    constexpr double limit = static_cast<double>(INT64_MAX / TimeSpan::TicksPerMillisecond);
    // Written as a negated comparison so that NaN throws as well. Below the limit, the
    // multiplication back to ticks can't overflow.
    if (!(std::fabs(milliseconds) < limit)) throw std::out_of_range("TimeSpan too long");
    // The cast truncates, so a half is added away from zero first: -2.5 becomes -3.0 and then -3,
    // while 2.4 becomes 2.9 and then 2.
    const auto rounded = static_cast<std::int64_t>(milliseconds + (value >= 0 ? 0.5 : -0.5));
    return TimeSpan(rounded * TimeSpan::TicksPerMillisecond);
}

sys_days CivilDay(DateTime time) {
    return FirstDay + std::chrono::days(time.Ticks() / TimeSpan::TicksPerDay);
}

std::chrono::year_month_day CivilDate(DateTime time) { return std::chrono::year_month_day(CivilDay(time)); }

std::int64_t UnixSeconds(DateTime time) {
    // Negative before 1970: half a second earlier divides to 0 with a negative remainder, which
    // the correction below turns into second -1.
    const std::int64_t ticks = time.Ticks() - UnixEpochTicks;
    // Floor, so times before 1970 land on the second they belong to.
    return ticks / TimeSpan::TicksPerSecond - (ticks % TimeSpan::TicksPerSecond < 0 ? 1 : 0);
}

TimeSpan OffsetAtUnixSecond(std::time_t seconds) {
    std::tm local{};
    localtime_r(&seconds, &local);
    // Seconds east of UTC at that instant, daylight saving included.
    return TimeSpan(local.tm_gmtoff * TimeSpan::TicksPerSecond);
}

SystemClock& TheSystemClock() {
    static SystemClock clock;
    return clock;
}

// Not owned: a clock set here must stay alive until it is replaced. Null stands for the system
// clock.
std::atomic<Clock*> currentClock{nullptr};

}  // namespace

TimeSpan TimeSpan::FromMilliseconds(double value) { return RoundedSpan(value, 1); }
TimeSpan TimeSpan::FromSeconds(double value) { return RoundedSpan(value, 1'000); }
TimeSpan TimeSpan::FromMinutes(double value) { return RoundedSpan(value, 60'000); }
TimeSpan TimeSpan::FromHours(double value) { return RoundedSpan(value, 3'600'000); }
TimeSpan TimeSpan::FromDays(double value) { return RoundedSpan(value, 86'400'000); }

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    const std::chrono::year_month_day date{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                                           std::chrono::day(static_cast<unsigned>(day))};
    // ok() turns down days the month lacks, such as 29 February 2023.
    if (year < 1 || year > 9999 || month < 1 || day < 1 || !date.ok()) throw std::out_of_range("no such date");
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
        millisecond > 999)
        throw std::out_of_range("no such time of day");
    const std::int64_t days = (sys_days(date) - FirstDay).count();
    ticks_ = days * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour + minute * TimeSpan::TicksPerMinute +
             second * TimeSpan::TicksPerSecond + millisecond * TimeSpan::TicksPerMillisecond;
}

int DateTime::Year() const { return static_cast<int>(CivilDate(*this).year()); }
int DateTime::Month() const { return static_cast<int>(static_cast<unsigned>(CivilDate(*this).month())); }
int DateTime::Day() const { return static_cast<int>(static_cast<unsigned>(CivilDate(*this).day())); }

Weekday DateTime::DayOfWeek() const {
    // c_encoding() gives 0 for Sunday up to 6 for Saturday, and the cast needs Weekday to number
    // its days the same way.
    return static_cast<Weekday>(std::chrono::weekday(CivilDay(*this)).c_encoding());
}

int DateTime::DayOfYear() const {
    const sys_days newYear = sys_days(CivilDate(*this).year() / 1 / 1);
    // 1 January is 0 days after itself, hence the added 1; 31 December of a leap year gives 366.
    return static_cast<int>((CivilDay(*this) - newYear).count()) + 1;
}

Clock& Clock::Current() {
    Clock* clock = currentClock.load();
    return clock != nullptr ? *clock : TheSystemClock();
}

void Clock::SetCurrent(Clock* clock) { currentClock.store(clock); }

DateTime SystemClock::UtcNow() const {
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    const auto ticks = std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>>(
        sinceEpoch);
    return DateTime(UnixEpochTicks + ticks.count());
}

DateTime SystemClock::Now() const { return ToLocal(UtcNow()); }

DateTime SystemClock::ToLocal(DateTime utc) const {
    // The offset is looked up for the whole second, but added to the full value, so fractions of a
    // second survive.
    return utc + OffsetAtUnixSecond(static_cast<std::time_t>(UnixSeconds(utc)));
}

TimeSpan SystemClock::LocalOffset(DateTime local) const {
    // mktime reads the fields as local time and decides daylight saving itself.
    std::tm fields{};
    // tm counts years from 1900 and months from 0, so March 2024 is 124 and 2.
    fields.tm_year = local.Year() - 1900;
    fields.tm_mon = local.Month() - 1;
    fields.tm_mday = local.Day();
    fields.tm_hour = local.Hour();
    fields.tm_min = local.Minute();
    fields.tm_sec = local.Second();
    fields.tm_isdst = -1;
    // Called for what it writes into fields: tm_gmtoff then matches the daylight-saving state it
    // settled on. The returned time isn't needed.
    std::mktime(&fields);
    return TimeSpan(fields.tm_gmtoff * TimeSpan::TicksPerSecond);
}

}  // namespace engine
