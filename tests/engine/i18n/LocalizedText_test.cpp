/*
 * Checks that texts on screen follow the language of the game's table, and that the chosen
 * language survives in stored preferences. A LocalizedText binds a Text to a term or to a function
 * that composes it, writes it at once, and writes it again when the table announces a switch.
 * Inactive objects miss the announcement and catch up when they are shown. The tests work on the
 * shared Localization::Instance(), so the fixture swaps in a small table and puts the real one
 * back afterwards.
 */
#include "engine/i18n/LocalizedText.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/i18n/Localization.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "support/StorageTestSupport.h"
#include "support/UiDriver.h"
#include "support/UiTestSupport.h"
#include "support/World.h"

namespace {

namespace ui = engine::ui;
using engine::Localization;

constexpr const char* kTable = R"json({
  "languages": [{"name": "English", "code": "en"}, {"name": "French", "code": "fr"}],
  "terms": {"Hello": {"en": "Hello", "fr": "Bonjour"}, "Close": {"en": "Close", "fr": "Fermer"}}
})json";

// The game's table swapped for a small one while a test runs.
class LocalizedTextTest : public ::testing::Test {
protected:
    // A newly parsed table starts in its first language, so each test begins in English.
    void SetUp() override { Localization::Instance() = Localization::Parse(kTable).value(); }
    void TearDown() override { Localization::Instance() = kept; }

    // Copied while the fixture is constructed, which is before SetUp replaces the shared table.
    // Taken any later, it would hold the small table and TearDown would restore the wrong one.
    const Localization kept = Localization::Instance();
    test::World world;
};

TEST_F(LocalizedTextTest, TermTextsFollowEverySwitchAndAHiddenOneCatchesUpWhenShown) {
    engine::GameObject* canvas = uitest::MakeCanvas("Canvas")->gameObject();
    // Three cases side by side: a text with a term, a button whose term goes to its label, and a
    // plain text that a switch must leave alone.
    ui::Panel("Screen").Children({
        ui::Text("title", "placeholder").Term("Hello"),
        ui::Button("btnClose").Label({}).Term("Close"),
        ui::Text("count", "3"),
    }).Build(canvas);
    // Built inactive, so its text is written once now but does not hear the switch below.
    ui::Panel("Hidden").Active(false).Children({ui::Text("title", {}).Term("Hello")}).Build(canvas);
    EXPECT_EQ(test::UiDriver::TextOf("Canvas/Screen/title"), "Hello") << "written when built";
    EXPECT_EQ(test::UiDriver::TextOf("Canvas/Hidden/title"), "Hello") << "even while hidden";

    ASSERT_TRUE(Localization::Instance().SetCurrentLanguage("French"));
    EXPECT_EQ(test::UiDriver::TextOf("Canvas/Screen/title"), "Bonjour");
    EXPECT_EQ(test::UiDriver::TextOf("Canvas/Screen/btnClose/Text"), "Fermer") << "a button's label";
    EXPECT_EQ(test::UiDriver::TextOf("Canvas/Screen/count"), "3") << "a text without a term is left alone";
    EXPECT_EQ(test::UiDriver::TextOf("Canvas/Hidden/title"), "Hello") << "not listening while hidden";

    // No further switch happens here, so becoming active must itself make the text read the
    // current language.
    test::UiDriver::Find("Canvas/Hidden")->SetActive(true);
    EXPECT_EQ(test::UiDriver::TextOf("Canvas/Hidden/title"), "Bonjour") << "redrawn when shown";
}

