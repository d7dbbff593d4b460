// The settings screen: the sound-effect and music switches, the language button that steps
// through the game's languages (kept for the next start; texts showing a term follow by
// themselves, those composed in code are redrawn here), and the three web links.
// It pops up over 0.3 s and can only be closed once that is over.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "UI/LayerBase.h"

class SettingLayer : public LayerBase {
public:
    static constexpr int kSound = 0;
    static constexpr int kMusic = 1;
    static constexpr float kKnobX = 80;
    static constexpr float kKnobSeconds = 0.2f;
    static constexpr float kStartScale = 0.5f;
    static constexpr float kOverScale = 1.1f;
    static constexpr float kGrowSeconds = 0.2f;
    static constexpr float kSettleSeconds = 0.1f;
    // The island map's panel of the next island is redrawn up to this island counter.
    static constexpr int kLastMapRedrawIsland = 9;

    using Sprites = std::array<std::string, 2>;  // 0 on, 1 off
    using Images = std::array<engine::Ref<engine::Image>, 2>;  // 0 the sound switch, 1 the music switch

    engine::Ref<engine::Image> mask;
    engine::Ref<engine::Transform> box;
    bool clickable = false;
    engine::Ref<engine::Text> txtLuaguage, txtId, txtVersion;
    Images bgStrips, imgBtns, iconBtns;
    Sprites bgSprites, btnSprites, soundSprites, musicSprites;
    std::vector<std::string> languages{"English", "Chinese", "Chinese (Traditional)", "French", "German", "Spanish",
                                       "Portuguese", "Italian", "Russian", "Japanese", "Korean"};
    // The build's web addresses.
    std::string policyUrl, feedbackUrl, discordUrl;
    engine::Ref<engine::Button> btnSound, btnMusic, btnLanguage, btnPolicy, btnFeedback, btnDiscord, btnCopy;

    SettingLayer() { motion = ScreenMotionKind::None; }

    void Awake() override;

    void DoSwitchSound();
    void DoSwitchMusic();
    void RefreshSound(bool isInit);
    void RefreshMusic(bool isInit);
    void OpenPolicy();
    void OpenFeedback();
    void OpenDiscord();
    void DoLanguage();
    void DoCopy() {}

protected:
    void OnOpen() override;
    void OnClose() override;
    bool CanClose() const override { return clickable; }

private:
    // Moves the switch's knob to its side, then gives strip, knob and icon their on or off sprites.
    void RefreshSwitch(int index, bool on, const Sprites& icons, bool isInit);
    void OpenLink(const std::string& url);
    // Redraws the texts that are composed in code, in the new language.
    static void RefreshTexts();
};
