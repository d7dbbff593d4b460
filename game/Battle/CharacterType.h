// The kind of a battle unit, set by the kind itself.
#pragma once

enum class CharacterType : int { Player = 0, Enemy = 1, Minion = 2 };
