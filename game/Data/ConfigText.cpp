/*
 * Picks a text's column for the current language, and turns ";" lists into integers with one
 * result for each item, readable or not.
 */
#include "Data/ConfigText.h"

#include <charconv>
#include <utility>

#include "engine/i18n/Localization.h"

namespace {

// Pairs each code with its member by name, so the order here may differ from that of
// LanguageColumns.
constexpr std::pair<std::string_view, const std::string * LanguageColumns::*> kColumnOfCode[] = {
    {"zh-CN", &LanguageColumns::zh}, {"en", &LanguageColumns::en}, {"zh-TW", &LanguageColumns::zhTW},
    {"fr", &LanguageColumns::fr},    {"de", &LanguageColumns::de}, {"es", &LanguageColumns::es},
    {"pt", &LanguageColumns::pt},    {"it", &LanguageColumns::it}, {"ru", &LanguageColumns::ru},
    {"ja", &LanguageColumns::ja},    {"ko", &LanguageColumns::ko},
};

int ParseItem(std::string_view item) {
    constexpr std::string_view blanks = " \t\r\n";
    const auto first = item.find_first_not_of(blanks);
    if (first == std::string_view::npos) return 0;
    item = item.substr(first, item.find_last_not_of(blanks) - first + 1);
    int value = 0;
    const auto [end, error] = std::from_chars(item.data(), item.data() + item.size(), value);
    // The number must reach the end of the trimmed item: " 7 " gives 7, while "12x", "+5" and a
    // value too large for int give 0.
    return error == std::errc() && end == item.data() + item.size() ? value : 0;
}

}  // namespace

std::string ConfigText::InCurrentLanguage(const LanguageColumns& columns) {
    const std::string& code = engine::Localization::Instance().CurrentLanguageCode();
    for (const auto& [columnCode, column] : kColumnOfCode) {
        if (columnCode == code) return *(columns.*column);
    }
    return {};
}

std::vector<int> ConfigText::SplitInts(std::string_view list) {
    std::vector<int> items;
    for (std::size_t start = 0;;) {
        const std::size_t end = list.find(';', start);
        // For the last item end is npos, and substr cuts the oversized length to what is left.
        // "1;2;" gives {1, 2, 0}.
        items.push_back(ParseItem(list.substr(start, end - start)));
        if (end == std::string_view::npos) return items;
        start = end + 1;
    }
}
