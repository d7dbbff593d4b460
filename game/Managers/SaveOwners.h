// The owners of the saved fields: the managers the home scene makes for the save groups to load
// into and write from, and the few owners made elsewhere. A save group names its owner, and an
// owner not listed here does not compile, so a new group's manager cannot be left out of the scene.
#pragma once

#include <tuple>
#include <type_traits>

class AudioManager;
class BattleField;
class BattleManager;
class ClothManager;
class CropOffice;
class DropManager;
class EmpireManager;
class EngineManager;
class HomeManager;
class OrderManager;
class PartnerManager;
class SettleManager;
class TaskManager;
class TechManager;
class WeaponManager;

namespace save_binding {

// A manager the home scene makes, on an object of this name.
template <class T>
struct SceneOwner {
    using Type = T;
    const char* name;
};

// In the order the scene makes them, before the save manager that loads into them.
inline constexpr std::tuple kSceneOwners{
    SceneOwner<HomeManager>{"HomeManager"}, SceneOwner<TaskManager>{"TaskManager"},
    SceneOwner<OrderManager>{"OrderManager"}, SceneOwner<DropManager>{"DropManager"},
    SceneOwner<SettleManager>{"SettleManager"}, SceneOwner<PartnerManager>{"PartnerManager"},
    SceneOwner<TechManager>{"TechManager"}, SceneOwner<EmpireManager>{"EmpireManager"},
    SceneOwner<EngineManager>{"EngineManager"}, SceneOwner<BattleManager>{"BattleManager"},
    // Kept across scene changes; a copy brought by a later scene gives way to the kept one.
    SceneOwner<ClothManager>{"ClothManager"}, SceneOwner<WeaponManager>{"WeaponManager"}};

// The audio manager comes with the objects every scene shares; the office and the battle field
// are stations of the island.
using OwnersMadeElsewhere = std::tuple<AudioManager, CropOffice, BattleField>;

template <class Owner, class... Elsewhere>
constexpr bool IsOwner(const std::tuple<Elsewhere...>*) {
    const bool inScene = std::apply(
        [](const auto&... owner) { return (std::is_same_v<typename std::decay_t<decltype(owner)>::Type, Owner> || ...); },
        kSceneOwners);
    return inScene || (std::is_same_v<Owner, Elsewhere> || ...);
}

template <class Owner>
inline constexpr bool kIsOwner = IsOwner<Owner>(static_cast<const OwnersMadeElsewhere*>(nullptr));

}  // namespace save_binding
