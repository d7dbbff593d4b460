#pragma once
// The wall clock as the game sees it: local dates and times, spans between
// them, and a clock that can be swapped for a fake in tests.
//
// DateTime is local wall time counted in 100-ns ticks from 0001-01-01 00:00:00,
// with no time zone stored in it; the zone lives in the Clock (its offset from
// UTC at a given local time). Fractional Add... and From... arguments round to
// the nearest millisecond, as the runtime the game was first written for did.
// This is not the frame clock: scaled and unscaled game time belong to Time.

#include <compare>
#include <cstdint>

namespace engine {

// A signed length of time in 100-ns ticks.
class TimeSpan {
public:
    static constexpr std::int64_t TicksPerMillisecond = 10'000;
    static constexpr std::int64_t TicksPerSecond = 1'000 * TicksPerMillisecond;
    static constexpr std::int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr std::int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr std::int64_t TicksPerDay = 24 * TicksPerHour;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(std::int64_t ticks) : ticks_(ticks) {}

    static constexpr TimeSpan Zero() { return TimeSpan(); }
    static TimeSpan FromMilliseconds(double value);
    static TimeSpan FromSeconds(double value);
    static TimeSpan FromMinutes(double value);
    static TimeSpan FromHours(double value);
    static TimeSpan FromDays(double value);

    constexpr std::int64_t Ticks() const { return ticks_; }

    // Whole components, truncated toward zero like the totals' integer parts.
    constexpr int Days() const { return static_cast<int>(ticks_ / TicksPerDay); }
    constexpr int Hours() const { return static_cast<int>(ticks_ / TicksPerHour % 24); }
    constexpr int Minutes() const { return static_cast<int>(ticks_ / TicksPerMinute % 60); }
    constexpr int Seconds() const { return static_cast<int>(ticks_ / TicksPerSecond % 60); }
    constexpr int Milliseconds() const { return static_cast<int>(ticks_ / TicksPerMillisecond % 1000); }

    constexpr double TotalDays() const { return static_cast<double>(ticks_) / TicksPerDay; }
    constexpr double TotalHours() const { return static_cast<double>(ticks_) / TicksPerHour; }
    constexpr double TotalMinutes() const { return static_cast<double>(ticks_) / TicksPerMinute; }
    constexpr double TotalSeconds() const { return static_cast<double>(ticks_) / TicksPerSecond; }
    constexpr double TotalMilliseconds() const { return static_cast<double>(ticks_) / TicksPerMillisecond; }

    constexpr TimeSpan operator-() const { return TimeSpan(-ticks_); }
    constexpr TimeSpan operator+(TimeSpan other) const { return TimeSpan(ticks_ + other.ticks_); }
    constexpr TimeSpan operator-(TimeSpan other) const { return TimeSpan(ticks_ - other.ticks_); }
    constexpr TimeSpan& operator+=(TimeSpan other) { ticks_ += other.ticks_; return *this; }
    constexpr TimeSpan& operator-=(TimeSpan other) { ticks_ -= other.ticks_; return *this; }
    constexpr auto operator<=>(const TimeSpan&) const = default;

private:
    std::int64_t ticks_ = 0;
};

enum class Weekday : int { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

// A local date and time; default-constructed it is MinValue, the game's "never".
class DateTime {
public:
    constexpr DateTime() = default;
    constexpr explicit DateTime(std::int64_t ticks) : ticks_(ticks) {}
    // Throws std::out_of_range for a date or time that does not exist.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
             int millisecond = 0);

    static constexpr DateTime MinValue() { return DateTime(); }

    constexpr std::int64_t Ticks() const { return ticks_; }

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return TimeOfDay().Hours(); }
    int Minute() const { return TimeOfDay().Minutes(); }
    int Second() const { return TimeOfDay().Seconds(); }
    int Millisecond() const { return TimeOfDay().Milliseconds(); }
    Weekday DayOfWeek() const;
    int DayOfYear() const;

    constexpr DateTime Date() const { return DateTime(ticks_ - ticks_ % TimeSpan::TicksPerDay); }
    constexpr TimeSpan TimeOfDay() const { return TimeSpan(ticks_ % TimeSpan::TicksPerDay); }

    constexpr DateTime Add(TimeSpan span) const { return DateTime(ticks_ + span.Ticks()); }
    DateTime AddMilliseconds(double value) const { return Add(TimeSpan::FromMilliseconds(value)); }
    DateTime AddSeconds(double value) const { return Add(TimeSpan::FromSeconds(value)); }
    DateTime AddMinutes(double value) const { return Add(TimeSpan::FromMinutes(value)); }
    DateTime AddHours(double value) const { return Add(TimeSpan::FromHours(value)); }
    DateTime AddDays(double value) const { return Add(TimeSpan::FromDays(value)); }

    constexpr DateTime operator+(TimeSpan span) const { return Add(span); }
    constexpr DateTime operator-(TimeSpan span) const { return Add(-span); }
    constexpr TimeSpan operator-(DateTime other) const { return TimeSpan(ticks_ - other.ticks_); }
    constexpr DateTime& operator+=(TimeSpan span) { ticks_ += span.Ticks(); return *this; }
    constexpr DateTime& operator-=(TimeSpan span) { ticks_ -= span.Ticks(); return *this; }
    constexpr auto operator<=>(const DateTime&) const = default;

private:
    std::int64_t ticks_ = 0;
};

// The wall clock and its local time zone.
class Clock {
public:
    virtual ~Clock() = default;

    virtual DateTime Now() const = 0;
    virtual DateTime UtcNow() const = 0;
    // The local zone's offset from UTC in force at that local time.
    virtual TimeSpan LocalOffset(DateTime local) const = 0;
    // The local time of a UTC date and time.
    virtual DateTime ToLocal(DateTime utc) const = 0;

    DateTime Today() const { return Now().Date(); }
    DateTime ToUtc(DateTime local) const { return local - LocalOffset(local); }

    // The clock the game reads; the system clock unless a test set another.
    static Clock& Current();
    // The clock is not owned; nullptr restores the system clock.
    static void SetCurrent(Clock* clock);
};

// The machine's clock in the C library's local time zone (TZ).
class SystemClock final : public Clock {
public:
    DateTime Now() const override;
    DateTime UtcNow() const override;
    TimeSpan LocalOffset(DateTime local) const override;
    DateTime ToLocal(DateTime utc) const override;
};

// A clock that stands still until told otherwise, in a zone with a fixed offset.
class FakeClock final : public Clock {
public:
    explicit FakeClock(DateTime now = DateTime(2026, 1, 1), TimeSpan offset = TimeSpan())
        : now_(now), offset_(offset) {}

    void Set(DateTime now) { now_ = now; }
    void Advance(TimeSpan span) { now_ += span; }
    void SetOffset(TimeSpan offset) { offset_ = offset; }

    DateTime Now() const override { return now_; }
    DateTime UtcNow() const override { return now_ - offset_; }
    TimeSpan LocalOffset(DateTime) const override { return offset_; }
    DateTime ToLocal(DateTime utc) const override { return utc + offset_; }

private:
    DateTime now_;
    TimeSpan offset_;
};

}  // namespace engine
