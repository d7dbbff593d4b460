// The new island's unlock pages: its new refine machines, then its new partners, then its new
// weapons, as cells popping in page by page (pages with nothing to show are skipped). A list
// longer than the five cells of a page goes on over as many pages as it takes. After the last
// page the island's greeting dialog opens.
#pragma once

#include <array>
#include <vector>

#include "Data/CfgChapter.h"
#include "UI/ItemUnlock.h"
#include "UI/LayerBase.h"
#include "engine/audio/AudioClip.h"
#include "engine/tween/Tween.h"

class NewUnlockLayer : public LayerBase {
public:
    static constexpr int kCells = 5;
    static constexpr int kGreetingDialog = 15;
    static constexpr float kOvershoot = 1.1f;
    static constexpr float kTitleOvershoot = 1.2f;
    static constexpr float kGrowSeconds = 0.2f;
    static constexpr float kSettleSeconds = 0.1f;
    static constexpr float kShineScale = 100;
    static constexpr float kBlinkSeconds = 1.f;
    static constexpr float kBlinkLow = 0.2f;
    // Pages.
    static constexpr int kMachines = 0;
    static constexpr int kPartners = 1;
    static constexpr int kWeapons = 2;

    engine::Ref<engine::Transform> titleNode;
    engine::Ref<engine::Text> txtTitle;
    std::array<engine::Ref<ItemUnlock>, kCells> items;
    engine::Ref<engine::Transform> shine;
    engine::Ref<engine::Text> txtTip;
    engine::Ref<engine::Button> btnNext;  // the whole screen
    bool closable = false;
    ChapterData data;
    int step = -1;
    engine::AudioClipPtr openSound;

    // Cell positions by the number of cells on a page.
    static const std::array<std::vector<engine::Vector3>, kCells>& Positions();
    // Dialog 15 with the island's name, said by its speaker.
    static void OpenGreetingDialog();

    void Awake() override;
    void DoNextStep();

protected:
    void OnOpen() override;
    bool CanClose() const override { return closable; }
    void OnClose() override;
    void AfterClose() override;

private:
    void InitMachines();
    void InitPartners();
    void InitWeapons();
    // The next page of the current list: up to five of the ids still to show.
    void ShowPage();
    void HideCells();
    // After the last page: closes and greets.
    void Finish();

    std::vector<int> pending_;
    engine::Sequence seq_;
    bool finished_ = false;
};
