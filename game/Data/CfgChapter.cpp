/*
 * Compiles the island table and answers partner checks by searching the partner lists of its rows.
 */
#include "Data/CfgChapter.h"

#include <algorithm>
#include <vector>

#include "Data/ConfigTableRows.h"
#include "Data/ConfigText.h"

ISLEFORGE_JSON(ChapterData)

template class ConfigTable<CfgChapter, ChapterData>;

bool CfgChapter::CheckPartnerEnabled(int partnerId, int circulate) const {
    const int island = circulate + 1;
    for (const ChapterData& row : rows()) {
        // Skips the row instead of stopping, as later rows may have lower ids; circulate 2 admits
        // islands 1 to 3.
        if (row.id > island) continue;
        const std::vector<int> partners = ConfigText::SplitInts(row.newPartner);
        if (std::find(partners.begin(), partners.end(), partnerId) != partners.end()) return true;
    }
    return false;
}
