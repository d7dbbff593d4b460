#include "engine/i18n/Localization.h"

#include <algorithm>
#include <iostream>

#include "engine/assets/Assets.h"
#include "engine/json/Json.h"
#include "engine/storage/PreferenceStore.h"

namespace engine {

namespace {

struct LanguageEntry {
    std::string name;
    std::string code;
};
ISLEFORGE_FIELDS(LanguageEntry, name, code)
ISLEFORGE_JSON(LanguageEntry)

const std::string NoLanguage;

constexpr std::string_view TableResource = "Localization/terms";

}  // namespace

std::optional<Localization> Localization::Parse(std::string_view jsonText) {
    const auto json = ParseJson(jsonText);
    if (!json || !json->is_object()) return std::nullopt;
    std::vector<LanguageEntry> languages;
    if (!ReadValue(json->value("languages", Json()), languages) || languages.empty()) return std::nullopt;
    const bool unnamed = std::any_of(languages.begin(), languages.end(), [](const LanguageEntry& language) {
        return language.name.empty() || language.code.empty();
    });
    if (unnamed) return std::nullopt;

    Localization table;
    for (auto& language : languages) {
        table.names_.push_back(std::move(language.name));
        table.codes_.push_back(std::move(language.code));
    }
    ForEachMember(json->value("terms", Json()), [&table](const std::string& term, const Json& texts) {
        std::vector<std::string>& row = table.terms_[term];
        row.resize(table.codes_.size());
        for (std::size_t i = 0; i < table.codes_.size(); ++i) {
            const auto text = texts.find(table.codes_[i]);  // end() for a non-object
            if (text != texts.end()) ReadValue(*text, row[i]);
        }
    });
    return table;
}

Localization& Localization::Instance() {
    static Localization instance = [] {
        const auto text = Assets::LoadText(TableResource);
        auto table = text ? Parse(*text) : std::nullopt;
        if (!table) std::cerr << "No translation table at " << (Assets::Root() / TableResource).string() << '\n';
        return table.value_or(Localization());
    }();
    return instance;
}

std::string Localization::Get(std::string_view term) const {
    const auto row = terms_.find(term);
    if (row != terms_.end()) {
        for (const std::size_t language : {current_, std::size_t{0}}) {
            if (!row->second[language].empty()) return row->second[language];
        }
    }
    return std::string(term);
}

const std::string& Localization::CurrentLanguage() const {
    return names_.empty() ? NoLanguage : names_[current_];
}

const std::string& Localization::CurrentLanguageCode() const {
    return codes_.empty() ? NoLanguage : codes_[current_];
}

bool Localization::SetCurrentLanguage(std::string_view name) {
    const auto found = std::find(names_.begin(), names_.end(), name);
    if (found == names_.end()) return false;
    const auto index = static_cast<std::size_t>(found - names_.begin());
    const bool switched = index != current_;
    current_ = index;
    if (switched && this == &Instance()) LanguageChanged().Invoke();
    return true;
}

UiEvent<>& Localization::LanguageChanged() {
    static UiEvent<> event;
    return event;
}

bool Localization::RememberLanguage(PreferenceStore& preferences) const {
    if (names_.empty()) return false;
    preferences.SetString(kLanguagePreference, CurrentLanguage());
    return preferences.Save();
}

bool Localization::RestoreLanguage(const PreferenceStore& preferences) {
    const std::string stored = preferences.GetString(kLanguagePreference);
    return !stored.empty() && SetCurrentLanguage(stored);
}

}  // namespace engine
