/*
 * Writes the island's name, tints its text effects and shows the season's model. The season is
 * applied in Awake and again in Start, as the call does nothing while there is no BuildManager.
 */
#include "Home/Tablet.h"

#include <string>

#include "Home/SeasonLook.h"
#include "Managers/BuildManager.h"
#include "Managers/HomeManager.h"
#include "Tools/Colour.h"
#include "engine/core/GameObject.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/Shadow.h"

void Tablet::Awake() { ShowSeason(); }

void Tablet::Start() {
    InitName();
    ShowSeason();
}

void Tablet::InitName() {
    if (!txtName) return;
    const HomeManager* home = HomeManager::Instance();
    const int circulate = home ? home->circulate : 0;
    txtName->set_text(engine::Localization::Instance().Get("IslandName" + std::to_string(circulate + 1)));
    // Colours repeat every four islands: counter 5 reads the key IslandName6 and takes slot 1.
    const auto slot = static_cast<std::size_t>(circulate % 4);
    for (engine::Shadow* effect : txtName->gameObject()->GetComponents<engine::Shadow>()) {
        // Outline derives from Shadow, so the query returns both kinds and the cast tells them
        // apart.
        const bool outline = dynamic_cast<engine::Outline*>(effect) != nullptr;
        effect->effectColor = Colour::HexToColor(outline ? kOutlineColours[slot] : kShadowColours[slot]);
    }
}

void Tablet::ShowSeason() {
    if (const BuildManager* build = BuildManager::Instance())
        SeasonLook::ShowAmong(*gameObject(), build->season, kSeasonModels);
}
