/*
 * Reads a JSON translation table in one streaming pass, looks terms up in it and switches its
 * language. Parse runs a TableReader that learns the first language's code on the way, then checks
 * the language list and keeps a copy of the JSON. ReadTexts runs a second kind of pass over that
 * copy with fixed codes, either because the terms came before their languages or because
 * SetCurrentLanguage chose another one. One table is shared as the game's own, loaded by Instance
 * on first use or put there by Install. Its switches raise LanguageChanged once the new texts are
 * in place.
 */
#include "engine/i18n/Localization.h"

#include <algorithm>
#include <array>
#include <iostream>
#include <memory>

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

// The codes whose texts a read keeps: the current language's, then the fallback's (empty while
// the current language is the fallback, and to keep nothing).
using Wanted = std::array<std::string, 2>;

// One pass over a table's JSON with the checks ParseJson makes, which builds only what the table
// keeps: the "languages" member whole (it is small) and, of each term, the texts in the wanted
// codes. A member given twice counts from its last occurrence, as in a parsed document.
class TableReader final : public nlohmann::json_sax<Json> {
public:
    using Terms = std::map<std::string, std::array<std::string, 2>, std::less<>>;

    // Without `wanted`, keeps the first language's texts, taking its code from "languages".
    TableReader(Terms& terms, std::optional<Wanted> wanted) : terms_(terms), wanted_(std::move(wanted)) {
        // Codes given by the caller hold for the whole pass; otherwise LanguagesRead sets them
        // whenever a "languages" member ends.
        fixed_ = wanted_.has_value();
    }

    bool null() override { return Scalar(nullptr); }
    bool boolean(bool value) override { return Scalar(value); }
    bool number_integer(number_integer_t value) override { return Scalar(value); }
    bool number_unsigned(number_unsigned_t value) override { return Scalar(value); }
    bool number_float(number_float_t value, const string_t&) override { return Scalar(value); }
    bool binary(binary_t& value) override { return Scalar(Json::binary(std::move(value))); }
    bool string(string_t& value) override {
        if (place_ == Place::kText) {
            // Both slots can match when two languages share a code, so the text is copied to each
            // rather than moved.
            for (std::size_t slot = 0; slot < 2; ++slot)
                if (slots_[slot]) (*texts_)[slot] = value;
            return true;
        }
        return Scalar(std::move(value));
    }
    bool start_object(std::size_t) override { return Open(Json::value_t::object); }
    bool start_array(std::size_t) override { return Open(Json::value_t::array); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }
    bool key(string_t& key) override {
        // What a key means depends on where it stands. In {"terms": {"Loading": {"fr":
        // "Chargement"}}}, "terms" arrives at depth 1, "Loading" at depth 2 and "fr" at depth 3.
        // Inside "languages", open_ is not empty and the key is kept for Put.
        if (!open_.empty()) {
            key_ = std::move(key);
        } else if (depth_ == 1) {
            member_ = std::move(key);
        } else if (depth_ == 2 && inTerms_) {
            // A term given again replaces the texts it had.
            texts_ = &(terms_[key] = {});
            slots_[0] = slots_[1] = false;
            // With no code known yet, this term's texts are all skipped, so the pass has to be
            // repeated.
            if (!wanted_) readBlind_ = true;
        } else if (depth_ == 3 && inTerms_) {
            for (std::size_t slot = 0; slot < 2; ++slot)
                slots_[slot] = wanted_ && !(*wanted_)[slot].empty() && key == (*wanted_)[slot];
        }
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

    // After a whole pass: the "languages" member (null when absent), and whether the texts were
    // read with codes other than the last "languages" gives.
    Json& languages() { return languages_; }
    bool readWithStaleCodes() const { return readBlind_ || languagesAfterTerms_; }

private:
    enum class Place { kElsewhere, kText };

    // A value that is not a container; a text of another type reads as not translated.
    template <class Value>
    bool Scalar(Value&& value) {
        if (!open_.empty()) {
            Put(Json(std::forward<Value>(value)));
        } else if (depth_ == 1 && member_ == "languages") {
            languages_ = Json(std::forward<Value>(value));
            LanguagesRead();
        } else if (depth_ == 1 && member_ == "terms") {
            // A later "terms" that is no container still replaces the earlier one, so its terms
            // go.
            terms_.clear();
        } else if (place_ == Place::kText) {
            // Clearing matters when a code is given twice: a null after a text must remove that
            // text.
            for (std::size_t slot = 0; slot < 2; ++slot)
                if (slots_[slot]) (*texts_)[slot].clear();
        }
        return true;
    }

    bool Open(Json::value_t type) {
        // Returning false stops the parse, so nesting beyond the limit makes the whole table fail.
        // The test comes before the count goes up.
        if (depth_ >= kMaxJsonDepth) return false;
        ++depth_;
        if (depth_ == 1) return type == Json::value_t::object;
        if (!open_.empty()) {
            // The pointer to the new child stays valid because its parent receives no further
            // element until the child closes and is popped.
            open_.push_back(&Put(Json(type)));
        } else if (depth_ == 2 && member_ == "languages") {
            languages_ = Json(type);
            open_.push_back(&languages_);
        } else if (depth_ == 2 && member_ == "terms") {
            terms_.clear();
            inTerms_ = type == Json::value_t::object;
        } else if (depth_ == 4 && inTerms_ && place_ == Place::kText) {
            // A container where a text belongs: not translated, and nothing below it is a text.
            for (std::size_t slot = 0; slot < 2; ++slot)
                if (slots_[slot]) (*texts_)[slot].clear();
            place_ = Place::kElsewhere;
        }
        // Depth 3 is the value of a single term. Only an object can hold texts by code; with an
        // array or a scalar the term stays listed without texts.
        if (depth_ == 3 && inTerms_) {
            termIsObject_ = type == Json::value_t::object;
            place_ = termIsObject_ ? Place::kText : Place::kElsewhere;
        }
        return true;
    }

    bool Close() {
        if (!open_.empty()) {
            // When the outermost container of "languages" is popped, the list is complete and its
            // codes can be taken.
            open_.pop_back();
            if (open_.empty()) LanguagesRead();
        }
        // The depth tests see the level being closed, as the count drops only afterwards. Leaving
        // a container at depth 4 returns to the term's object, where the next codes can carry
        // texts again.
        if (depth_ == 4 && inTerms_ && termIsObject_) place_ = Place::kText;
        if (depth_ == 3) place_ = Place::kElsewhere;
        if (depth_ == 2) inTerms_ = false;
        --depth_;
        return true;
    }

    // Adds a value to the innermost open container and returns where it landed, so Open can push
    // it. Assigning through the key makes a repeated key keep its last value.
    Json& Put(Json value) {
        Json& container = *open_.back();
        if (container.is_array()) {
            container.push_back(std::move(value));
            return container.back();
        }
        return container[key_] = std::move(value);
    }

    void LanguagesRead() {
        // Terms already stored were chosen with earlier codes, which this list may have changed.
        if (!terms_.empty()) languagesAfterTerms_ = true;
        if (fixed_) return;
        std::vector<LanguageEntry> languages;
        if (ReadValue(languages_, languages) && !languages.empty()) {
            // For a list starting with "en" this is {"en", ""}: the first language is its own
            // fallback, so the second slot stays unused.
            wanted_ = Wanted{languages.front().code, ""};
        } else {
            // Without a usable list, terms that follow are marked as read blind instead of being
            // matched against old codes.
            wanted_.reset();
        }
    }

    Terms& terms_;
    std::optional<Wanted> wanted_;
    bool fixed_ = false;
    Json languages_;
    std::vector<Json*> open_;  // the containers of "languages" being built
    std::string key_;
    std::string member_;
    int depth_ = 0;
    bool inTerms_ = false;
    Place place_ = Place::kElsewhere;
    // Points into an entry of terms_; std::map does not move entries on insertion, and each term's
    // key sets it anew before its texts arrive.
    std::array<std::string, 2>* texts_ = nullptr;
    bool termIsObject_ = false;
    bool slots_[2] = {false, false};
    bool readBlind_ = false;
    bool languagesAfterTerms_ = false;
};

}  // namespace

