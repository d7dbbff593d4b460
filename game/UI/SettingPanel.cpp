/*
 * Routes the panel's buttons: the settings button goes to the layer router, the test buttons go to
 * the HUD, and the two manual buttons are handled here. The debug flag of the home manager is read
 * again at each opening and each press of the traveller manual, so neither depends on its value at
 * Awake.
 */
#include "UI/SettingPanel.h"

#include "Managers/AudioManager.h"
#include "Managers/HomeManager.h"
#include "Managers/LayerHomeManager.h"
#include "Managers/SaveManager.h"
#include "UI/UIHomeManager.h"
#include "engine/core/GameObject.h"

namespace {

// The captured reference is checked on each click, so a press after the panel is gone is ignored.
void Listen(const engine::Ref<engine::Button>& button, SettingPanel* panel, void (SettingPanel::*action)()) {
    if (!button) return;
    engine::Ref<SettingPanel> self(panel);
    button->onClick.AddListener([self, action] {
        if (self) (self.get()->*action)();
    });
}

void Click() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayClick();
}

void PlayLayer2() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayLayer2();
}

// The HUD's handlers do nothing unless the build is a debug one.
void ListenTest(const engine::Ref<engine::Button>& button, void (UIHomeManager::*test)()) {
    if (!button) return;
    // The HUD is looked up at the click and not when the button is wired, so the panel may wake
    // before the HUD exists.
    button->onClick.AddListener([test] {
        if (UIHomeManager* hud = UIHomeManager::Instance()) (hud->*test)();
    });
}

}  // namespace

void SettingPanel::Awake() {
    LayerBase::Awake();
    Listen(btnSetting, this, &SettingPanel::OpenSetting);
    Listen(btnTravellerManual, this, &SettingPanel::OpenTravellerManual);
    Listen(btnMonsterManual, this, &SettingPanel::OpenMonsterManual);
    ListenTest(btnTestCopper, &UIHomeManager::TestCopper);
    ListenTest(btnTestPence, &UIHomeManager::TestPence);
    ListenTest(btnTestDiamond, &UIHomeManager::TestDiamond);
    ListenTest(btnTestHonor, &UIHomeManager::TestHonor);
    ListenTest(btnTestLeaf, &UIHomeManager::TestLeaf);
    ListenTest(btnTestSmith, &UIHomeManager::TestSmith);
    ListenTest(btnTestClear, &UIHomeManager::TestClear);
    ListenTest(btnTimeScale, &UIHomeManager::UpdateTimeScale);
}

void SettingPanel::OnOpen() {
    const HomeManager* home = HomeManager::Instance();
    // A missing home manager counts as a normal build, which keeps the test buttons hidden.
    if (debugButtons) debugButtons->SetActive(home && home->isDebug);
    PlayLayer2();
}

void SettingPanel::OnClose() { PlayLayer2(); }

void SettingPanel::OpenSetting() {
    // The settings screen is asked for first and this panel then starts to slide out, without
    // either waiting for the other.
    if (LayerHomeManager* router = LayerHomeManager::Instance()) router->OpenSettingLayer();
    Close();
    Click();
}

void SettingPanel::OpenTravellerManual() {
    const HomeManager* home = HomeManager::Instance();
    // Outside a debug build the press gives the click sound and nothing else.
    if (home && home->isDebug) {
        if (SaveManager* save = SaveManager::Instance()) save->Clear();
    }
    Click();
}

void SettingPanel::OpenMonsterManual() { Click(); }
