// Every key of the save store with the type its value is written and read as, so that a key is
// never saved as one type and loaded as another. Each key is one file of the save store
// (engine/storage/SaveStore.h) holding its value's JSON: big decimals as their decimal text, dates
// as local ISO 8601 text with the offset, GainsType as its number, unset arrays as null.
#pragma once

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
#include "Managers/SaveArray.h"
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

    constexpr explicit SaveKey(std::string_view name) : name_(name) {}
    constexpr std::string_view name() const { return name_; }

    bool Exists(const engine::SaveStore& store) const { return store.Exists(name_); }

    // Reads the stored value into `field` and returns true. A missing key, or a value that does not
    // read as T, leaves `field` as it was. A record is read whole: members missing from the file
    // take their made values.
    bool LoadInto(const engine::SaveStore& store, T& field) const {
        const auto json = store.LoadJson(name_);
        return json && engine::ReadValue(*json, field);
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
};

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
    static constexpr SaveKey<int> circulate{"circulate"};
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
    static constexpr SaveKey<SlimeFieldMeta> slimeField{"slimeField"};
    static constexpr SaveKey<WareHouseMeta> wareHouse{"wareHouse"};
    static constexpr SaveKey<SaveArray<MachineMeta>> machine{"machine"};
    static constexpr SaveKey<SaveArray<OfficeMeta>> office{"office"};
    static constexpr SaveKey<SaveArray<WorkerMeta>> workers{"workers"};
    static constexpr SaveKey<SmithMeta> smith{"smith"};
    static constexpr SaveKey<PierMeta> pier{"pier"};
    static constexpr SaveKey<CustomerMeta> customer{"customer"};
    static constexpr SaveKey<AirportMeta> airport{"airport"};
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
