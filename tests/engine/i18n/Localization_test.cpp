/*
 * Checks how a Localization table is parsed from JSON, switched between languages and asked for
 * texts. Parse gives no table when the language list is unusable, while faults in single terms
 * only make those texts count as not translated. Get looks in the current language, then in the
 * first language listed, and finally answers with the term itself. Languages are chosen by name,
 * and their codes are the keys inside each term. Most cases use small inline tables, and two tests
 * load the shipped one and check it in each of its languages.
 */
#include "engine/i18n/Localization.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/json/Json.h"

using engine::Localization;

namespace {

// Hello is complete, and each later row has one kind of gap: a missing language, a blank text, no
// text in the first language, a number in place of a text, and a string in place of the whole row.
constexpr const char* SmallTable = R"json({
  "languages": [
    {"name": "English", "code": "en"},
    {"name": "French", "code": "fr"},
    {"name": "Chinese (Traditional)", "code": "zh-TW"}
  ],
  "terms": {
    "Hello": {"en": "Hello", "fr": "Bonjour", "zh-TW": "你好"},
    "OnlyEnglish": {"en": "Only"},
    "BlankFrench": {"en": "Blank", "fr": ""},
    "NoEnglish": {"fr": "Sans anglais"},
    "Broken": {"en": 5, "fr": "Cassé"},
    "NotARow": "Hello"
  }
})json";

class LocalizationTest : public ::testing::Test {
protected:
    // Parsed anew for each test, so a switch of language does not carry over. value() throws if
    // the table was refused, which fails the test before its body runs.
    Localization table = Localization::Parse(SmallTable).value();
};

TEST_F(LocalizationTest, StartsInTheFirstLanguageListed) {
    EXPECT_EQ(table.CurrentLanguage(), "English");
    EXPECT_EQ(table.CurrentLanguageCode(), "en");
    EXPECT_EQ(table.Languages(), (std::vector<std::string>{"English", "French", "Chinese (Traditional)"}));
}

struct Switch {
    const char* name;
    const char* code;
    const char* hello;
    // GoogleTest calls this to show the parameter in its output, so a failing case is listed by
    // its language name.
    friend void PrintTo(const Switch& c, std::ostream* os) { *os << c.name; }
};

class LocalizationSwitching : public LocalizationTest, public ::testing::WithParamInterface<Switch> {};

TEST_P(LocalizationSwitching, ByNameChangesCodeAndTexts) {
    // Stops here if the switch is refused, since the checks below would then only describe the old
    // language.
    ASSERT_TRUE(table.SetCurrentLanguage(GetParam().name));
    EXPECT_EQ(table.CurrentLanguage(), GetParam().name);
    EXPECT_EQ(table.CurrentLanguageCode(), GetParam().code);
    EXPECT_EQ(table.Get("Hello"), GetParam().hello);
}

// Each case starts in English, so the last one selects the language already in use, which must
// also succeed.
INSTANTIATE_TEST_SUITE_P(Languages, LocalizationSwitching,
                         ::testing::Values(Switch{"French", "fr", "Bonjour"},
                                           Switch{"Chinese (Traditional)", "zh-TW", "你好"},
                                           Switch{"English", "en", "Hello"}));

TEST_F(LocalizationTest, RefusesUnknownLanguagesAndKeepsTheCurrentOne) {
    // Starts from a language other than the first, so that a refusal which fell back to the first
    // one would show.
    ASSERT_TRUE(table.SetCurrentLanguage("French"));
    // Names must match exactly: neither a language's code nor its name in another case is
    // accepted.
    for (const char* unknown : {"Klingon", "fr", "french", ""}) {
        EXPECT_FALSE(table.SetCurrentLanguage(unknown)) << unknown;
    }
    EXPECT_EQ(table.CurrentLanguage(), "French");
    EXPECT_EQ(table.Get("Hello"), "Bonjour");
}

TEST_F(LocalizationTest, FallsBackToTheFirstLanguageThenToTheTerm) {
    ASSERT_TRUE(table.SetCurrentLanguage("French"));
    EXPECT_EQ(table.Get("OnlyEnglish"), "Only");
    // A blank text counts as missing, so the first language answers.
    EXPECT_EQ(table.Get("BlankFrench"), "Blank");
    // The number under "en" spoils only the English text, and the French one is still used.
    EXPECT_EQ(table.Get("Broken"), "Cassé");
    EXPECT_EQ(table.Get("NoEnglish"), "Sans anglais");
    EXPECT_EQ(table.Get("NotARow"), "NotARow");
    EXPECT_EQ(table.Get("Missing"), "Missing");

    ASSERT_TRUE(table.SetCurrentLanguage("English"));
    // English is itself the fallback here, so the French text is not borrowed and the term is the
    // answer.
    EXPECT_EQ(table.Get("NoEnglish"), "NoEnglish");
    EXPECT_EQ(table.Get("Broken"), "Broken");
}

