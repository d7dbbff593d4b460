// A saved array's JSON form (Managers/SaveArray.h): unset is null, set is an array of its elements.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "Managers/SaveArray.h"
#include "engine/json/Json.h"

template <class T, std::size_t Length>
void to_json(engine::Json& json, const SaveArray<T, Length>& array) {
    if (array) {
        json = *array;
    } else {
        json = nullptr;
    }
}

// Throws for anything but an array of T, so that a record's field keeps its made value.
template <class T, std::size_t Length>
void from_json(const engine::Json& json, SaveArray<T, Length>& array) {
    std::vector<T> items;
    if (!json.is_array() || !engine::ReadValue(json, items))
        throw engine::Json::type_error::create(302, "a saved array must be an array of its element type", &json);
    if constexpr (Length > 0) items.resize(Length);
    array = std::move(items);
}
