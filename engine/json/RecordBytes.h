#pragma once
// Records declared with ISLEFORGE_FIELDS in a compact binary form, for values read once from a
// data file and kept on disk in that form (engine/json/CookedJson.h). Fields follow one another
// in declaration order without their names; RecordShape names them and their types, so that a
// form written for another declaration of the record is told apart instead of misread.
//
// Field types: bool, integers, floating point, enums, std::string, std::vector of these and
// records declared the same way.

#include <concepts>
#include <cstdint>
#include <string>
#include <type_traits>

#include "engine/json/Json.h"
#include "engine/nav/NavBakeBytes.h"

namespace engine {

template <class T>
void WriteRecordBytes(ByteWriter& out, const T& value) {
    if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>) {
        out.Value(value);
    } else if constexpr (std::same_as<T, std::string>) {
        out.Text(value);
    } else if constexpr (json_detail::IsVector<T>::value) {
        out.Value(static_cast<std::uint64_t>(value.size()));
        for (const typename T::value_type& item : value) WriteRecordBytes(out, item);
    } else {
        static_assert(json_detail::Record<T>, "a field type the binary form does not take");
        IsleforgeVisitFields(value, [&out](const char*, const auto& field) { WriteRecordBytes(out, field); });
    }
}

// False when the bytes run out first; value is then partly read.
template <class T>
bool ReadRecordBytes(ByteReader& in, T& value) {
    if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>) {
        return in.Value(value);
    } else if constexpr (std::same_as<T, std::string>) {
        return in.Text(value);
    } else if constexpr (json_detail::IsVector<T>::value) {
        std::uint64_t count = 0;
        // Every item takes a byte at least, so a count past the bytes left is damage.
        if (!in.Value(count) || count > in.rest().size()) return false;
        value.clear();
        value.reserve(static_cast<std::size_t>(count));
        for (std::uint64_t i = 0; i < count; ++i) {
            typename T::value_type item{};
            if (!ReadRecordBytes(in, item)) return false;
            value.push_back(std::move(item));
        }
        return true;
    } else {
        static_assert(json_detail::Record<T>, "a field type the binary form does not take");
        bool read = true;
        IsleforgeVisitFields(value, [&](const char*, auto& field) { read = read && ReadRecordBytes(in, field); });
        return read;
    }
}

namespace record_bytes_detail {

template <class T>
void AppendShape(std::string& shape) {
    if constexpr (std::same_as<T, bool>) {
        shape += 'b';
    } else if constexpr (std::is_enum_v<T>) {
        AppendShape<std::underlying_type_t<T>>(shape);
    } else if constexpr (std::is_arithmetic_v<T>) {
        shape += std::is_floating_point_v<T> ? 'f' : std::is_signed_v<T> ? 'i' : 'u';
        shape += std::to_string(sizeof(T));
    } else if constexpr (std::same_as<T, std::string>) {
        shape += 's';
    } else if constexpr (json_detail::IsVector<T>::value) {
        shape += '[';
        AppendShape<typename T::value_type>(shape);
        shape += ']';
    } else {
        static_assert(json_detail::Record<T>, "a field type the binary form does not take");
        shape += '{';
        const T record{};
        IsleforgeVisitFields(record, [&shape](const char* name, const auto& field) {
            shape += name;
            shape += ':';
            AppendShape<std::remove_cvref_t<decltype(field)>>(shape);
            shape += ',';
        });
        shape += '}';
    }
}

}  // namespace record_bytes_detail

// The names and types of T's fields, nested records and items included, as text: equal for two
// declarations exactly when their binary forms are laid out alike.
template <class T>
std::string RecordShape() {
    std::string shape;
    record_bytes_detail::AppendShape<T>(shape);
    return shape;
}

}  // namespace engine
