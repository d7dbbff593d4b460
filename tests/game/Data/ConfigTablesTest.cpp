/*
 * Redirects three process-wide settings for one test at a time: the cooked-table folder, the
 * assets root and the translation table. Set-up names the cooked folder before any fixture table
 * is built, so that the binary form lands in scratch space. Tear-down restores the settings first
 * and deletes the scratch folders last, once nothing points at them.
 */
#include "ConfigTablesTest.h"

#include <stdlib.h>

#include <fstream>
#include <stdexcept>

#include "engine/assets/Assets.h"
#include "engine/json/CookedJson.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kLanguages = R"({
  "languages": [
    { "name": "zh-CN", "code": "zh-CN" }, { "name": "en", "code": "en" }, { "name": "zh-TW", "code": "zh-TW" },
    { "name": "fr", "code": "fr" }, { "name": "de", "code": "de" }, { "name": "es", "code": "es" },
    { "name": "pt", "code": "pt" }, { "name": "it", "code": "it" }, { "name": "ru", "code": "ru" },
    { "name": "ja", "code": "ja" }, { "name": "ko", "code": "ko" }, { "name": "tlh", "code": "tlh" }
  ],
  "terms": { "ATK": { "en": "Attack", "fr": "Attaque" } }
})";

}  // namespace

void ConfigTablesTest::SetUp() {
    engine::CookedJson::SetFolder(ScratchFolder());
    gameLocalization_ = engine::Localization::Instance();
    engine::Localization::Instance() = engine::Localization::Parse(kLanguages).value();
    UseLanguage("en");
    UseFixtureTables();
}

void ConfigTablesTest::TearDown() {
    engine::Assets::SetRoot({});
    AllConfigTables::ResetAll();
    engine::CookedJson::SetFolder({});
    engine::Localization::Instance() = gameLocalization_;
    for (const fs::path& folder : scratchFolders_) fs::remove_all(folder);
}

void ConfigTablesTest::UseLanguage(std::string_view code) {
    // ASSERT_TRUE leaves only this function, so after an unknown code the caller runs on with the
    // test already marked as failed.
    ASSERT_TRUE(engine::Localization::Instance().SetCurrentLanguage(code)) << code;
}

void ConfigTablesTest::UseOwnTables(const std::vector<std::pair<std::string, std::string>>& files) {
    const fs::path root = ScratchFolder();
    fs::create_directories(root / "Config");
    for (const auto& [name, text] : files) {
        // The temporary stream closes at the end of the statement, so each file is complete before
        // the assets root moves to it.
        std::ofstream(root / "Config" / name, std::ios::binary) << text;
    }
    engine::Assets::SetRoot(root);
    AllConfigTables::ResetAll();
}

void ConfigTablesTest::UseFixtureTables() {
    engine::Assets::SetRoot(FixtureRoot());
    AllConfigTables::ResetAll();
    AllConfigTables::BuildPresent();
    AllConfigTables::ResetAll();
}

fs::path ConfigTablesTest::ScratchFolder() {
    std::string pattern = (fs::temp_directory_path() / "isleforge-config-XXXXXX").string();
    // mkdtemp replaces the six X's in place, so pattern holds the real path from here on.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed: " + pattern);
    return scratchFolders_.emplace_back(pattern);
}

fs::path ConfigTablesTest::FixtureRoot() {
    return fs::path(ISLEFORGE_SOURCE_ASSETS).parent_path() / "tests" / "game" / "Data" / "fixtures";
}
