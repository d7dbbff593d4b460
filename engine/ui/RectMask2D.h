// RectMask2D: clips everything below its object to its rectangle (to the screen-aligned box
// around it when rotated), for drawing and for the pointer alike. Nested masks intersect.
#pragma once

#include "engine/ui/UiBehaviour.h"

namespace engine {

class RectMask2D : public UiBehaviour {
public:
    Role uiRole() const override { return Role::RectMask; }
};

}  // namespace engine
