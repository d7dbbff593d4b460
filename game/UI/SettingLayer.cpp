/*
 * Connects the buttons to their actions and keeps the two switches in step with the audio manager,
 * which holds the real on and off state. A switch action flips the manager's flag first and then
 * repaints from it, so the picture follows the flag. The opening is animated here rather than by
 * the shared screen motion, and its last step sets clickable, which CanClose reads. A language
 * change is stored first and the composed texts are redrawn after it.
 */
#include "UI/SettingLayer.h"

#include <algorithm>

#include "Managers/AudioManager.h"
#include "Managers/HomeManager.h"
#include "Managers/LayerHomeManager.h"
#include "Managers/Storage.h"
#include "Openning.h"
#include "Home/Tablet.h"
#include "UI/ChapterLayer.h"
#include "UI/TaskPanel.h"
#include "UI/UIHomeManager.h"
#include "engine/core/SceneObjects.h"
#include "engine/i18n/Localization.h"
#include "engine/services/WebLink.h"
#include "engine/tween/DOTween.h"

namespace {

// The listener holds a checked reference instead of the bare pointer, so a click that arrives
// after the screen is gone does nothing. A button left unset is skipped.
void Listen(const engine::Ref<engine::Button>& button, SettingLayer* screen, void (SettingLayer::*action)()) {
    if (!button) return;
    engine::Ref<SettingLayer> self(screen);
    button->onClick.AddListener([self, action] {
        if (self) (self.get()->*action)();
    });
}

void Click() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayClick();
}

}  // namespace

void SettingLayer::Awake() {
    LayerBase::Awake();
    Listen(btnSound, this, &SettingLayer::DoSwitchSound);
    Listen(btnMusic, this, &SettingLayer::DoSwitchMusic);
    Listen(btnLanguage, this, &SettingLayer::DoLanguage);
    Listen(btnPolicy, this, &SettingLayer::OpenPolicy);
    Listen(btnFeedback, this, &SettingLayer::OpenFeedback);
    Listen(btnDiscord, this, &SettingLayer::OpenDiscord);
    Listen(btnCopy, this, &SettingLayer::DoCopy);
}

void SettingLayer::OnOpen() {
    // Cleared before the animation starts, so the screen refuses to close until the sequence's
    // callback sets it again.
    clickable = false;
    if (box) {
        engine::DOKill(box.get());
        // The box grows from 0.5 to 1.1 in 0.2 s and settles at 1 in another 0.1 s, whatever scale
        // the last opening left.
        box->set_localScale(engine::Vector3::one() * kStartScale);
        engine::Ref<SettingLayer> self(this);
        engine::DOTween::Sequence()
            .Append(engine::DOScale(box.get(), kOverScale, kGrowSeconds))
            .Append(engine::DOScale(box.get(), 1.f, kSettleSeconds))
            .AppendCallback([self] {
                if (self) self->clickable = true;
            })
            .SetUpdate(true)
            .SetTarget(this);
    } else {
        // Without a box there is no sequence to wait for, and the screen could not be closed if
        // this stayed false.
        clickable = true;
    }
    // Passing true puts the knobs straight on their sides, since nothing was switched.
    RefreshSound(true);
    RefreshMusic(true);
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayLayer();
}

void SettingLayer::OnClose() {
    clickable = false;
    Click();
}

void SettingLayer::DoSwitchSound() {
    // The flag must flip before the refresh below, which reads it back. Without an audio manager
    // nothing flips and the switch keeps showing on.
    if (AudioManager* audio = AudioManager::Instance()) audio->sound = !audio->sound;
    RefreshSound(false);
    Click();
}

void SettingLayer::DoSwitchMusic() {
    if (AudioManager* audio = AudioManager::Instance()) audio->music = !audio->music;
    RefreshMusic(false);
    Click();
}

void SettingLayer::RefreshSound(bool isInit) {
    const AudioManager* audio = AudioManager::Instance();
    RefreshSwitch(kSound, !audio || audio->sound, soundSprites, isInit);
}

