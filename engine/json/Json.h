#pragma once
// JSON for saves and data files: nlohmann's ordered_json (members keep the order
// they were written or read in), a parser that reports failure instead of
// throwing, and the reading and writing of records whose fields ISLEFORGE_FIELDS
// declares (engine/json/Fields.h).
//
// Reading is forgiving, as old or hand-edited saves need: a member that is
// missing, null or of another type leaves its field at the value the record
// was default-constructed with (0, false, empty text). It does not validate
// files beyond that, nor pretty-print: output is compact.
//
//     struct GuideMeta { bool isGuide = false; int step = 0; };
//     ISLEFORGE_FIELDS(GuideMeta, isGuide, step)   // at namespace scope, beside the record
//     ISLEFORGE_JSON(GuideMeta)                    // in one source file
//
// Field types: bool, integers, float, double, enums (as their integer value),
// std::string, DateTime, records declared the same way, std::vector of any of
// these (null reads as empty) and std::map / std::unordered_map with text keys.
// Any other type plugs in by declaring, in its own namespace,
//     void to_json(engine::Json&, const T&);
//     void from_json(const engine::Json&, T&);   // throws on a value it cannot take
// and a throwing from_json leaves the field at its default.

#include <cmath>
#include <concepts>
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Clock.h"
#include "engine/json/Fields.h"

