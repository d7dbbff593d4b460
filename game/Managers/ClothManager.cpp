/*
 * Works out the weapons' combat power on demand from the current state of the other managers and
 * stores no result. Without a weapon manager it is 0, while a missing hero row, tech manager or
 * partner manager just adds nothing. The object is also kept across scene loads from Awake on.
 */
#include "Managers/ClothManager.h"

#include <algorithm>
#include <cmath>

#include "Data/CfgHero.h"
#include "Data/CfgWeapon.h"
#include "Managers/PartnerManager.h"
#include "Managers/TechManager.h"
#include "Managers/WeaponManager.h"
#include "engine/core/SceneObjects.h"

namespace {

constexpr int kHeroRow = 1;
constexpr int kTechAttack = 1;      // the tech value added to the hero's attack
constexpr int kPartnerAttack = 33;  // the partner duty whose rate raises it, in percent

}  // namespace

int ClothManager::CalculateCP() const {
    const WeaponManager* weapons = WeaponManager::Instance();
    if (!weapons) return 0;
    const HeroData* hero = CfgHero::Instance().GetData(kHeroRow);
    const TechManager* tech = TechManager::Instance();
    PartnerManager* partners = PartnerManager::Instance();
    const float attack = static_cast<float>((hero ? hero->atk : 0) + atk) + (tech ? tech->values[kTechAttack] : 0.f);
    // Percent, turned into a fraction below: attack 125, atkBonus 0.1 and rate 10 give 125 * 1.2,
    // a share of 150.
    const float partnerRate = partners ? static_cast<float>(partners->GetRate(kPartnerAttack)) : 0.f;
    // Single precision, rounded half to even.
    const int share = static_cast<int>(std::nearbyint(static_cast<double>(attack * (1 + atkBonus + partnerRate * 0.01f))));
    int power = 0;
    for (int slot = 0; slot < WeaponManager::kSlots; ++slot) {
        const WeaponMeta* weapon = weapons->GetEquiped(slot);
        const WeaponData* row = weapon ? CfgWeapon::Instance().GetData(weapon->cfgId) : nullptr;
        // The share counts once per filled slot. Growth starts at level 2: attack 30, growth 4,
        // level 3 add 38 to the share.
        if (row) power += share + row->atk + row->growth * (weapon->level - 1);
    }
    return power;
}

void ClothManager::Awake() {
    Singleton::Awake();
    engine::DontDestroyOnLoad(gameObject());
}

int ClothManager::GetEquipedCount() const {
    return static_cast<int>(std::count_if(cloths.begin(), cloths.end(), [](const ClothMeta& cloth) { return cloth.isEquip; }));
}
