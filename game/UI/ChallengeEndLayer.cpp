/*
 * Stages a result screen and guards the way out of it. OnEnable hides the buttons and clears
 * `clickable`; Init stores the result, picks the view and starts the entrance, whose last step
 * brings the buttons up and sets `clickable`. Retry and GoHome differ only in the flag they pass
 * to Leave, which clears `clickable` again and hands over to LayerManager.
 */
#include "UI/ChallengeEndLayer.h"

#include "Battle/GameManager.h"
#include "Managers/AudioManager.h"
#include "Managers/FabManager.h"
#include "Managers/LayerManager.h"
#include "engine/core/GameObject.h"
#include "engine/tween/DOTween.h"
#include "engine/ui/RectTransform.h"

namespace {

constexpr float kMusicFade = 1.f;
constexpr float kButtonsDrop = 300;
constexpr float kTitleRise = 150;
constexpr float kPictureFrom = 0.5f;

void Play(const engine::AudioClipPtr& clip) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(clip);
}

}  // namespace

void ChallengeEndLayer::Awake() {
    LayerBase::Awake();
    engine::Ref<ChallengeEndLayer> self(this);
    // The fields hold RectTransforms because the entrance moves them, so the Button is looked up
    // on the same object. A missing rect or Button is skipped.
    const auto bind = [self](const engine::Ref<engine::RectTransform>& rect, void (ChallengeEndLayer::*action)()) {
        if (auto* button = rect ? rect->GetComponent<engine::Button>() : nullptr)
            button->onClick.AddListener([self, action] {
                if (self) (self.get()->*action)();
            });
    };
    bind(btnOK, &ChallengeEndLayer::GoHome);
    bind(btnBack, &ChallengeEndLayer::GoHome);
    bind(btnRetry, &ChallengeEndLayer::Retry);
}

void ChallengeEndLayer::OnEnable() {
    LayerBase::OnEnable();
    for (const auto* button : {&btnOK, &btnBack, &btnRetry})
        if (*button) (*button)->gameObject()->SetActive(false);
    clickable = false;
    if (AudioManager* audio = AudioManager::Instance()) audio->FadeOut(kMusicFade);
}

void ChallengeEndLayer::Init(int idx) {
    index = idx;
    // Every index other than kWon counts as lost.
    const bool won = idx == kWon;
    if (FabManager* record = FabManager::Instance()) record->result = won;
    if (nodes[0]) nodes[0]->SetActive(won);
    if (nodes[1]) nodes[1]->SetActive(!won);
    Play(won ? winClip : loseClip);
    engine::Ref<ChallengeEndLayer> self(this);
    // Shared by both views and copied into their callbacks, which run after Init has returned;
    // hence the test of `self` before anything is touched.
    const auto rise = [self](const std::initializer_list<engine::RectTransform*> buttons) {
        if (!self) return;
        for (engine::RectTransform* button : buttons) {
            if (!button) continue;
            ScreenMotion::RiseIn(self.get(), button, kButtonsDrop, button->anchoredPosition().y, true);
        }
        // Set as soon as the buttons start to rise, so a press during their motion already counts.
        self->clickable = true;
    };
    if (engine::Transform* picture = imgs[won ? 0 : 1].get()) ScreenMotion::GrowIn(this, picture, kPictureFrom, true);
    if (won) {
        if (titles[0]) {
            // The won view hangs its button on the end of the title's sequence, while the lost
            // view below uses a timed call.
            ScreenMotion::GrowIn(this, titles[0]->transform(), 0, true).AppendCallback([rise, ok = btnOK] {
                rise({ok.get()});
            });
        }
        return;
    }
    const GameManager* game = GameManager::Instance();
    // Without a GameManager the ordinary lost title is used. Titles 1 and 2 exclude each other, so
    // one is hidden before the other drops in.
    const bool slime = game && game->mode == BattleMode::Slime;
    engine::Text* shown = titles[slime ? 2 : 1].get();
    engine::Text* hidden = titles[slime ? 1 : 2].get();
    if (hidden) hidden->gameObject()->SetActive(false);
    if (shown) {
        shown->gameObject()->SetActive(true);
        ScreenMotion::DropIn(this, shown, kTitleRise);
    }
    engine::DOTween::DelayedCall(ScreenMotion::kGrowSeconds + ScreenMotion::kSettleSeconds,
                                 [rise, back = btnBack, retry = btnRetry] { rise({back.get(), retry.get()}); }, true)
        .SetTarget(this);
}

void ChallengeEndLayer::Leave(bool isRetry) {
    if (!clickable) return;
    // The first press wins: a second press on any of the buttons finds `clickable` false and
    // cannot open another wipe.
    clickable = false;
    Play(backSound);
    // The time scale returns to 1 only after kLeaveDelay, while the wipe is requested right away.
    // GameManager is looked up when the call fires, so it may be gone by then.
    engine::DOTween::DelayedCall(kLeaveDelay, [] {
        if (GameManager* game = GameManager::Instance()) game->SetTimeScale(1);
    }, true).SetTarget(this);
    if (LayerManager* router = LayerManager::Instance()) router->OpenCircleLayer(isRetry);
}

void ChallengeEndLayer::Retry() { Leave(true); }

void ChallengeEndLayer::GoHome() { Leave(false); }
