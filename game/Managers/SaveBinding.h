// The declarations the save groups are written as. Each pairs a saved place (a key of the store, or
// a member of a saved record) with the live field it mirrors, once; the load walks the pairs one
// way and the write the other, so a field can neither be saved and never loaded nor loaded from a
// key it is not written to. What a group does beyond copying (the seconds away, a rule of a table,
// a field read by another group) stays plain code beside its declaration.
//
//     constexpr auto kTech = Fields<TechManager>(Both(&TechMeta::techLevel, &TechManager::techLevel), ...);
//     TakeEach(kTech, saved, *tech);   // at load
//     GiveEach(kTech, *tech, saved);   // at save
//
// A live field is named by a member pointer or, for a nested or indexed field, by a lambda that
// returns a reference to it. Live fixed arrays and vectors mirror saved arrays (SaveArray):
// loading copies as many elements as both hold, saving writes every element. A group names the
// one owner of its live fields, which Managers/SaveOwners.h must list.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <functional>
#include <tuple>
#include <type_traits>
#include <vector>

#include "Managers/SaveArray.h"
#include "Managers/SaveKeys.h"
#include "Managers/SaveOwners.h"

namespace save_binding {

// ---- copying between a saved shape and a live one ----

template <class T>
void Take(const T& saved, T& live) {
    live = saved;
}
template <class T, std::size_t N>
void Take(const SaveArray<T, N>& saved, std::vector<T>& live) {
    live = saved ? *saved : std::vector<T>{};
}
template <class T, std::size_t N, std::size_t M>
void Take(const SaveArray<T, N>& saved, std::array<T, M>& live) {
    if (!saved) return;
    std::copy_n(saved->begin(), std::min(saved->size(), M), live.begin());
}

template <class T>
void Give(const T& live, T& saved) {
    saved = live;
}
template <class T, std::size_t N>
void Give(const std::vector<T>& live, SaveArray<T, N>& saved) {
    saved = live;
}
template <class T, std::size_t N, std::size_t M>
void Give(const std::array<T, M>& live, SaveArray<T, N>& saved) {
    saved = std::vector<T>(live.begin(), live.end());
}

// ---- the declarations ----

// A saved place and the live field it mirrors. Written only: the load is plain code beside the
// declaration (it puts the value back some other way, or another group reads it).
template <class SavedAt, class LiveAt, bool kLoads>
struct Mirror {
    static constexpr bool kLoadsField = kLoads;
    SavedAt saved;
    LiveAt live;
};

template <class SavedAt, class LiveAt>
constexpr Mirror<SavedAt, LiveAt, true> Both(SavedAt saved, LiveAt live) {
    return {saved, live};
}
template <class SavedAt, class LiveAt>
constexpr Mirror<SavedAt, LiveAt, false> Written(SavedAt saved, LiveAt live) {
    return {saved, live};
}
// A key of the store and its live field.
template <class T, class LiveAt>
constexpr Mirror<const SaveKey<T>*, LiveAt, true> Both(const SaveKey<T>& key, LiveAt live) {
    return {&key, live};
}
template <class T, class LiveAt>
constexpr Mirror<const SaveKey<T>*, LiveAt, false> Written(const SaveKey<T>& key, LiveAt live) {
    return {&key, live};
}

// The mirrors of one group, all of them fields of `Owner`.
template <class Owner, class... Mirrors>
struct Group {
    std::tuple<Mirrors...> mirrors;
};

template <class Owner, class... Mirrors>
constexpr Group<Owner, Mirrors...> Fields(Mirrors... mirrors) {
    static_assert(kIsOwner<Owner>, "list the group's owner in Managers/SaveOwners.h, so the scene makes it");
    return {{mirrors...}};
}

// ---- walking them ----

// Record members into the live fields.
template <class Meta, class Owner, class... Mirrors>
void TakeEach(const Group<Owner, Mirrors...>& group, const Meta& saved, std::type_identity_t<Owner>& owner) {
    std::apply(
        [&](const auto&... mirror) {
            (
                [&](const auto& m) {
                    if constexpr (std::decay_t<decltype(m)>::kLoadsField)
                        Take(std::invoke(m.saved, saved), std::invoke(m.live, owner));
                }(mirror),
                ...);
        },
        group.mirrors);
}

// The live fields into record members.
template <class Meta, class Owner, class... Mirrors>
void GiveEach(const Group<Owner, Mirrors...>& group, const std::type_identity_t<Owner>& owner, Meta& saved) {
    std::apply([&](const auto&... m) { (Give(std::invoke(m.live, owner), std::invoke(m.saved, saved)), ...); },
               group.mirrors);
}

// Each key that loads into its live field; a missing or damaged key leaves the field as it is.
template <class Owner, class... Mirrors>
void LoadEach(const Group<Owner, Mirrors...>& keys, const engine::SaveStore& store, std::type_identity_t<Owner>& owner) {
    std::apply(
        [&](const auto&... mirror) {
            (
                [&](const auto& m) {
                    if constexpr (std::decay_t<decltype(m)>::kLoadsField) {
                        typename std::decay_t<decltype(*m.saved)>::Type value{};
                        if (m.saved->LoadInto(store, value)) Take(value, std::invoke(m.live, owner));
                    }
                }(mirror),
                ...);
        },
        keys.mirrors);
}

// Each key from its live field, on the store or one of its batches.
template <class Store, class Owner, class... Mirrors>
void SaveEach(const Group<Owner, Mirrors...>& keys, Store& store, const std::type_identity_t<Owner>& owner) {
    std::apply(
        [&](const auto&... m) {
            (
                [&](const auto& key) {
                    typename std::decay_t<decltype(*key)>::Type value{};
                    Give(std::invoke(m.live, owner), value);
                    key->Save(store, value);
                }(m.saved),
                ...);
        },
        keys.mirrors);
}

}  // namespace save_binding
