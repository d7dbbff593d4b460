// What an engine piece adds to the hero in battle.
#pragma once

enum class AttrType : int { Atk = 0, Health = 1 };
