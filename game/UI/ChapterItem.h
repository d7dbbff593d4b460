// A preview cell of an island panel on the island map: a machine the island adds, or a partner.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

class ChapterItem : public engine::Behaviour {
public:
    // Machine icons by machine id - 1 in the machine cells, partner icons by partner id in the
    // partner cells.
    std::vector<std::string> sprites;

    // The cell's own image.
    void InitMachine(int id);
    // The image of child 0 of child 0 of the cell.
    void InitPartner(int id);
};