// A text made of a term and a value is composed again on each switch, and binding it anew (to a
// term or another composition) replaces the old binding rather than adding to it.
TEST_F(LocalizedTextTest, ComposedTextsFollowTheSwitchAndTheLastBindingWins) {
    engine::GameObject* canvas = uitest::MakeCanvas("Canvas")->gameObject();
    ui::Panel("Screen").Children({ui::Text("greeting", "placeholder"), ui::Text("plain", "3")}).Build(canvas);
    engine::Text* greeting = test::UiDriver::Find("Canvas/Screen/greeting")->GetComponent<engine::Text>();
    const int count = 3;
    // The function is kept and run again on later switches, so it holds its own copy of count
    // rather than a reference to a local.
    engine::LocalizedText::Compose(greeting, [count] { return Localization::Instance().Get("Hello") + " x" + std::to_string(count); });
    EXPECT_EQ(greeting->text(), "Hello x3") << "written when bound";
    ASSERT_TRUE(Localization::Instance().SetCurrentLanguage("French"));
    EXPECT_EQ(greeting->text(), "Bonjour x3");

    // Replaces the composition and writes at once in the current language, which is still French.
    engine::LocalizedText::Term(greeting, "Close");
    EXPECT_EQ(greeting->text(), "Fermer");
    // Writes a fixed text and drops the binding. If the term were still bound, the switch to
    // English would turn this into "Close".
    engine::LocalizedText::Write(greeting, "12/15");
    ASSERT_TRUE(Localization::Instance().SetCurrentLanguage("English"));
    EXPECT_EQ(greeting->text(), "12/15") << "an old term does not come back";
    // Compose, Term and Write have each been called on this text and share a single component. A
    // second one would go on writing its own text at each switch.
    EXPECT_EQ(greeting->gameObject()->GetComponents<engine::LocalizedText>().size(), 1u);

    // The function is bound and the language switched while the screen is hidden, so the French
    // text can only come from showing it again.
    test::UiDriver::Find("Canvas/Screen")->SetActive(false);
    engine::LocalizedText::Compose(greeting, [] { return Localization::Instance().Get("Hello"); });
    ASSERT_TRUE(Localization::Instance().SetCurrentLanguage("French"));
    test::UiDriver::Find("Canvas/Screen")->SetActive(true);
    EXPECT_EQ(greeting->text(), "Bonjour") << "a hidden composition catches up when shown";
    // A null text is accepted and the call has no effect on the other texts.
    engine::LocalizedText::Compose(nullptr, [] { return std::string("none"); });
    EXPECT_EQ(test::UiDriver::TextOf("Canvas/Screen/plain"), "3");
}

TEST_F(LocalizedTextTest, OnlyARealSwitchOfTheGameTableIsAnnounced) {
    int heard = 0;
    const auto listener = Localization::LanguageChanged().AddListener([&heard] { ++heard; });
    // A separate table can change its own language without telling the listeners, as the
    // announcement belongs to the game's table alone.
    Localization other = Localization::Parse(kTable).value();
    ASSERT_TRUE(other.SetCurrentLanguage("French"));
    EXPECT_EQ(heard, 0) << "another table";
    // Choosing the language already in use succeeds but is not a change, so it stays silent.
    ASSERT_TRUE(Localization::Instance().SetCurrentLanguage("English"));
    EXPECT_EQ(heard, 0) << "already English";
    EXPECT_FALSE(Localization::Instance().SetCurrentLanguage("Klingon"));
    EXPECT_EQ(heard, 0) << "unknown";
    ASSERT_TRUE(Localization::Instance().SetCurrentLanguage("French"));
    EXPECT_EQ(heard, 1);
    // The event outlives this test and the listener refers to the local counter, so it must be
    // removed before the counter goes out of scope.
    Localization::LanguageChanged().RemoveListener(listener);
}

TEST_F(LocalizedTextTest, TheLanguageIsKeptInTheSavedPreferences) {
    storage_test::TempFolder folder;
    {
        // This store is gone by the end of the block, so the one opened later has to get the
        // language from the folder and not from memory.
        engine::PreferenceStore preferences(folder.path());
        ASSERT_TRUE(Localization::Instance().SetCurrentLanguage("French"));
        ASSERT_TRUE(Localization::Instance().RememberLanguage(preferences));
    }
    // Moves away from French first, so that restoring it is a visible change.
    ASSERT_TRUE(Localization::Instance().SetCurrentLanguage("English"));
    const engine::PreferenceStore reopened(folder.path());
    EXPECT_TRUE(Localization::Instance().RestoreLanguage(reopened));
    EXPECT_EQ(Localization::Instance().CurrentLanguage(), "French");
}

TEST_F(LocalizedTextTest, NoOrAnUnknownStoredLanguageChangesNothing) {
    storage_test::TempFolder folder;
    engine::PreferenceStore preferences(folder.path());
    // French is not the first language, so falling back to the default instead of changing nothing
    // would be noticed.
    ASSERT_TRUE(Localization::Instance().SetCurrentLanguage("French"));
    EXPECT_FALSE(Localization::Instance().RestoreLanguage(preferences)) << "nothing stored";
    // Stores a language that the table does not list, written directly under the key that
    // RestoreLanguage reads.
    preferences.SetString(Localization::kLanguagePreference, "Klingon");
    EXPECT_FALSE(Localization::Instance().RestoreLanguage(preferences));
    EXPECT_EQ(Localization::Instance().CurrentLanguage(), "French");
}

}  // namespace
