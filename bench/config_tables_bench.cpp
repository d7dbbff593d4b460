// What the start pays for the configuration tables: all 27 read from the assets folder, parsed and
// built into rows, as the first lookups of a new process do.
#include <benchmark/benchmark.h>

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

namespace {

template <class... Tables>
struct TableSet {
    static int LoadAll() { return (Tables::Instance().RowCount() + ...); }
    static void ForgetAll() { (Tables::ResetForTests(), ...); }
};

using AllTables =
    TableSet<CfgBattle, CfgChallenge, CfgChapter, CfgCloth, CfgClothAttr, CfgClothLevel, CfgDaily, CfgDialog, CfgEmpire,
             CfgEngine, CfgEngineAttr, CfgEngineLevel, CfgHero, CfgHome, CfgLevel, CfgMachine, CfgMonster, CfgOrder,
             CfgPartner, CfgReward, CfgSmith, CfgStar, CfgTag, CfgTask, CfgTech, CfgWeapon, CfgWeaponLevel>;

void BM_LoadAllConfigTables(benchmark::State& state) {
    int rows = 0;
    for (auto _ : state) {
        rows = AllTables::LoadAll();
        // Freeing the rows is not part of the load.
        state.PauseTiming();
        AllTables::ForgetAll();
        state.ResumeTiming();
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_LoadAllConfigTables)->Unit(benchmark::kMillisecond);

}  // namespace
