// The partner levels each island's stations need, keyed by island number (circulate + 1).
#pragma once

#include <string>
#include <string_view>

#include "Data/ConfigTable.h"

// The partner level requirements of one island. Each machine column is a ";" list of the level
// its duty partner needs per upgrade stage, or "0" when the island has no such machine.
struct MachineData {
    int id = 0;
    int airport = 0;  // level the airport's duty partner needs; 0 none
    std::string machine11;
    std::string machine21;
    std::string machine22;
    std::string machine23;
    std::string machine12;
    std::string machine24;
    std::string machine31;
    std::string machine32;
    std::string machine33;
    std::string machine34;
    std::string machine41;
    std::string machine42;
    std::string machine43;
    std::string machine44;
};
ISLEFORGE_FIELDS(MachineData, id, airport, machine11, machine21, machine22, machine23, machine12, machine24, machine31,
                 machine32, machine33, machine34, machine41, machine42, machine43, machine44)

class CfgMachine : public ConfigTable<CfgMachine, MachineData> {
public:
    static constexpr std::string_view resource = "Config/cfg_machine";

    // The partner level that machine 0-14 (0 the airport) needs at an upgrade stage from 0 on; 0 when
    // the island has no such machine. The island's row and the stage's item must exist: without
    // them the result is 0, reported once.
    int GetRequireStar(int circulate, int machineId, int stage) const;
};

extern template class ConfigTable<CfgMachine, MachineData>;
