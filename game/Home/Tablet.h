// The island's name sign: the island's name and number, its text effects coloured by the season
// slot of the island, over the season's model.
#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

class Tablet : public engine::Behaviour {
public:
    static constexpr int kSeasonModels = 4;
    static constexpr std::array<const char*, 4> kOutlineColours{"#7fb5e9", "#d67c54", "#4d76d9", "#ffb44c"};
    static constexpr std::array<const char*, 4> kShadowColours{"#2f346c", "#6c322f", "#311b54", "#FF438D"};

    engine::Ref<engine::Text> txtName;

    void Awake() override;
    void Start() override;
    // Writes the island's name in the current language.
    void InitName();

private:
    void ShowSeason();
};
