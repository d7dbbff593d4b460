/*
 * Compiles the dialog table and picks the current language's column for a line's speaker or text.
 */
#include "Data/CfgDialog.h"

#include "Data/ConfigTableRows.h"
#include "Data/ConfigText.h"

ISLEFORGE_JSON(DialogData)

template class ConfigTable<CfgDialog, DialogData>;

std::string CfgDialog::GetName(int id) const {
    const DialogData* row = GetData(id);
    // DialogData has no plain name member: the macro forms the language columns from this stem, so
    // their suffixes must stay uniform.
    return row ? ConfigText::InCurrentLanguage(CONFIG_LANGUAGE_COLUMNS(row->name)) : std::string();
}

std::string CfgDialog::GetDesc(int id) const {
    const DialogData* row = GetData(id);
    return row ? ConfigText::InCurrentLanguage(CONFIG_LANGUAGE_COLUMNS(row->desc)) : std::string();
}
