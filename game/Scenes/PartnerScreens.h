// The layouts of the partner screens: the partners screen with its cell template, the detail
// frame, and the partner card the machine and order screens carry.
#pragma once

#include <string>

#include "Scenes/HomeScreens.h"
#include "engine/core/Prefab.h"
#include "engine/ui/UiBuilder.h"

class CardPartner;

namespace PartnerScreens {

HomeScreenEntry PartnerLayerScreen();
HomeScreenEntry PartnerFrameScreen();
// The partners screen's cell template "ItemPartner".
const engine::Prefab& ItemPartnerTemplate();
// A partner card named `name`, to place in another screen; Wire it once built.
engine::ui::Widget CardPartnerWidget(const std::string& name);
CardPartner& WireCardPartner(engine::GameObject& card);

}  // namespace PartnerScreens
