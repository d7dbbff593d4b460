// An array inside a saved value. It can be unset, as an array the game never gave one is: unset it
// is written as null, set it is written as a JSON array of its elements. It is a std::optional of
// a std::vector, so `if (meta.slimes)`, `meta.slimes->size()`, `(*meta.slimes)[i]`,
// `meta.slimes = items` and `meta.slimes.reset()` read as they do on any optional.
//
// Length > 0 fixes the length of what a load gives: a shorter saved array is padded with made
// elements (T{}), a longer one is cut, so an old or hand-edited save never makes the game index
// past the end. Only arrays of plain values have a Length: a made record padded into an array of
// records would read as a real entry (a made MachineMeta is a built machine), not as nothing.
//
// Reading keeps the record rules of engine/json/Json.h: null, a value that is not an array, or an
// element of the wrong type leaves the field at its made value.
#pragma once

#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include "engine/json/Fields.h"

// Asks for an array that a new record already holds: Length made elements.
struct FilledArray {
    explicit FilledArray() = default;
};
inline constexpr FilledArray filledArray{};

template <class T, std::size_t Length = 0>
class SaveArray : public std::optional<std::vector<T>> {
    using Base = std::optional<std::vector<T>>;

public:
    using Base::Base;
    using Base::operator=;
    SaveArray() = default;
    explicit SaveArray(FilledArray)
        requires(Length > 0)
        : Base(std::in_place, Length) {}

    // Two unset arrays are equal; set ones compare their elements.
    friend bool operator==(const SaveArray& a, const SaveArray& b) {
        return static_cast<const Base&>(a) == static_cast<const Base&>(b);
    }
};

// Its JSON form, defined in Managers/SaveArrayJson.h for the files that read or write one.
template <class T, std::size_t Length>
void to_json(engine::Json& json, const SaveArray<T, Length>& array);
template <class T, std::size_t Length>
void from_json(const engine::Json& json, SaveArray<T, Length>& array);
