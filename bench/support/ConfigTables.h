// Every configuration table, to build or forget together as a start does.
#pragma once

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

namespace bench {

// Applies one operation to a whole list of tables through fold expressions. LoadAll touches each
// Instance() and adds up the row counts: tables of 3, 5 and 2 rows give 10. The order in which
// that sum builds the tables is not fixed, so no table may count on another being built first.
template <class... Tables>
struct TableSet {
    // Builds every table not built yet; the rows of all of them.
    static int LoadAll() { return (Tables::Instance().RowCount() + ...); }
    // The comma fold resets the tables in list order. A table left out of AllTables would stay
    // built between starts and make later ones look cheaper.
    static void ForgetAll() { (Tables::ResetForTests(), ...); }
};

using AllTables =
    TableSet<CfgBattle, CfgChallenge, CfgChapter, CfgCloth, CfgClothAttr, CfgClothLevel, CfgDaily, CfgDialog, CfgEmpire,
             CfgEngine, CfgEngineAttr, CfgEngineLevel, CfgHero, CfgHome, CfgLevel, CfgMachine, CfgMonster, CfgOrder,
             CfgPartner, CfgReward, CfgSmith, CfgStar, CfgTag, CfgTask, CfgTech, CfgWeapon, CfgWeaponLevel>;

}  // namespace bench
