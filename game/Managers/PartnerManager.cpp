#include "Managers/PartnerManager.h"

#include <algorithm>

#include "Data/CfgPartner.h"

std::array<PartnerMeta, PartnerManager::kPartners> PartnerManager::MadePartners() {
    std::array<PartnerMeta, kPartners> made{};
    for (int i = 0; i < kPartners; ++i) made[i].cfgId = i + 1;
    return made;
}

PartnerMeta* PartnerManager::GetPartnerByDuty(int duty) {
    if (duty < 1 || duty > kPartners) return nullptr;
    return &partners[duty - 1];
}

engine::BigDecimal PartnerManager::GetRate(const PartnerMeta& data) const {
    const PartnerData* row = CfgPartner::Instance().GetData(data.level);
    if (!row) return engine::BigDecimal();
    if (data.cfgId == kWareDuty) return engine::BigDecimal(row->wareCapacity);
    if (data.cfgId == kTravelerProfitDuty) return engine::BigDecimal(row->traveler6);
    if (data.cfgId >= 1 && data.cfgId <= kLastRateDuty) return engine::BigDecimal(row->rate);
    // The visitors' duties; the column names swap "trade" and "customer" against their use.
    switch (data.cfgId) {
    case 17: return engine::BigDecimal(row->tradeLeafRate);
    case 18: return engine::BigDecimal(row->tradeCd);
    case 19: return engine::BigDecimal(row->tradeRequire);
    case 20: return engine::BigDecimal(row->tradeRate);
    case 21: return engine::BigDecimal(row->customerRate);
    case 22: return engine::BigDecimal(row->customerRequire);
    case 23: return engine::BigDecimal(row->customerCd);
    case 24: return engine::BigDecimal(row->customerLeafRate);
    case 25: return engine::BigDecimal(row->hotTime);
    case 26: return engine::BigDecimal(row->crazyTime);
    default: return engine::BigDecimal();
    }
}

engine::BigDecimal PartnerManager::GetRate(int duty) {
    const PartnerMeta* data = GetPartnerByDuty(duty);
    return data ? GetRate(*data) : engine::BigDecimal();
}

int PartnerManager::GetUnlockedCount(int level) const {
    const int least = std::max(level, 1);
    return static_cast<int>(std::count_if(partners.begin(), partners.end(), [least](const PartnerMeta& partner) {
        return partner.cfgId <= kLastStationPartner && partner.level >= least;
    }));
}
