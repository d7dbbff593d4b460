// The dialog lines, with speaker and text in every language.
#pragma once

#include <string>
#include <string_view>

#include "Data/ConfigTable.h"

// One dialog line.
struct DialogData {
    int id = 0;
    // the speaker
    std::string name_zh, name_zhTW, name_en, name_fr, name_de, name_es, name_pt, name_it, name_ru, name_ja, name_ko;
    int emoji = 0;  // emoji bubble shown with the line
    // the text; may hold "{0}", filled by the caller
    std::string desc_zh, desc_zhTW, desc_en, desc_fr, desc_de, desc_es, desc_pt, desc_it, desc_ru, desc_ja, desc_ko;
    int figure = 0;  // portrait of the speaker
};
ISLEFORGE_FIELDS(DialogData, id, name_zh, name_zhTW, name_en, name_fr, name_de, name_es, name_pt, name_it, name_ru,
                 name_ja, name_ko, emoji, desc_zh, desc_zhTW, desc_en, desc_fr, desc_de, desc_es, desc_pt, desc_it,
                 desc_ru, desc_ja, desc_ko, figure)

class CfgDialog : public ConfigTable<CfgDialog, DialogData> {
public:
    static constexpr std::string_view resource = "Config/cfg_dialog";

    // The speaker and the text in the current language; empty when the line has no row.
    std::string GetName(int id) const;
    std::string GetDesc(int id) const;
};

extern template class ConfigTable<CfgDialog, DialogData>;
