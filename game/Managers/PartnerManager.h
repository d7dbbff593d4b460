// The 38 partners (index = partner id - 1, the partner id being its duty) and the boost each gives
// at its level.
#pragma once

#include <array>

#include "Managers/PartnerMeta.h"
#include "Managers/Singleton.h"
#include "engine/math/BigDecimal.h"

class PartnerManager : public Singleton<PartnerManager> {
public:
    static constexpr int kPartners = 38;
    static constexpr int kLastRateDuty = 15;
    static constexpr int kWareDuty = 16;
    static constexpr int kTravelerProfitDuty = 32;
    static constexpr int kLastStationPartner = 26;

    std::array<PartnerMeta, kPartners> partners = MadePartners();

    // nullptr outside duties 1 to 38.
    PartnerMeta* GetPartnerByDuty(int duty);
    // The boost at the partner's level; a partner not owned reads level row 0. Duties whose column
    // this island does not use read 0.
    engine::BigDecimal GetRate(const PartnerMeta& data) const;
    engine::BigDecimal GetRate(int duty);
    // How many machine and visitor partners (ids up to 26) stand at `level` or above; level 0
    // counts as 1, so travelers and partners not owned never count.
    int GetUnlockedCount(int level) const;

private:
    static std::array<PartnerMeta, kPartners> MadePartners();
};