std::optional<Localization> Localization::Parse(std::string_view jsonText) {
    Localization table;
    TableReader reader(table.terms_, std::nullopt);
    if (!Json::sax_parse(jsonText.begin(), jsonText.end(), &reader)) return std::nullopt;
    std::vector<LanguageEntry> languages;
    // Checked after the pass because "languages" may stand anywhere in the document.
    if (!ReadValue(reader.languages(), languages) || languages.empty()) return std::nullopt;
    const bool unnamed = std::any_of(languages.begin(), languages.end(), [](const LanguageEntry& language) {
        return language.name.empty() || language.code.empty();
    });
    if (unnamed) return std::nullopt;

    for (auto& language : languages) {
        table.names_.push_back(std::move(language.name));
        table.codes_.push_back(std::move(language.code));
    }
    // Copies of the table share this one text. It must be set before ReadTexts, which reads from
    // it.
    table.source_ = std::make_shared<const std::string>(jsonText);
    // Terms met before the languages they are in: read them again now that the codes are known.
    if (reader.readWithStaleCodes()) table.ReadTexts();
    return table;
}

void Localization::ReadTexts() {
    terms_.clear();
    // With the third language current this is its code, then codes_[0]. With the first, the second
    // code is empty and matches no key. The table needs at least one language here.
    Wanted wanted{codes_[current_], current_ == 0 ? std::string() : codes_[0]};
    TableReader reader(terms_, std::move(wanted));
    Json::sax_parse(source_->begin(), source_->end(), &reader);
}

namespace {

// Empty means not loaded yet, which differs from a loaded table without languages. The static is
// created on first call, so start-up order does not matter.
std::optional<Localization>& GameTable() {
    static std::optional<Localization> table;
    return table;
}

}  // namespace

Localization& Localization::Instance() {
    std::optional<Localization>& table = GameTable();
    if (!table) {
        const auto text = Assets::LoadText(TableResource);
        table = text ? Parse(*text) : std::nullopt;
        if (!table) {
            std::cerr << "No translation table at " << (Assets::Root() / TableResource).string() << '\n';
            // Storing an empty table keeps later calls from trying the file again; Get then
            // returns each term unchanged.
            table.emplace();
        }
    }
    return *table;
}

// Replaces any table already there without raising LanguageChanged.
void Localization::Install(Localization table) { GameTable() = std::move(table); }

std::string Localization::Get(std::string_view term) const {
    const auto row = terms_.find(term);
    if (row != terms_.end()) {
        // The current language's text comes first, then the fallback's. In French, a term with
        // only an English text holds {"", "Loading"} and gives "Loading".
        for (const std::string& text : row->second) {
            if (!text.empty()) return text;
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
    // The texts are read before the event, so listeners that call Get receive the new language.
    // Choosing the current language again does neither.
    if (switched) ReadTexts();
    // Comparing with Instance() loads the game's table if there is none yet, even when another
    // table is being switched.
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
    // An empty preference counts as none. A stored name goes through SetCurrentLanguage, so
    // listeners hear of the change as with any switch.
    return !stored.empty() && SetCurrentLanguage(stored);
}

}  // namespace engine
