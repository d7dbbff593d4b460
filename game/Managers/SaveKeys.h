// Every key of the save store with the type its value is written and read as, so that a key is
// never saved as one type and loaded as another. Each key is one file of the save store
// (engine/storage/SaveStore.h) holding its value's JSON: big decimals as their decimal text, dates
// as local ISO 8601 text with the offset, GainsType as its number, unset arrays as null.
#pragma once

#include <cstddef>
#include <string_view>
#include <tuple>

#include "Managers/ChallengeMeta.h"
#include "Managers/ClothmentMeta.h"
#include "Managers/CustomerMeta.h"
#include "Managers/AirportMeta.h"
#include "Managers/DropMeta.h"
#include "Managers/EmpireMeta.h"
#include "Managers/EnginementMeta.h"
#include "Managers/GuideMeta.h"
#include "Managers/MachineMeta.h"
#include "Managers/OfficeMeta.h"
#include "Managers/OrderEventMeta.h"
#include "Managers/PartnerMeta.h"
#include "Managers/PayMeta.h"
#include "Managers/PierMeta.h"
#include "Managers/SaveArrayJson.h"
#include "Managers/SaveCheck.h"
#include "Managers/SettleMeta.h"
#include "Managers/SlimeFieldMeta.h"
#include "Managers/SmithMeta.h"
#include "Managers/TaskmentMeta.h"
#include "Managers/TechMeta.h"
#include "Managers/WareHouseMeta.h"
#include "Managers/WeaponmentMeta.h"
#include "Managers/WorkerMeta.h"
#include "engine/core/Clock.h"
#include "engine/json/Json.h"
#include "engine/math/BigDecimal.h"
#include "engine/storage/SaveStore.h"

template <class T>
class SaveKey {
public:
    using Type = T;
    // Holds a loaded value to what the game can take (save_check); false when it had to change it.
    using Check = bool (*)(T&);

    constexpr explicit SaveKey(std::string_view name, Check check = nullptr) : name_(name), check_(check) {}
    constexpr std::string_view name() const { return name_; }

    // Whether the key was saved, whether its file still reads or not: a damaged key counts as
    // there, so that the group it guards loads its other keys and writes them back as they were.
    bool Exists(const engine::SaveStore& store) const { return store.Present(name_); }

    // Reads the stored value into `field` and returns true. A missing key, or a value that does not
    // read as T, leaves `field` as it was. A record is read whole: members missing from the file
    // take their made values, and so do members of another type. Whatever the file held that the
    // game would not have saved there (another type, a value out of range) is kept aside and
    // reported; the rest loads, held to the key's range.
    bool LoadInto(const engine::SaveStore& store, T& field) const {
        const auto json = store.LoadJson(name_);
        // An unset array is written as null: nothing to load, and nothing wrong.
        if (!json || (save_check::IsSaveArray<T>::value && json->is_null())) return false;
        T value{};
        if (!engine::ReadValue(*json, value)) {
            store.KeepAside(name_, "does not hold what the game saves there; it loads as missing");
            return false;
        }
        if (!save_check::Conforms<T>(*json)) {
            store.KeepAside(name_, "holds members of another type or of no field; they load as made");
        }
        if (check_ && !check_(value)) store.KeepAside(name_, "holds values out of range; they load within it");
        field = std::move(value);
        return true;
    }

    // T's made value when the key is missing or unreadable.
    T Load(const engine::SaveStore& store) const {
        T value{};
        LoadInto(store, value);
        return value;
    }

    // On the store itself or on one of its batches.
    template <class Store>
    bool Save(Store& store, const T& value) const {
        return store.Save(name_, value);
    }

private:
    std::string_view name_;
    Check check_;
};

// What loaded values are held to: far above anything a player reaches, below what overflows the
// sums over them, loops a price or a stack up to them, or makes one object per unit of them.
namespace save_limits {
// Islands left behind; the sums that scale with them stay far inside int.
inline constexpr int kMostIslands = 999;
// Levels of machines, offices and robots: a machine's cap grows by 50 an island, and its prices
// are raised to powers of its level.
inline constexpr int kMostLevel = 99999;
// Goods in a stack, a store, a bag or an order.
inline constexpr int kMostGoods = 999;
// Entries of the island's lists (slimes, machines, offices, carriers).
inline constexpr std::size_t kMostEntries = 999;

constexpr bool Level(int& level) { return save_check::Clamp(level, 0, kMostLevel); }
constexpr bool Goods(int& count) { return save_check::Clamp(count, 0, kMostGoods); }
}  // namespace save_limits

struct SaveKeys {
    // Engine types are named from the global namespace: the key "engine" below hides the namespace
    // inside this struct.

