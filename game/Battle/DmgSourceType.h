// Who dealt a hit: only the hero's hit reaction tells them apart.
#pragma once

enum class DmgSourceType : int { Player = 0, Enemy = 1, Buff = 2 };
