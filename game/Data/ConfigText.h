// The two text forms the configuration tables share: per-language columns, of which the
// translation table's current language code picks one, and ";" lists of integers.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// One text's 11 language columns, in the order the tables declare them.
struct LanguageColumns {
    const std::string* zh;
    const std::string* zhTW;
    const std::string* en;
    const std::string* fr;
    const std::string* de;
    const std::string* es;
    const std::string* pt;
    const std::string* it;
    const std::string* ru;
    const std::string* ja;
    const std::string* ko;
};

// The columns text_zh ... text_ko of a row, e.g. CONFIG_LANGUAGE_COLUMNS(row->name).
#define CONFIG_LANGUAGE_COLUMNS(text)                                                                                 \
    LanguageColumns {                                                                                                 \
        &text##_zh, &text##_zhTW, &text##_en, &text##_fr, &text##_de, &text##_es, &text##_pt, &text##_it, &text##_ru, \
            &text##_ja, &text##_ko                                                                                    \
    }

class ConfigText {
public:
    ConfigText() = delete;

    // The column of the current language code ("zh-CN", "en", "zh-TW", "fr", "de", "es", "pt",
    // "it", "ru", "ja", "ko"); the empty text for any other code.
    static std::string InCurrentLanguage(const LanguageColumns& columns);

    // The items between ";" as integers; an item that is not a whole int reads 0, so an empty
    // text (one empty item) reads as the list {0}.
    static std::vector<int> SplitInts(std::string_view list);
};
