// A field's bubble on the island's world canvas: what is still needed to open the field (pence
// and copper, each line only while above 0), a fill bar, and the field's icon. The bubble is made
// hidden the first time the component is enabled and pops open and shut on Show and Hide.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {
class GameObject;
class Prefab;
}  // namespace engine

class FarmBubble : public engine::Behaviour {
public:
    static constexpr float kHeight = 1.5f;        // above the field, once made
    static constexpr float kRaisedHeight = 3.f;   // for the later fields' taller icons
    static constexpr float kTowardCamera = 2.f;
    static constexpr float kLineHighY = 0.9f;     // the pence line when both show
    static constexpr float kLineLowY = 0.5f;      // the copper line when both show
    static constexpr float kLineAloneY = 0.7f;
    static constexpr int kFirstLaterFarm = 6;     // fields from here show other icons

    // The bubble's template; its parts are found by name: "Bar/Fill", "Icons" (four icons),
    // "Pence" and "Copper" (each with a "Text").
    const engine::Prefab* bubblePrefab = &Template();
    engine::Ref<engine::Image> slider;  // the fill
    engine::Ref<engine::GameObject> iconNode;
    engine::Ref<engine::GameObject> penceNode;
    engine::Ref<engine::GameObject> copperNode;
    engine::Ref<engine::Text> txtPence;
    engine::Ref<engine::Text> txtCopper;
    engine::Ref<engine::GameObject> UIbar;  // the bubble made from the template

    static const engine::Prefab& Template();

    void OnEnable() override;

    void Show();
    void Hide();
    void UpdateBar(double penceLeft, double copperLeft, float percent);
    void RefreshIcon(int farmId, int stage);
    void DeleteBar();

private:
    void FindParts();
    // Over the field by `up`, moved toward the camera.
    void PlaceBar(float up);
    void ShowIcon(int index, bool shown);
    // A line of what is still needed: shown at height y only while above 0.
    void ShowLine(engine::GameObject* node, engine::Text* text, double left, float y);
};
