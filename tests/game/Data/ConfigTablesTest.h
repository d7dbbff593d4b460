// Test support for the configuration tables: every table rebuilt from the tables written for the
// tests (fixtures/Config), a translation table with a language for each language column, and
// scratch folders for cases that need a table of their own. Tables keep their rows' binary form
// in a scratch folder, and the fixture tables are read from theirs, as a start after the first
// reads them. All of it is undone after each test, so later tests read the game's own tables again.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Data/CfgBattle.h"
#include "Data/CfgChallenge.h"
#include "Data/CfgChapter.h"
#include "Data/CfgCloth.h"
#include "Data/CfgClothAttr.h"
#include "Data/CfgClothLevel.h"
#include "Data/CfgDaily.h"
#include "Data/CfgDialog.h"
#include "Data/CfgEmpire.h"
#include "Data/CfgEngine.h"
#include "Data/CfgEngineAttr.h"
#include "Data/CfgEngineLevel.h"
#include "Data/CfgHero.h"
#include "Data/CfgHome.h"
#include "Data/CfgLevel.h"
#include "Data/CfgMachine.h"
#include "Data/CfgMonster.h"
#include "Data/CfgOrder.h"
#include "Data/CfgPartner.h"
#include "Data/CfgReward.h"
#include "Data/CfgSmith.h"
#include "Data/CfgStar.h"
#include "Data/CfgTag.h"
#include "Data/CfgTask.h"
#include "Data/CfgTech.h"
#include "Data/CfgWeapon.h"
#include "Data/CfgWeaponLevel.h"
#include "engine/assets/Assets.h"
#include "engine/i18n/Localization.h"

template <class... Tables>
struct ConfigTableList {
    static void ResetAll() { (Tables::ResetForTests(), ...); }
    // Builds each table whose resource is there under the assets root.
    static void BuildPresent() { (BuildIfPresent<Tables>(), ...); }
    using AsTestTypes = ::testing::Types<Tables...>;

private:
    template <class Table>
    static void BuildIfPresent() {
        if (engine::Assets::LoadText(Table::resource)) Table::Instance();
    }
};

using AllConfigTables =
    ConfigTableList<CfgBattle, CfgChallenge, CfgChapter, CfgCloth, CfgClothAttr, CfgClothLevel, CfgDaily, CfgDialog,
                    CfgEmpire, CfgEngine, CfgEngineAttr, CfgEngineLevel, CfgHero, CfgHome, CfgLevel, CfgMachine,
                    CfgMonster, CfgOrder, CfgPartner, CfgReward, CfgSmith, CfgStar, CfgTag, CfgTask, CfgTech,
                    CfgWeapon, CfgWeaponLevel>;

class ConfigTablesTest : public ::testing::Test {
protected:
    // A language code that no language column has.
    static constexpr std::string_view kUnknownCode = "tlh";

    void SetUp() override;
    void TearDown() override;

    // Switches the translation table to the language of that code (one of the column codes or
    // kUnknownCode). Its "ATK" term reads "Attack" in "en" and "Attaque" in "fr".
    static void UseLanguage(std::string_view code);

    // Points the assets at a new scratch folder holding these files (name below Config/, text)
    // and forgets every built table.
    void UseOwnTables(const std::vector<std::pair<std::string, std::string>>& files);
    // Points the assets at the fixture tables again and forgets every built table, after keeping
    // the binary form of each, so that the next build of each reads it from there.
    static void UseFixtureTables();

    static std::filesystem::path FixtureRoot();

private:
    // A new empty folder, removed after the test.
    std::filesystem::path ScratchFolder();

    engine::Localization gameLocalization_;
    std::vector<std::filesystem::path> scratchFolders_;
};
