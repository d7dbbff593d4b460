/*
 * Finds the partner level a station needs by mapping its machine number to a column of the
 * island's row, then taking the stage's item from that column's list.
 */
#include "Data/CfgMachine.h"

#include <array>
#include <vector>

#include "Data/ConfigTableRows.h"
#include "Data/ConfigText.h"

ISLEFORGE_JSON(MachineData)

template class ConfigTable<CfgMachine, MachineData>;

namespace {

// Machines 1-14 in the numbering the stations use, which is not the order the row declares them.
constexpr std::array<std::string MachineData::*, 14> kMachineColumns = {
    &MachineData::machine11, &MachineData::machine12, &MachineData::machine21, &MachineData::machine22,
    &MachineData::machine23, &MachineData::machine24, &MachineData::machine31, &MachineData::machine32,
    &MachineData::machine33, &MachineData::machine34, &MachineData::machine41, &MachineData::machine42,
    &MachineData::machine43, &MachineData::machine44,
};

constexpr std::string_view kNoMachine = "0";

}  // namespace

int CfgMachine::GetRequireStar(int circulate, int machineId, int stage) const {
    const MachineData* island = GetRequiredData(circulate + 1, "GetRequireStar");
    if (!island || machineId < 0 || machineId > static_cast<int>(kMachineColumns.size())) return 0;
    // The airport's single number becomes text so that it shares the list path below. Other
    // machines are one-based: machine 3 reads kMachineColumns[2], which is machine21.
    const std::string column =
        machineId == 0 ? std::to_string(island->airport) : island->*kMachineColumns[machineId - 1];
    // Has to come before the stage check, or asking for a later stage of an absent machine would
    // be reported as a data fault.
    if (column == kNoMachine) return 0;
    const std::vector<int> levels = ConfigText::SplitInts(column);
    // With "3;5;8", stage 2 gives 8, while stage 3 is reported and gives 0.
    if (stage < 0 || stage >= static_cast<int>(levels.size())) {
        ReportDataFault(std::string(resource) + ": GetRequireStar needs stage " + std::to_string(stage) +
                        " of machine " + std::to_string(machineId) + " on island " + std::to_string(circulate + 1) +
                        ", which \"" + column + "\" lacks");
        return 0;
    }
    return levels[stage];
}
