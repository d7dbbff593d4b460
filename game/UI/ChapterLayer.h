// The island map: a strip of island panels, the locked teaser of the island after next at the
// top, the next island with its star level, its previews and the leave button, the island the
// player is on with its landmark, and copies of that panel for the islands visited before. The
// strip is built on the first opening in a scene; each opening slides it in and the next island's
// panel looks at the leave task and the pence again.
#pragma once

#include "UI/ChapterPanel.h"
#include "UI/LayerBase.h"
#include "engine/ui/ScrollRect.h"

class ChapterLayer : public LayerBase {
public:
    static constexpr int kLastNextIsland = 10;  // from this counter on there is no next island
    static constexpr float kPanelPitch = 1200;
    // Room above the teaser, so that the strip slid in shows the next island whole.
    static constexpr float kPanelsTop = 450;
    static constexpr float kStripHeight = 3486;
    static constexpr float kLastStripHeight = 2286;
    static constexpr float kContentFrom = 2650;
    static constexpr float kContentTo = 1650;
    static constexpr float kSlideSeconds = 0.3f;
    static constexpr float kCloseShift = 250;
    static constexpr float kCloseDelay = 0.4f;

    ChapterLayer() { resIndex = 4; }

    engine::Ref<engine::RectTransform> content;
    engine::Ref<engine::ScrollRect> scroll;
    engine::Ref<ChapterPanel> nextPanel;     // the locked teaser
    engine::Ref<ChapterPanel> currentPanel;  // the next island, with the leave button
    engine::Ref<ChapterPanel> lastPanel;     // the island the player is on
    engine::Ref<engine::Button> btnLeave;

    void Awake() override;
    void InitPanel();
    void DoCirculateUp();

protected:
    void OnOpen() override;
    void OnClose() override;

private:
    bool built_ = false;
};
