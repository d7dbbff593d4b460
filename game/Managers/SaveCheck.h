// What a loaded save value is held to before the game uses it. A damaged or hand-edited file can
// hold anything JSON can: a member of the wrong type, a level of -2^31 that a price loop counts up
// from, a count that makes one object per item, a list of thirty thousand entries. Conforms tells
// whether every member a file holds is of the type the game saves there; the clamps hold numbers
// and lengths to what the game can take. Each returns false when the value was not as the game
// would have saved it, so that the file is kept aside before the next save writes over it.
#pragma once

#include <algorithm>
#include <cstddef>
#include <type_traits>
#include <vector>

#include "Home/GainsType.h"
#include "Managers/SaveArrayJson.h"
#include "engine/json/Json.h"

namespace save_check {

template <class T>
struct IsSaveArray : std::false_type {};
template <class T, std::size_t N>
struct IsSaveArray<SaveArray<T, N>> : std::true_type {
    using Element = T;
    static constexpr std::size_t length = N;
};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

// True when every value `json` holds reads as the type the game keeps there: members a record
// lacks are fine (an older save), members of another type or of no field are not, nor are fixed-length arrays
// that are longer than their length (shorter ones are older saves and are padded).
template <class T>
bool Conforms(const engine::Json& json) {
    if constexpr (IsSaveArray<T>::value) {
        if (json.is_null()) return true;
        if (!json.is_array()) return false;
        if (IsSaveArray<T>::length > 0 && json.size() > IsSaveArray<T>::length) return false;
        return std::all_of(json.begin(), json.end(),
                           [](const engine::Json& item) { return Conforms<typename IsSaveArray<T>::Element>(item); });
    } else if constexpr (IsVector<T>::value) {
        if (json.is_null()) return true;
        return json.is_array() && std::all_of(json.begin(), json.end(), [](const engine::Json& item) {
                   return Conforms<typename T::value_type>(item);
               });
    } else if constexpr (engine::json_detail::Record<T>) {
        if (!json.is_object()) return false;
        T probe{};
        bool fits = true;
        std::size_t known = 0;
        IsleforgeVisitFields(probe, [&](const char* name, auto& field) {
            const auto member = json.find(name);
            if (member == json.end()) return;
            ++known;
            fits = fits && Conforms<std::decay_t<decltype(field)>>(*member);
        });
        // A member the record does not have (a misspelt name, say) would be dropped by the next save.
        return fits && known == json.size();
    } else {
        T probe{};
        return engine::ReadValue(json, probe);
    }
}

// Holds `value` to [low, high].
template <class T>
constexpr bool Clamp(T& value, T low, T high) {
    const T held = std::clamp(value, low, high);
    const bool fits = held == value;
    value = held;
    return fits;
}

// Cuts a list to `most` entries.
template <class T, std::size_t N>
bool CapLength(SaveArray<T, N>& list, std::size_t most) {
    if (!list || list->size() <= most) return true;
    list->resize(most);
    return false;
}

// Cuts a list of records to `most` entries and holds each to `check`.
template <class T, std::size_t N, class Check>
bool EachWithin(SaveArray<T, N>& list, std::size_t most, Check check) {
    bool fits = CapLength(list, most);
    if (list) {
        for (T& entry : *list) fits = check(entry) && fits;
    }
    return fits;
}

// A list of goods (GainsType values) cut to `most` and rid of kinds the game does not have.
template <std::size_t N>
bool GoodsWithin(SaveArray<int, N>& kinds, std::size_t most) {
    bool fits = CapLength(kinds, most);
    if (!kinds) return fits;
    const auto unknown = [](int kind) {
        return kind < static_cast<int>(GainsType::Gain1) || kind > static_cast<int>(GainsType::Gain5);
    };
    const auto end = std::remove_if(kinds->begin(), kinds->end(), unknown);
    fits = fits && end == kinds->end();
    kinds->erase(end, kinds->end());
    return fits;
}

// A kind of goods outside GainsType is taken as the made kind, the first.
inline bool GoodWithin(GainsType& kind) {
    if (kind >= GainsType::Gain1 && kind <= GainsType::Gain5) return true;
    kind = GainsType::Gain1;
    return false;
}

}  // namespace save_check
