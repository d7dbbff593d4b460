#pragma once
// The translation table: the text of a term in the current language, and the
// languages the game offers, each with a name ("English") and a code ("en").
//
// The table is data (assets/Localization/terms.json):
//     { "languages": [ { "name": "English", "code": "en" }, ... ],
//       "terms": { "Loading": { "en": "Loading", "fr": "Chargement", ... } } }
// The first language listed is the one the table starts in and the fallback
// for a term the current language lacks. A term that no language has reads as
// the term itself, so a missing translation shows up on screen instead of a
// blank. It does not pick the system's language or format numbers.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Localization {
public:
    // The table in jsonText; nothing when it is not JSON, lists no language or
    // lists one without a name or a code.
    static std::optional<Localization> Parse(std::string_view jsonText);

    // The game's table, read from the assets on first use (an empty table when
    // the file is missing). Tests may assign another one to it.
    static Localization& Instance();

    // The term in the current language, else in the fallback, else the term.
    std::string Get(std::string_view term) const;

    // Empty while the table has no languages.
    const std::string& CurrentLanguage() const;
    const std::string& CurrentLanguageCode() const;

    // Switches by name; an unknown name changes nothing and returns false.
    bool SetCurrentLanguage(std::string_view name);

    // Language names in the table's order.
    const std::vector<std::string>& Languages() const { return names_; }

private:
    std::vector<std::string> names_;
    std::vector<std::string> codes_;
    std::size_t current_ = 0;
    // Texts by language index; an empty text means not translated.
    std::map<std::string, std::vector<std::string>, std::less<>> terms_;
};

}  // namespace engine