TEST(LocalizationParseTest, RefusesTablesWithoutLanguages) {
    // In order: no text at all, text that is not JSON, a root that is not an object, no language
    // list, an empty list, a list of the wrong type, and a language whose code is not a string.
    for (const char* bad : {"", "not json", "[]", R"({"terms":{}})", R"({"languages":[]})",
                            R"({"languages":"English"})", R"({"languages":[{"name":"English","code":5}]})"}) {
        EXPECT_FALSE(Localization::Parse(bad).has_value()) << bad;
    }
}

TEST(LocalizationParseTest, AnEmptyTableAnswersWithTheTerm) {
    const Localization empty;
    EXPECT_EQ(empty.Get("Loading"), "Loading");
    EXPECT_EQ(empty.CurrentLanguage(), "");
    EXPECT_EQ(empty.CurrentLanguageCode(), "");
    EXPECT_TRUE(empty.Languages().empty());
}

TEST(LocalizationInstanceTest, TestsCanReplaceTheGameTable) {
    // A full copy, taken before the shared table is overwritten. Without putting it back at the
    // end, later tests in the same run would read the small table.
    const Localization saved = Localization::Instance();
    Localization::Instance() = Localization::Parse(SmallTable).value();
    ASSERT_TRUE(Localization::Instance().SetCurrentLanguage("French"));
    EXPECT_EQ(Localization::Instance().Get("Hello"), "Bonjour");
    Localization::Instance() = saved;
}

// The table shipped with the game offers the languages of the settings screen.
TEST(LocalizationShippedTableTest, OffersElevenLanguagesWithLoadingInEach) {
    const auto text = engine::Assets::LoadText("Localization/terms");
    ASSERT_TRUE(text.has_value());
    auto table = Localization::Parse(*text);
    ASSERT_TRUE(table.has_value());

    // Names and codes are paired by index, and the order is part of the check: the first entry is
    // both the starting language and the fallback.
    const std::vector<std::string> names{"English", "Chinese",  "Chinese (Traditional)", "French",
                                         "German",  "Spanish",  "Portuguese",            "Italian",
                                         "Russian", "Japanese", "Korean"};
    const std::vector<std::string> codes{"en", "zh-CN", "zh-TW", "fr", "de", "es", "pt", "it", "ru", "ja", "ko"};
    ASSERT_EQ(table->Languages(), names);
    EXPECT_EQ(table->Get("Loading"), "Loading");
    for (std::size_t i = 0; i < names.size(); ++i) {
        ASSERT_TRUE(table->SetCurrentLanguage(names[i]));
        EXPECT_EQ(table->CurrentLanguageCode(), codes[i]);
        // English is skipped because its text equals the term. In any other language the answer
        // "Loading" would mean that Get had fallen back.
        if (i > 0) {
            EXPECT_NE(table->Get("Loading"), "Loading") << names[i] << " lacks its own text";
        }
    }
}