namespace engine {

// Arrays and objects nested deeper than this make a document damaged: no save or data file comes
// near it, and building a deeper tree would cost stack in the library's copies of subtrees.
inline constexpr int kMaxJsonDepth = 100;

// The parsed document, or nothing when the text is not JSON or nests deeper than kMaxJsonDepth.
std::optional<Json> ParseJson(std::string_view text);

// Calls handle(key, value) for each member of the JSON object the text holds, in document order,
// each value parsed on its own and handed over (to be moved from, if wanted) before the next is
// read, so the whole document is never built: a large table costs one row at a time. A key given
// twice is handed over twice. False when the text is not JSON, not an object or nests deeper than
// kMaxJsonDepth; the members before the fault have been handed over by then.
bool ParseJsonMembers(std::string_view text, const std::function<void(std::string& key, Json& value)>& handle);

// What ParseJsonRows hands over. Each member of the document's object is a row: one that is an
// object comes as BeginRow, Field for each of its members in document order (a name given twice
// comes twice), EndRow; any other comes whole. Values may be moved from.
class JsonRows {
public:
    virtual void BeginRow(std::string& key) = 0;
    virtual void Field(std::string& name, Json& value) = 0;
    virtual void EndRow() = 0;
    virtual void WholeRow(std::string& key, Json& value) = 0;

protected:
    ~JsonRows() = default;
};

// ParseJsonMembers with each member that is an object taken apart into its fields, so that the
// member's own object is never built. False on the same faults; rows ended before have been handed over.
bool ParseJsonRows(std::string_view text, JsonRows& rows);

// Calls fn(key, value) for each member of an object in document order; does
// nothing for any other kind of value.
template <class Fn>
void ForEachMember(const Json& object, Fn&& fn) {
    if (!object.is_object()) return;
    for (auto member = object.begin(); member != object.end(); ++member) fn(member.key(), member.value());
}

// Dates are ISO 8601 local time with seven fraction digits and the current
// clock's offset: "2026-12-27T14:05:09.1234567+01:00". MinValue is written
// without an offset. Reading also takes fewer fraction digits and 'Z', and
// converts a stamp from another offset to local time.
void to_json(Json& json, DateTime time);
void from_json(const Json& json, DateTime& time);

template <class T>
bool ReadValue(const Json& json, T& value);

namespace json_detail {

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsTextMap : std::false_type {};
template <class V, class C, class A>
struct IsTextMap<std::map<std::string, V, C, A>> : std::true_type {};
template <class V, class H, class E, class A>
struct IsTextMap<std::unordered_map<std::string, V, H, E, A>> : std::true_type {};

struct IgnoreField {
    template <class Field>
    void operator()(const char*, Field&) const {}
};

// A type declared with ISLEFORGE_FIELDS.
template <class T>
concept Record = requires(T& record) { IsleforgeVisitFields(record, IgnoreField{}); };

template <class T>
bool ReadInteger(const Json& json, T& value) {
    if (json.is_number_unsigned()) {
        const auto number = json.get<std::uint64_t>();
        if (!std::in_range<T>(number)) return false;
        value = static_cast<T>(number);
        return true;
    }
    if (json.is_number_integer()) {
        const auto number = json.get<std::int64_t>();
        if (!std::in_range<T>(number)) return false;
        value = static_cast<T>(number);
        return true;
    }
    if (json.is_number_float()) {
        // A whole number written with a fraction part (3.0) still counts.
        const double number = json.get<double>();
        constexpr double int64Limit = 9223372036854775808.0;
        if (std::trunc(number) != number || !(std::fabs(number) < int64Limit)) return false;
        const auto whole = static_cast<std::int64_t>(number);
        if (!std::in_range<T>(whole)) return false;
        value = static_cast<T>(whole);
        return true;
    }
    return false;
}

template <class T>
void WriteRecord(Json& json, const T& record) {
    json = Json::object();
    IsleforgeVisitFields(record, [&json](const char* name, const auto& field) { json[name] = field; });
}

template <class T>
void ReadRecord(const Json& json, T& record) {
    if (!json.is_object()) return;
    IsleforgeVisitFields(record, [&json](const char* name, auto& field) {
        const auto member = json.find(name);
        if (member != json.end()) ReadValue(*member, field);
    });
}

}  // namespace json_detail

// Reads json into value when it has a fitting type and returns true; otherwise
// leaves value untouched and returns false. Records, vectors and maps are read
// afresh, so members missing from the JSON get their type's defaults.
template <class T>
bool ReadValue(const Json& json, T& value) {
    if constexpr (std::same_as<T, bool>) {
        if (!json.is_boolean()) return false;
        value = json.get<bool>();
        return true;
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> number{};
        if (!json_detail::ReadInteger(json, number)) return false;
        value = static_cast<T>(number);
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        return json_detail::ReadInteger(json, value);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!json.is_number()) return false;
        value = static_cast<T>(json.get<double>());
        return true;
    } else if constexpr (std::same_as<T, std::string>) {
        if (!json.is_string()) return false;
        value = json.get<std::string>();
        return true;
    } else if constexpr (json_detail::IsVector<T>::value) {
        if (json.is_null()) {
            value.clear();
            return true;
        }
        if (!json.is_array()) return false;
        T items;
        items.reserve(json.size());
        for (const auto& item : json) {
            typename T::value_type element{};
            if (!ReadValue(item, element)) return false;
            items.push_back(std::move(element));
        }
        value = std::move(items);
        return true;
    } else if constexpr (json_detail::IsTextMap<T>::value) {
        if (!json.is_object()) return false;
        T entries;
        for (auto member = json.begin(); member != json.end(); ++member) {
            typename T::mapped_type entry{};
            if (!ReadValue(member.value(), entry)) return false;
            entries.emplace(member.key(), std::move(entry));
        }
        value = std::move(entries);
        return true;
    } else if constexpr (json_detail::Record<T>) {
        if (!json.is_object()) return false;
        T record{};
        json_detail::ReadRecord(json, record);
        value = std::move(record);
        return true;
    } else {
        try {
            value = json.get<T>();
            return true;
        } catch (const std::exception&) {
            return false;
        }
    }
}

}  // namespace engine

// Defines the JSON binding ISLEFORGE_FIELDS declared, in the record's namespace. A record private
// to one source file may be read only field by field, never through these.
#define ISLEFORGE_JSON(Type)                                                          \
    [[maybe_unused]] void to_json(::engine::Json& json, const Type& record) {         \
        ::engine::json_detail::WriteRecord(json, record);                             \
    }                                                                                 \
    [[maybe_unused]] void from_json(const ::engine::Json& json, Type& record) {       \
        ::engine::json_detail::ReadRecord(json, record);                              \
    }
