// One island of the island map: its picture and name, the machines and partners it adds, and on
// the next island's panel its star level and the leave button, usable once the island's leave
// task runs and the player holds the pence it takes to leave.
#pragma once

#include <array>
#include <string>

#include "UI/ChapterItem.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GrayEffect.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace engine {
class GameObject;
}  // namespace engine

class ChapterPanel : public engine::Behaviour {
public:
    static constexpr int kPictures = 4;
    static constexpr int kCells = 5;
    static constexpr int kMachineCells = 3;
    static constexpr int kMaxPreviews = 4;
    static constexpr float kFadeSeconds = 0.3f;
    static constexpr float kButtonDelay = 0.3f;
    static constexpr float kButtonFrom = 0.5f;
    static constexpr float kButtonOvershoot = 1.1f;
    static constexpr float kGrowSeconds = 0.2f;
    static constexpr float kSettleSeconds = 0.1f;
    static constexpr int kFingerSorting = 10;

    engine::Ref<engine::Text> txtName;
    engine::Ref<engine::Image> image;
    std::array<std::string, kPictures> sprites;
    engine::Ref<engine::Text> txtStar;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    std::array<engine::Ref<ChapterItem>, kCells> newUnlocks;  // 0-2 machines, 3-4 partners
    engine::Ref<engine::GameObject> btn;  // the leave button, on the next island's panel only
    engine::Ref<engine::GameObject> lockNode;
    engine::Ref<engine::Text> txtPence;
    engine::Ref<engine::GameObject> landMark;
    engine::Ref<engine::GameObject> line;
    // The map's scroll view, let go once the panel has come in.
    engine::Ref<engine::ScrollRect> scroll;

    void OnEnable() override;

    void InitLock(int level);
    void InitCurrent(int level);
    void InitOutside(int level);

    // The translated name of island `island` ("IslandName" followed by its number).
    static std::string IslandName(int island);
    // Its text and shadow colours, by the island's place in the palette of four.
    static void PaintName(engine::Text& text, int paletteIndex);

private:
    void ShowLeaveButton();
};
