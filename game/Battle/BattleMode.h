// The kinds of battle and the states of one.
#pragma once

// The hand-off record keeps the number; Stage fights in the four-seasons scene, the rest on the deck.
enum class BattleMode : int { Stage = 0, Horde = 1, Slime = 2, Duel = 3, Boss = 4 };

// Units take damage and weapons act only while Fighting or Won.
enum class BattleState : int { Waiting = -1, Fighting = 0, Won = 1, Lost = 2 };
