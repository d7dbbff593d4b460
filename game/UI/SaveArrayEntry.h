// Entry i of a saved array, read as its made value when the array is unset or shorter: what the
// screens read of the pay record, whose arrays an old save may leave unset.
#pragma once

#include <cstddef>

#include "Managers/SaveArray.h"

template <class T, std::size_t Length>
T EntryOf(const SaveArray<T, Length>& array, std::size_t i) {
    return array && i < array->size() ? (*array)[i] : T{};
}