    // The home group, loaded only when "pence" exists.
    static constexpr SaveKey<::engine::BigDecimal> pence{"pence"};
    static constexpr SaveKey<::engine::BigDecimal> copper{"copper"};
    static constexpr SaveKey<double> honor{"honor"};
    static constexpr SaveKey<double> diamond{"diamond"};
    static constexpr SaveKey<double> leaf{"leaf"};
    static constexpr SaveKey<int> ticket{"ticket"};
    static constexpr SaveKey<int> adCard{"adCard"};
    static constexpr SaveKey<int> machinePrint{"machinePrint"};
    static constexpr SaveKey<int> circulate{
        "circulate", [](int& islands) { return save_check::Clamp(islands, 0, save_limits::kMostIslands); }};
    static constexpr SaveKey<int> exp{"exp"};
    static constexpr SaveKey<int> level{"level"};
    static constexpr SaveKey<int> expAdv{"expAdv"};
    static constexpr SaveKey<int> levelAdv{"levelAdv"};
    static constexpr SaveKey<int> map{"map"};
    static constexpr SaveKey<bool> vip{"vip"};
    static constexpr SaveKey<bool> express{"express"};
    static constexpr SaveKey<bool> isNoAd{"isNoAd"};
    static constexpr SaveKey<bool> is2x{"2x"};
    static constexpr SaveKey<SaveArray<bool, 3>> fundPay{"fundPay"};
    static constexpr SaveKey<SaveArray<int, 6>> fundReceived{"fundReceived"};
    static constexpr SaveKey<float> timeMerchant{"timeMerchant"};
    static constexpr SaveKey<SaveArray<float, 3>> bonusDurations{"bonusDurations"};
    static constexpr SaveKey<::engine::DateTime> saveTime{"saveTime"};
    static constexpr SaveKey<PayMeta> pay{"pay"};
    // The audio switches, loaded only when "sound" exists.
    static constexpr SaveKey<bool> sound{"sound"};
    static constexpr SaveKey<bool> music{"music"};
    static constexpr SaveKey<int> roleId{"roleId"};
    static constexpr SaveKey<GuideMeta> guide{"guide"};
    // The build group, loaded only when "slimeField" exists.
    static constexpr SaveKey<SlimeFieldMeta> slimeField{"slimeField", [](SlimeFieldMeta& field) {
        return save_check::CapLength(field.slimes, save_limits::kMostEntries);
    }};
    static constexpr SaveKey<WareHouseMeta> wareHouse{"wareHouse", [](WareHouseMeta& house) {
        return save_check::GoodsWithin(house.gainTypes, save_limits::kMostGoods);
    }};
    static constexpr SaveKey<SaveArray<MachineMeta>> machine{"machine", [](SaveArray<MachineMeta>& machines) {
        return save_check::EachWithin(machines, save_limits::kMostEntries, [](MachineMeta& m) {
            using namespace save_limits;
            return Goods(m.rawCount) & Goods(m.produceCount) & Level(m.level) & Level(m.speedLv);
        });
    }};
    static constexpr SaveKey<SaveArray<OfficeMeta>> office{"office", [](SaveArray<OfficeMeta>& offices) {
        return save_check::EachWithin(offices, save_limits::kMostEntries, [](OfficeMeta& o) {
            return save_limits::Level(o.speedLv) & save_limits::Level(o.cdLv);
        });
    }};
    static constexpr SaveKey<SaveArray<WorkerMeta>> workers{"workers", [](SaveArray<WorkerMeta>& carriers) {
        return save_check::EachWithin(carriers, save_limits::kMostEntries, [](WorkerMeta& w) {
            return save_limits::Level(w.level) & save_check::GoodsWithin(w.bagGains, save_limits::kMostGoods);
        });
    }};
    static constexpr SaveKey<SmithMeta> smith{"smith"};
    static constexpr SaveKey<PierMeta> pier{"pier"};
    static constexpr SaveKey<CustomerMeta> customer{"customer", [](CustomerMeta& c) -> bool {
        return save_limits::Goods(c.goods) & save_limits::Goods(c.goodsMax) & save_check::GoodWithin(c.gainType);
    }};
    static constexpr SaveKey<AirportMeta> airport{"airport", [](AirportMeta& a) -> bool {
        return save_limits::Goods(a.goods) & save_limits::Goods(a.goodsMax) & save_check::GoodWithin(a.gainType);
    }};
    static constexpr SaveKey<OrderEventMeta> orderEvent{"orderEvent"};
    static constexpr SaveKey<TaskmentMeta> task{"task"};
    static constexpr SaveKey<EmpireMeta> empire{"empire"};
    static constexpr SaveKey<ClothmentMeta> cloth{"cloth"};
    static constexpr SaveKey<EnginementMeta> engine{"engine"};
    static constexpr SaveKey<SaveArray<PartnerMeta>> partner{"partner"};
    static constexpr SaveKey<SettleMeta> settle{"settle"};
    static constexpr SaveKey<DropMeta> drop{"drop"};
    static constexpr SaveKey<WeaponmentMeta> weapon{"weapon"};
    static constexpr SaveKey<TechMeta> tech{"tech"};
    static constexpr SaveKey<SaveArray<int, 6>> battle{"battle"};
    static constexpr SaveKey<ChallengeMeta> challenge{"challenge"};

    // Every key above, for code that visits them all.
    static constexpr std::tuple all{
        pence, copper, honor, diamond, leaf, ticket, adCard, machinePrint, circulate, exp, level, expAdv,
        levelAdv, map, vip, express, isNoAd, is2x, fundPay, fundReceived, timeMerchant, bonusDurations,
        saveTime, pay, sound, music, roleId, guide, slimeField, wareHouse, machine, office, workers, smith,
        pier, customer, airport, orderEvent, task, empire, cloth, engine, partner, settle, drop, weapon, tech,
        battle, challenge};
};
