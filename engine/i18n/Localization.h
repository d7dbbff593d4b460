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
//
// The game's table tells its listeners when its current language changes, so texts on screen
// can re-read their terms; it can keep its language in the device preferences across starts.
//
// A table holds the texts of its current language and of the fallback only: switching to another
// language reads that one's texts from the table's JSON again, which the table keeps.

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/UiEvent.h"

namespace engine {

class PreferenceStore;

class Localization {
public:
    // The table in jsonText; nothing when it is not JSON, lists no language or
    // lists one without a name or a code.
    static std::optional<Localization> Parse(std::string_view jsonText);

    // The game's table, read from the assets on first use unless one was installed
    // (an empty table when the file is missing). Tests may assign another one to it.
    static Localization& Instance();
    // Makes `table` the game's table: the start-up check installs the one it read, so
    // that the file is read once.
    static void Install(Localization table);

    // The term in the current language, else in the fallback, else the term.
    std::string Get(std::string_view term) const;

    // Empty while the table has no languages.
    const std::string& CurrentLanguage() const;
    const std::string& CurrentLanguageCode() const;

    // Switches by name; an unknown name changes nothing and returns false. A switch of the game's
    // table to another language is announced through LanguageChanged.
    bool SetCurrentLanguage(std::string_view name);

    // Raised after the game's table switched language. Kept apart from the table, so the
    // listeners stay when a test assigns another table.
    static UiEvent<>& LanguageChanged();

    // The preference the current language is kept under.
    static constexpr const char* kLanguagePreference = "Language";
    // Writes the current language into the preferences and saves them; false when the file
    // was not written.
    bool RememberLanguage(PreferenceStore& preferences) const;
    // Switches to the language the preferences hold; false (and no switch) when they hold none
    // or one the table lacks.
    bool RestoreLanguage(const PreferenceStore& preferences);

    // Language names in the table's order.
    const std::vector<std::string>& Languages() const { return names_; }

private:
    // The texts of the current language, then of the fallback (left empty while the current
    // language is the fallback); an empty text means not translated.
    using Texts = std::array<std::string, 2>;

    // Reads the texts of the current language and the fallback from source_.
    void ReadTexts();

    std::vector<std::string> names_;
    std::vector<std::string> codes_;
    std::size_t current_ = 0;
    std::shared_ptr<const std::string> source_;
    std::map<std::string, Texts, std::less<>> terms_;
};

}  // namespace engine