void SettingLayer::RefreshMusic(bool isInit) {
    const AudioManager* audio = AudioManager::Instance();
    RefreshSwitch(kMusic, !audio || audio->music, musicSprites, isInit);
}

void SettingLayer::RefreshSwitch(int index, bool on, const Sprites& icons, bool isInit) {
    const auto i = static_cast<std::size_t>(index);
    const std::size_t look = on ? 0 : 1;
    engine::Ref<SettingLayer> self(this);
    // The sprite names are captured by value because this may run 0.2 s later, at the end of the
    // knob's travel. It paints the state the switch had when it was pressed.
    auto paint = [self, i, look, icons] {
        if (!self) return;
        if (self->bgStrips[i]) self->bgStrips[i]->set_sprite(self->bgSprites[look]);
        if (self->imgBtns[i]) self->imgBtns[i]->set_sprite(self->btnSprites[look]);
        if (self->iconBtns[i]) self->iconBtns[i]->set_sprite(icons[look]);
    };
    engine::Transform* knob = imgBtns[i] ? imgBtns[i]->transform() : nullptr;
    const float x = on ? kKnobX : -kKnobX;
    // A pressed switch slides from where the knob now stands, to 80 for on or -80 for off, and
    // changes its sprites on arrival. Killing the earlier slide also drops its paint, so two quick
    // presses end with the look of the second.
    if (knob && !isInit) {
        engine::DOKill(knob);
        engine::DOLocalMoveX(knob, x, kKnobSeconds).SetUpdate(true).OnComplete(paint);
    } else {
        if (knob) {
            // Only x is replaced, so the knob keeps the height and depth of its layout.
            engine::Vector3 at = knob->localPosition();
            at.x = x;
            knob->set_localPosition(at);
        }
        paint();
    }
    if (AudioManager* audio = AudioManager::Instance()) audio->RefreshSound();
}

void SettingLayer::OpenLink(const std::string& url) {
    engine::WebLink::Current().Open(url);
    Click();
}

void SettingLayer::OpenPolicy() { OpenLink(policyUrl); }
void SettingLayer::OpenFeedback() { OpenLink(feedbackUrl); }
void SettingLayer::OpenDiscord() { OpenLink(discordUrl); }

void SettingLayer::DoLanguage() {
    engine::Localization& table = engine::Localization::Instance();
    const auto found = std::find(languages.begin(), languages.end(), table.CurrentLanguage());
    // Steps to the next entry and wraps round: index 10, the last of the eleven, gives 11 % 11 =
    // 0, English again. A current language that is not listed also starts at 0. The list must not
    // be empty, as the entry is read without a check.
    const std::size_t next = found == languages.end() ? 0 : (static_cast<std::size_t>(found - languages.begin()) + 1) % languages.size();
    table.SetCurrentLanguage(languages[next]);
    engine::PreferenceStore& preferences = GamePreferences();
    // Set before RememberLanguage so that the save made there includes it.
    preferences.SetInt(Openning::kLanguageSelectedKey, 1);
    // Saves both, so the next start opens in this language.
    table.RememberLanguage(preferences);
    // Comes after the language has been changed, because the redrawn texts are composed from the
    // current one.
    RefreshTexts();
    Click();
}

void SettingLayer::RefreshTexts() {
    if (UIHomeManager* hud = UIHomeManager::Instance()) {
        if (hud->taskPanel) hud->taskPanel->UpdateNames();
    }
    if (const LayerHomeManager* router = LayerHomeManager::Instance(); router && router->partnerLayer)
        router->partnerLayer->RefreshDesc();
    if (Tablet* tablet = engine::FindObjectOfType<Tablet>()) tablet->InitName();
    const HomeManager* home = HomeManager::Instance();
    const LayerHomeManager* router = LayerHomeManager::Instance();
    // The counter starts at 0 for the first island, so the next island's number is two above it: 0
    // asks for 2, and 9, the last counter allowed here, asks for 11.
    if (home && home->circulate <= kLastMapRedrawIsland && router && router->chapterLayer &&
        router->chapterLayer->currentPanel)
        router->chapterLayer->currentPanel->InitCurrent(home->circulate + 2);
}
