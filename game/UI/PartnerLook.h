// What every partner widget writes the same way: the name, the machine a machine partner belongs
// to, the terms of each duty, the value of a boost in the detail frame's and the list cell's
// formats, and the colours by quality.
#pragma once

#include <array>
#include <string>

#include "engine/math/BigDecimal.h"
#include "engine/core/math/Color.h"

namespace PartnerLook {

using engine::Color;

inline constexpr int kMachineIcon = 0;

// The detail frame's duty and description terms, its building icon, and the cell's description.
struct DutyTerms {
    const char* frameDuty;
    const char* frameDesc;
    int icon;  // -1 for the claim partners, which show their claim row instead
    const char* cellDesc;
};
// Duties 16 to 38; machine partners have their own (the machine's name, "CashEarnings").
const DutyTerms& TermsOf(int duty);

std::string Name(int cfgId);
// Machine partners: the kind 0-3 and the number within the kind from 1.
int MachineKind(int duty);
int MachineNumber(int duty);
// "Juicer 2": the machine's group name and number.
std::string MachineName(int duty);
// The frame's duty line.
std::string DutyLine(int duty);

// The number's own text below 10,000, the short form from there.
std::string ValueText(const engine::BigDecimal& value);
std::string FrameValue(int duty, const engine::BigDecimal& value);
std::string CellValue(int duty, const engine::BigDecimal& value);

Color NameColor(int level, int quality);
Color RarityColor(int quality);
Color PortraitColor(int quality);
Color Hex(const char* hex);

}  // namespace PartnerLook
