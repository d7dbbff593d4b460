#include "engine/json/Json.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace engine {

std::optional<Json> ParseJson(std::string_view text) {
    // The library's parser keeps its own stack; refusing a container before it is built keeps
    // every later copy, dump and destruction of the tree shallow.
    bool tooDeep = false;
    const Json::parser_callback_t refuseDeep = [&tooDeep](int depth, Json::parse_event_t event, Json&) {
        const bool opens = event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start;
        if (opens && depth >= kMaxJsonDepth) tooDeep = true;
        return !tooDeep;
    };
    Json json = Json::parse(text.begin(), text.end(), refuseDeep, /*allow_exceptions=*/false);
    if (tooDeep || json.is_discarded()) return std::nullopt;
    return json;
}

namespace {

// Walks the document's object and builds, one at a time, the values below a given depth: each
// member's value (depth 1) or, for members that are objects, each of their members (depth 2). A
// built value is handed to Done(); the containers above it are only walked through.
class PieceParser : public nlohmann::json_sax<Json> {
public:
    bool null() override { return Value(nullptr); }
    bool boolean(bool value) override { return Value(value); }
    bool number_integer(number_integer_t value) override { return Value(value); }
    bool number_unsigned(number_unsigned_t value) override { return Value(value); }
    bool number_float(number_float_t value, const string_t&) override { return Value(value); }
    bool string(string_t& value) override { return Value(std::move(value)); }
    bool binary(binary_t& value) override { return Value(Json::binary(std::move(value))); }
    bool start_object(std::size_t) override { return Open(Json::value_t::object); }
    bool start_array(std::size_t) override { return Open(Json::value_t::array); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }
    bool key(string_t& key) override {
        if (!open_.empty()) {
            key_ = std::move(key);
        } else if (depth_ == 1) {
            memberKey_ = std::move(key);
        } else {
            fieldKey_ = std::move(key);
        }
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

protected:
    explicit PieceParser(bool intoFields) : intoFields_(intoFields) {}

    // A whole member; for one split into fields, Begin, each field, then End.
    virtual void Member(std::string& key, Json& value) = 0;
    virtual void Begin(std::string&) {}
    virtual void Field(std::string&, Json&) {}
    virtual void End() {}

private:
    bool Open(Json::value_t type) {
        if (depth_ >= kMaxJsonDepth) return false;
        ++depth_;
        // The document's own object is only walked through, and so is a member split into fields.
        if (depth_ == 1) return type == Json::value_t::object;
        if (depth_ == 2 && open_.empty() && intoFields_ && type == Json::value_t::object) {
            Begin(memberKey_);
            return true;
        }
        open_.push_back(&Place(Json(type)));
        return true;
    }

    bool Close() {
        --depth_;
        if (open_.empty()) {
            if (depth_ == 1) End();
            return true;
        }
        open_.pop_back();
        if (open_.empty()) Hand();
        return true;
    }

    bool Value(Json&& value) {
        if (depth_ == 0) return false;  // a document that is a single value
        Place(std::move(value));
        if (open_.empty()) Hand();
        return true;
    }

    void Hand() {
        if (depth_ == 1) {
            Member(memberKey_, piece_);
        } else {
            Field(fieldKey_, piece_);
        }
    }

    // Puts value where the next one goes (the piece itself, the end of the open array or the
    // open object's last key) and returns it there. Only the innermost open container grows, so
    // the places of the ones around it stay put.
    Json& Place(Json&& value) {
        if (open_.empty()) return piece_ = std::move(value);
        Json& container = *open_.back();
        if (container.is_array()) {
            container.push_back(std::move(value));
            return container.back();
        }
        return container[key_] = std::move(value);
    }

    const bool intoFields_;
    int depth_ = 0;  // containers open, the document's object included
    std::string memberKey_;
    std::string fieldKey_;
    Json piece_;
    std::vector<Json*> open_;  // within the piece
    std::string key_;          // the last key read within the piece
};

class MemberParser final : public PieceParser {
public:
    explicit MemberParser(const std::function<void(std::string&, Json&)>& handle)
        : PieceParser(false), handle_(handle) {}

private:
    void Member(std::string& key, Json& value) override { handle_(key, value); }

    const std::function<void(std::string&, Json&)>& handle_;
};

class RowParser final : public PieceParser {
public:
    explicit RowParser(JsonRows& rows) : PieceParser(true), rows_(rows) {}

private:
    void Member(std::string& key, Json& value) override { rows_.WholeRow(key, value); }
    void Begin(std::string& key) override { rows_.BeginRow(key); }
    void Field(std::string& name, Json& value) override { rows_.Field(name, value); }
    void End() override { rows_.EndRow(); }

