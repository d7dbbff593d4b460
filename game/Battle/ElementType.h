// The element of a hit; indexes the hero's element bonuses.
#pragma once

enum class ElementType : int { Non = 0, Fire = 1, Ice = 2, Thunder = 3 };
