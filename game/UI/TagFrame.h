// The tag summary over the gear screen: a row for each element and each tag the equipped
// weapons carry, elements first, with the set bonuses they reach.
#pragma once

#include <array>
#include <vector>

#include "UI/LayerBase.h"
#include "engine/core/math/Vector2.h"
#include "engine/ui/RectTransform.h"

class ItemTagHome;
class WeaponManager;

class TagFrame : public LayerBase {
public:
    static constexpr int kTags = 8;
    static constexpr int kElements = 4;
    static constexpr float kColumnX = 196;
    static constexpr float kRowStep = 220;
    static constexpr float kFirstRowY = -125;
    static constexpr float kMinHeight = 790;

    TagFrame() { counted = false; }

    std::array<int, kTags> tags{};          // equipped weapons per tag, index tag - 1
    std::array<int, kElements> elements{};  // equipped weapons per element
    std::vector<engine::Ref<ItemTagHome>> itemList;
    engine::Ref<engine::RectTransform> content;
    engine::Ref<engine::RectTransform> imgRestrain;

    struct Counts {
        std::array<int, kTags> tags{};
        std::array<int, kElements> elements{};
    };
    // What the equipped weapons carry; slots without a weapon or a row count nothing.
    static Counts Count(const WeaponManager& weapons);
    // Where row i sits in the two columns.
    static engine::Vector2 RowPosition(int i);
    static float ContentHeight(int rows);

protected:
    void OnOpen() override;
};