    JsonRows& rows_;
};

}  // namespace

bool ParseJsonMembers(std::string_view text, const std::function<void(std::string& key, Json& value)>& handle) {
    MemberParser parser(handle);
    return Json::sax_parse(text.begin(), text.end(), &parser);
}

bool ParseJsonRows(std::string_view text, JsonRows& rows) {
    RowParser parser(rows);
    return Json::sax_parse(text.begin(), text.end(), &parser);
}

namespace {

constexpr int FractionDigits = 7;  // one digit per 100-ns tick

std::string FormatDate(DateTime time) {
    const std::int64_t fraction = time.Ticks() % TimeSpan::TicksPerSecond;
    char text[40];
    int length = std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%07lld", time.Year(), time.Month(),
                               time.Day(), time.Hour(), time.Minute(), time.Second(),
                               static_cast<long long>(fraction));
    if (time != DateTime::MinValue()) {
        const TimeSpan offset = Clock::Current().LocalOffset(time);
        const std::int64_t minutes = std::llabs(offset.Ticks() / TimeSpan::TicksPerMinute);
        std::snprintf(text + length, sizeof text - static_cast<std::size_t>(length), "%c%02lld:%02lld",
                      offset < TimeSpan() ? '-' : '+', static_cast<long long>(minutes / 60),
                      static_cast<long long>(minutes % 60));
    }
    return text;
}

// Reads the stamp left to right; every step fails on the first character it
// does not expect.
class DateReader {
public:
    explicit DateReader(std::string_view text) : rest_(text) {}

    std::optional<DateTime> Read() {
        int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
        if (!Number(4, year) || !Skip('-') || !Number(2, month) || !Skip('-') || !Number(2, day) || !Skip('T') ||
            !Number(2, hour) || !Skip(':') || !Number(2, minute) || !Skip(':') || !Number(2, second))
            return std::nullopt;
        DateTime wall;
        try {
            wall = DateTime(year, month, day, hour, minute, second);
        } catch (const std::out_of_range&) {
            return std::nullopt;
        }
        if (Skip('.')) {
            const auto fraction = Fraction();
            if (!fraction) return std::nullopt;
            wall += *fraction;
        }
        if (rest_.empty()) return wall;  // no offset: already local
        const auto offset = Offset();
        if (!offset || !rest_.empty()) return std::nullopt;
        const DateTime local = Clock::Current().ToLocal(wall - *offset);
        return std::max(local, DateTime::MinValue());
    }

private:
    bool Skip(char expected) {
        if (rest_.empty() || rest_.front() != expected) return false;
        rest_.remove_prefix(1);
        return true;
    }

    bool Number(std::size_t digits, int& value) {
        if (rest_.size() < digits) return false;
        for (std::size_t i = 0; i < digits; ++i)
            if (rest_[i] < '0' || rest_[i] > '9') return false;
        std::from_chars(rest_.data(), rest_.data() + digits, value);
        rest_.remove_prefix(digits);
        return true;
    }

    // Digits past the seventh are below a tick and dropped.
    std::optional<TimeSpan> Fraction() {
        std::int64_t ticks = 0;
        int digits = 0;
        for (; !rest_.empty() && rest_.front() >= '0' && rest_.front() <= '9'; rest_.remove_prefix(1), ++digits)
            if (digits < FractionDigits) ticks = ticks * 10 + (rest_.front() - '0');
        if (digits == 0) return std::nullopt;
        for (int i = digits; i < FractionDigits; ++i) ticks *= 10;
        return TimeSpan(ticks);
    }

    std::optional<TimeSpan> Offset() {
        if (Skip('Z')) return TimeSpan();
        const bool negative = Skip('-');
        if (!negative && !Skip('+')) return std::nullopt;
        int hours = 0, minutes = 0;
        if (!Number(2, hours) || !Skip(':') || !Number(2, minutes) || hours > 14 || minutes > 59) return std::nullopt;
        const TimeSpan offset(hours * TimeSpan::TicksPerHour + minutes * TimeSpan::TicksPerMinute);
        return negative ? -offset : offset;
    }

    std::string_view rest_;
};

}  // namespace

void to_json(Json& json, DateTime time) { json = FormatDate(time); }

void from_json(const Json& json, DateTime& time) {
    if (!json.is_string()) throw Json::type_error::create(302, "a date must be a string", &json);
    const auto date = DateReader(json.get_ref<const std::string&>()).Read();
    if (!date) throw Json::type_error::create(302, "not an ISO 8601 date: " + json.get<std::string>(), &json);
    time = *date;
}

}  // namespace engine
