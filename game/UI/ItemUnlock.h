// One cell of the new island's unlock pages: a machine, a partner or a weapon with its name, on
// a quality frame; a weapon also shows its tag and element badges.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class ItemUnlock : public engine::Behaviour {
public:
    static constexpr int kMachineIcon = 0;
    static constexpr int kPartnerIcon = 1;
    static constexpr int kWeaponIcon = 2;
    static constexpr int kMachineQuality = 2;
    static constexpr int kPartnerQuality = 3;

    engine::Ref<engine::Image> bg;
    std::array<engine::Ref<engine::Image>, 3> icons;
    engine::Ref<engine::Text> txtName;
    engine::Ref<engine::Image> iconType;
    engine::Ref<engine::Image> iconElement;
    engine::Ref<engine::Image> bgType;
    engine::Ref<engine::Image> bgElement;
    std::vector<std::string> spriteQuality;
    std::vector<std::string> spriteMachines;  // by machine id - 1
    std::vector<std::string> spritePartners;  // by partner id
    std::vector<std::string> spriteWeapons;   // by weapon id - 1
    std::vector<std::string> spriteType;      // by tag - 1
    std::vector<std::string> spriteElement;   // by element
    std::vector<std::string> spriteTypeBg;    // by quality - 1
    std::vector<std::string> spriteElementBg;

    void InitMachine(int id);
    void InitPartner(int id);
    void InitWeapon(int id);

    // The term of a machine's line ("Machine" + line) and its number in the line: machines 1-2
    // are line 1, then four a line.
    static std::string MachineName(int id);

private:
    void ShowIcon(int which, const std::vector<std::string>& sprites, int index);
};