// A table keeps only its current language's texts and the fallback's and reads another language's
// when switched to: every term of the shipped table, in every language, reads as the whole parsed
// document gives it.
TEST(LocalizationShippedTableTest, EveryTermInEveryLanguageReadsAsTheDocumentGivesIt) {
    const auto text = engine::Assets::LoadText("Localization/terms");
    ASSERT_TRUE(text.has_value());
    auto table = Localization::Parse(*text);
    ASSERT_TRUE(table.has_value());
    // The same text parsed in full gives a second, independent way to work out each expected
    // answer.
    const auto document = engine::ParseJson(*text);
    ASSERT_TRUE(document.has_value());
    // Both are references into the parsed document, so it has to stay alive for as long as they
    // are used.
    const engine::Json& terms = document->at("terms");
    const engine::Json& languages = document->at("languages");
    ASSERT_EQ(languages.size(), table->Languages().size());
    // Gives an empty string both for a missing entry and for one that is not a string, so that the
    // two fall through to the next choice below just as a blank text does.
    const auto textIn = [](const engine::Json& texts, const engine::Json& language) {
        const auto found = texts.find(language.at("code").get<std::string>());
        return found != texts.end() && found->is_string() ? found->get<std::string>() : std::string();
    };
    std::size_t compared = 0;
    for (const engine::Json& language : languages) {
        ASSERT_TRUE(table->SetCurrentLanguage(language.at("name").get<std::string>()));
        for (auto term = terms.begin(); term != terms.end(); ++term) {
            std::string expected = textIn(term.value(), language);
            // The order of Get, rebuilt from the document: the language's own text, then the first
            // language's, then the term.
            if (expected.empty()) expected = textIn(term.value(), languages.front());
            if (expected.empty()) expected = term.key();
            // Stops at the first mismatch, as one mistake in the lookup could otherwise be
            // reported for every term in every language.
            ASSERT_EQ(table->Get(term.key()), expected) << term.key() << " in " << language.at("name");
            ++compared;
        }
    }
    // Guards against loops that pass because they had nothing to compare. With eleven languages
    // this takes at least 91 terms, as 11 * 91 = 1001.
    EXPECT_GT(compared, 1000u);
}

// Terms written before the languages they are in, and languages given twice (the last counts, as
// in a parsed document), read the same as in the usual order.
// Values that are not texts where a text belongs read as not translated, whatever lies inside them.
TEST(LocalizationParseTest, ValuesThatAreNotTextsAreNotTranslations) {
    // The strings inside Listed and Nested must not be picked up as texts, even where an inner key
    // is a language code. Twice ends in a number, which cancels the text before it.
    auto table = Localization::Parse(R"({
      "languages": [{"name": "English", "code": "en"}, {"name": "French", "code": "fr"}],
      "terms": {
        "Twice": {"en": "First", "en": 5},
        "Listed": ["Hello", ["x"], "Bonjour"],
        "Nested": {"en": {"en": "Hello"}, "fr": ["Bonjour"]},
        "Again": {"en": "Old"},
        "Again": {"fr": "Nouveau"}
      }
    })");
    ASSERT_TRUE(table.has_value());
    for (const char* language : {"English", "French"}) {
        SCOPED_TRACE(language);
        ASSERT_TRUE(table->SetCurrentLanguage(language));
        EXPECT_EQ(table->Get("Listed"), "Listed");
        EXPECT_EQ(table->Get("Nested"), "Nested");
        EXPECT_EQ(table->Get("Twice"), "Twice") << "the last value counts";
    }
    // The loop leaves the table in French, where the second row has its text.
    EXPECT_EQ(table->Get("Again"), "Nouveau") << "a term given again replaces its texts";
    ASSERT_TRUE(table->SetCurrentLanguage("English"));
    // The second row replaced the first as a whole, so "Old" is gone. English has no text left and
    // the term answers.
    EXPECT_EQ(table->Get("Again"), "Again");
}

TEST(LocalizationParseTest, TermsBeforeTheirLanguages) {
    // In the second order a list without English or French stands before the terms. Their texts
    // must still be found once the last list names those languages.
    const char* orders[] = {
        R"({"terms": {"Hello": {"en": "Hello", "fr": "Bonjour"}, "Only": {"fr": "Seul"}},
            "languages": [{"name": "English", "code": "en"}, {"name": "French", "code": "fr"}]})",
        R"({"languages": [{"name": "Klingon", "code": "tlh"}],
            "terms": {"Hello": {"en": "Hello", "fr": "Bonjour"}, "Only": {"fr": "Seul"}},
            "languages": [{"name": "English", "code": "en"}, {"name": "French", "code": "fr"}]})",
    };
    for (const char* order : orders) {
        SCOPED_TRACE(order);
        auto table = Localization::Parse(order);
        ASSERT_TRUE(table.has_value());
        EXPECT_EQ(table->Languages(), (std::vector<std::string>{"English", "French"}));
        EXPECT_EQ(table->Get("Hello"), "Hello");
        // Only has no English text, so the term answers. "Seul" here would mean that the codes had
        // been matched to the wrong languages.
        EXPECT_EQ(table->Get("Only"), "Only");
        ASSERT_TRUE(table->SetCurrentLanguage("French"));
        EXPECT_EQ(table->Get("Hello"), "Bonjour");
        EXPECT_EQ(table->Get("Only"), "Seul");
    }
}

}  // namespace
