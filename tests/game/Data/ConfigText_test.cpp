/*
 * Checks how a semicolon list turns into integers, and how the current language picks the text
 * column that the weapon, cloth, engine and dialog tables return. The list cases need no tables.
 * The column cases run on the fixture tables and switch the language while those tables stay
 * built, so a text has to follow the language at each lookup.
 */
#include "Data/ConfigText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ConfigTablesTest.h"

namespace {

TEST(ConfigText, SplitIntsReadsEachItemOrZero) {
    struct Case {
        std::string list;
        std::vector<int> items;
    };
    // An item counts only when all of it is a whole number that fits an int; otherwise it becomes
    // 0 and keeps its place. Spaces are accepted, a plus sign is not, and an empty list gives one
    // 0 rather than no items.
    const Case cases[] = {
        {"5;10;15", {5, 10, 15}},
        {"0", {0}},
        {"-4;7", {-4, 7}},
        {" 7 ; 8", {7, 8}},
        {"", {0}},
        {"1;;2", {1, 0, 2}},
        {"3;x;4", {3, 0, 4}},
        {"2.5;6a;+1", {0, 0, 0}},
        {"99999999999;1", {0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        EXPECT_EQ(ConfigText::SplitInts(c.list), c.items);
    }
}

using ConfigLanguageColumns = ConfigTablesTest;

// Every text of the fixtures that exists per language names its column: "name zhTW" and so on.
TEST_F(ConfigLanguageColumns, TheCurrentLanguageCodePicksTheColumn) {
    struct Case {
        std::string_view code;
        std::string suffix;  // empty: no column
    };
    const Case cases[] = {
        {"zh-CN", "zh"}, {"en", "en"}, {"zh-TW", "zhTW"}, {"fr", "fr"}, {"de", "de"},     {"es", "es"},
        {"pt", "pt"},    {"it", "it"}, {"ru", "ru"},      {"ja", "ja"}, {"ko", "ko"}, {kUnknownCode, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        UseLanguage(c.code);
        // For zh-TW, in("name") is "name zhTW"; for kUnknownCode it is the empty text.
        const auto in = [&c](const std::string& text) { return c.suffix.empty() ? "" : text + " " + c.suffix; };
        EXPECT_EQ(CfgWeapon::Instance().GetName(1), in("name"));
        EXPECT_EQ(CfgWeapon::Instance().GetDesc(1, 5), in("fifth"));
        EXPECT_EQ(CfgCloth::Instance().GetName(1), in("kind1"));
        EXPECT_EQ(CfgEngine::Instance().GetName(2), in("kind2"));
        EXPECT_EQ(CfgDialog::Instance().GetName(1), in("speaker"));
        EXPECT_EQ(CfgDialog::Instance().GetDesc(1), in("line"));
    }
}

TEST_F(ConfigLanguageColumns, AMissingRowOrColumnGivesTheEmptyText) {
    UseLanguage("zh-TW");
    EXPECT_EQ(CfgWeapon::Instance().GetName(99), "");
    EXPECT_EQ(CfgWeapon::Instance().GetName(2), "");  // only name_en
    EXPECT_EQ(CfgCloth::Instance().GetName(3), "");
    EXPECT_EQ(CfgEngine::Instance().GetName(0), "");
    EXPECT_EQ(CfgDialog::Instance().GetName(2), "");
    EXPECT_EQ(CfgDialog::Instance().GetDesc(2), "");
}

}  // namespace
