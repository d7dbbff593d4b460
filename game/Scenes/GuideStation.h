// The opening tutorial's pieces on the island: the tutorial's manager, the spirit by the landing,
// the harvester unlock with its floor pad, the marker on the arrow's target and the scene's one
// emoji bubble. Built after the island and before the screens, whose router wires the pad.
#pragma once

void BuildGuide();
