// The home scene's screen layer over the island: the HUD, every screen of the router on a canvas
// of their own between the HUD and the router's covers, and the island's screen pads wired to
// open their screens through the router. The home scene builds it after its router.
#pragma once

class LayerHomeManager;

void BuildHomeScreenLayer(LayerHomeManager& router);
