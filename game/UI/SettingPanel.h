// The small panel that slides in beside the HUD's settings button and leads to the settings
// screen. In a debug build its traveller-manual button wipes the save.
#pragma once

#include "UI/LayerBase.h"

class SettingPanel : public LayerBase {
public:
    engine::Ref<engine::Image> mask;
    engine::Ref<engine::Transform> bg;
    engine::Ref<engine::Button> btnSetting, btnTravellerManual, btnMonsterManual;

    SettingPanel() { motion = ScreenMotionKind::SlideAside; }

    void Awake() override;

    void OpenSetting();
    void OpenTravellerManual();
    void OpenMonsterManual();

protected:
    void OnOpen() override;
    void OnClose() override;
};
