/*
 * Checks a disk store of cooked bytes that are valid only for the resource name, source text and
 * shape they were stored with. A test stores bytes under a temporary folder, then alters either
 * the arguments of Load or the file itself and expects std::nullopt instead of stale or broken
 * data. The folder is static state of CookedJson, so it has to be set before a Store or Load and
 * cleared again after the test.
 */
#include "engine/json/CookedJson.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "support/StorageTestSupport.h"

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kName = "Config/cfg_sample";
constexpr std::string_view kText = R"({"1": {"id": 1, "exp": 10}})";
constexpr std::string_view kShape = "{id:i4,exp:i4,}";
// The length is passed explicitly because the bytes contain zeros; built from the pointer alone,
// the string would end after its first byte.
const std::string kCooked("\x01\x00\x00\x00rows of the sample \xff", 23);

class CookedJsonTest : public ::testing::Test {
protected:
    void SetUp() override { engine::CookedJson::SetFolder(folder.path()); }
    // An empty path switches the store off, so later tests don't go on using this fixture's
    // folder.
    void TearDown() override { engine::CookedJson::SetFolder({}); }

    storage_test::TempFolder folder;
};

TEST_F(CookedJsonTest, WhatWasKeptIsReadForExactlyItsNameTextAndShape) {
    engine::CookedJson::Store(kName, kText, kShape, kCooked);
    // The slash in the resource name becomes a subfolder, which Store has to create itself as the
    // temporary folder has none.
    EXPECT_EQ(engine::CookedJson::FileFor(kName), folder.path() / "Config" / "cfg_sample.cooked");
    EXPECT_TRUE(fs::is_regular_file(engine::CookedJson::FileFor(kName)));
    EXPECT_EQ(engine::CookedJson::Load(kName, kText, kShape), kCooked);

    struct Case {
        const char* name;
        std::string_view resource;
        std::string text;
        std::string_view shape;
    };
    // Only one character changes, so the text keeps its length and a comparison of sizes alone
    // would wrongly accept it.
    std::string sameSize(kText);
    sameSize[sameSize.size() - 4] = '9';  // "exp": 19
    std::string longer(kText);
    longer += ' ';
    const std::string shorter(kText.substr(0, kText.size() - 1));
    const Case stale[] = {
        {"a digit changed in the text", kName, sameSize, kShape},
        {"the text longer", kName, longer, kShape},
        {"the text shorter", kName, shorter, kShape},
        {"an empty text", kName, "", kShape},
        {"another shape", kName, std::string(kText), "{id:i4,exp:i8,}"},
        {"another resource", "Config/cfg_other", std::string(kText), kShape},
    };
    // These loads all run against the one file stored above, and a miss must come back as an empty
    // optional, not as an exception.
    for (const Case& c : stale) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(engine::CookedJson::Load(c.resource, c.text, c.shape), std::nullopt);
    }

    // Kept anew for the changed text, it serves that text and no longer the old one.
    engine::CookedJson::Store(kName, sameSize, kShape, "new");
    EXPECT_EQ(engine::CookedJson::Load(kName, sameSize, kShape), "new");
    EXPECT_EQ(engine::CookedJson::Load(kName, kText, kShape), std::nullopt);
}

TEST_F(CookedJsonTest, NoFolderKeepsNothing) {
    engine::CookedJson::SetFolder({});
    engine::CookedJson::Store(kName, kText, kShape, kCooked);
    EXPECT_EQ(engine::CookedJson::FileFor(kName), fs::path());
    EXPECT_EQ(engine::CookedJson::Load(kName, kText, kShape), std::nullopt);
    // Store must also leave the former folder alone, not just make Load miss.
    EXPECT_TRUE(fs::is_empty(folder.path()));
}

TEST_F(CookedJsonTest, ADamagedFileIsNotRead) {
    struct Damage {
        const char* name;
        std::function<std::string(const std::string&)> apply;
    };
    // Long enough for the checksum's four lanes, with a tail.
    const std::string cooked = kCooked + std::string(70, 'r');
    // Each entry takes the intact file contents and returns a damaged copy, so one case can't
    // affect the next.
    const Damage damages[] = {
        {"empty", [](const std::string&) { return std::string(); }},
        {"cut short", [](const std::string& kept) { return kept.substr(0, kept.size() - 1); }},
        {"a byte longer", [](const std::string& kept) { return kept + '\0'; }},
        {"a byte of the cooked part changed",
         [](const std::string& kept) {
             std::string changed = kept;
             // The cooked bytes end the file, and the fifth from the end lies in the checksum's
             // tail: 93 bytes are two blocks of 32 and 29 left over.
             changed[changed.size() - 5] ^= 0x01;
             return changed;
         }},
        {"the top bits of two words of one lane changed",
         [&](const std::string& kept) {
             std::string changed = kept;
             // The cooked part is the last section of the file, so its start is found from the end
             // without knowing the header's size.
             const std::size_t start = kept.size() - cooked.size();
             // With four lanes of eight-byte words, bytes 7 and 39 are the last bytes of words 0
             // and 4, both in lane 0. Two flips of a top bit could cancel out in a weak mix, so
             // the checksum must still differ.
             changed[start + 7] ^= '\x80';
             changed[start + 39] ^= '\x80';
             return changed;
         }},
        {"another magic", [](const std::string& kept) { return "COOKED00" + kept.substr(8); }},
        {"a shape length past the end",
         [](const std::string& kept) {
             std::string changed = kept;
             // Byte 23 ends the third eight-byte field of the header. Read as a little-endian
             // length it becomes far larger than the file, and must be refused before it is used
             // to find the cooked part.
             changed[8 + 8 + 7] = '\x7f';
             return changed;
         }},
    };
    engine::CookedJson::Store(kName, kText, kShape, cooked);
    const fs::path file = engine::CookedJson::FileFor(kName);
    const std::string kept = storage_test::ReadText(file);
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.name);
        storage_test::WriteText(file, damage.apply(kept));
        EXPECT_EQ(engine::CookedJson::Load(kName, kText, kShape), std::nullopt);
    }
    // Putting the intact bytes back proves that the misses came from the damage and not from
    // rewriting the file through the helpers.
    storage_test::WriteText(file, kept);
    EXPECT_EQ(engine::CookedJson::Load(kName, kText, kShape), cooked);
}

}  // namespace
