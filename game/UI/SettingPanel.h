// The small panel that slides in beside the HUD's settings button and leads to the settings
// screen. In a debug build its traveller-manual button wipes the save, and it shows the HUD's
// test buttons (currency grants, save wipe, time scale); otherwise they stay hidden.
#pragma once

#include "UI/LayerBase.h"

class SettingPanel : public LayerBase {
public:
    engine::Ref<engine::Image> mask;
    engine::Ref<engine::Transform> bg;
    engine::Ref<engine::Button> btnSetting, btnTravellerManual, btnMonsterManual;
    engine::Ref<engine::GameObject> debugButtons;
    engine::Ref<engine::Button> btnTestCopper, btnTestPence, btnTestDiamond, btnTestHonor, btnTestLeaf, btnTestSmith,
        btnTestClear, btnTimeScale;

    SettingPanel() { motion = ScreenMotionKind::SlideAside; }

    void Awake() override;

    void OpenSetting();
    void OpenTravellerManual();
    void OpenMonsterManual();

protected:
    void OnOpen() override;
    void OnClose() override;
};
