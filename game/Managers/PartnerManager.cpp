#include "Managers/PartnerManager.h"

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
    return engine::BigDecimal();
}

engine::BigDecimal PartnerManager::GetRate(int duty) {
    const PartnerMeta* data = GetPartnerByDuty(duty);
    return data ? GetRate(*data) : engine::BigDecimal();
}
