/*
 * Compiles the weapon tag table and searches it by two columns.
 */
#include "Data/CfgTag.h"

#include "Data/ConfigTableRows.h"

ISLEFORGE_JSON(TagData)

template class ConfigTable<CfgTag, TagData>;

// Hides the base class's one-argument GetData, so a lookup by id needs a qualified call.
const TagData* CfgTag::GetData(int type, int tagId) const {
    return FindFirst([&](const TagData& row) { return row.type == type && row.tagId == tagId; });
}
