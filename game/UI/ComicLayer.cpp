/*
 * Holds the comic on screen until it may be tapped away, then runs a timed hand-over. OnOpen locks
 * the tap and unlocks it after kTipDelay; Close takes one tap and, a second later, HandOver closes
 * the layer, moves the tutorial on and schedules the object's destruction. The delayed steps check
 * their references again, because the objects may be gone by then.
 */
#include "UI/ComicLayer.h"

#include "Managers/AudioManager.h"
#include "Managers/GuideManager.h"
#include "Managers/LayerHomeManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneObjects.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/WidgetTweens.h"

void ComicLayer::OnOpen() {
    closable = false;
    if (txtTip) txtTip->gameObject()->SetActive(false);
    if (AudioManager* audio = AudioManager::Instance()) audio->HalfMusic();
    const engine::Ref<ComicLayer> self(this);
    engine::DOTween::DelayedCall(kTipDelay, [self] {
        if (!self) return;
        self->closable = true;
        if (!self->txtTip) return;
        self->txtTip->gameObject()->SetActive(true);
        self->seq = engine::DOTween::Sequence()
                        .Append(engine::DOFade(self->txtTip.get(), 1.f, kPulseSeconds))
                        .Append(engine::DOFade(self->txtTip.get(), kPulseLow, kPulseSeconds))
                        .SetLoops(-1);
    }).SetTarget(this);
}

void ComicLayer::Close() {
    if (!closable) return;
    // Locking again at once keeps a second tap during the wait from starting another hand-over.
    closable = false;
    // The pulse loops without end, so it has to be killed.
    seq.Kill();
    LayerHomeManager* router = LayerHomeManager::Instance();
    if (router) router->CloseCloudLayer();
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(fingerSound);
    const engine::Ref<ComicLayer> self(this);
    // The 1 s wait outlasts the 0.825 s that a full CloudLayer::DoClose takes.
    engine::DOTween::DelayedCall(kHandOver, [self] {
        if (self) self->HandOver();
    }).SetTarget(this);
}

void ComicLayer::HandOver() {
    // CanClose returns this flag, so it is true just for the duration of this call.
    finishing_ = true;
    LayerBase::Close();
    finishing_ = false;
    if (AudioManager* audio = AudioManager::Instance()) audio->RefreshSound();
    if (LayerHomeManager* router = LayerHomeManager::Instance()) router->OpenCloudLayer();
    if (GuideManager::IsGuide()) {
        if (GuideManager* guide = GuideManager::Instance()) guide->DoGuide();
    }
    // The router forgets the comic, then it goes; the tweens run on the router, which stays.
    const engine::Ref<engine::GameObject> comic(gameObject());
    LayerHomeManager* owner = LayerHomeManager::Instance();
    if (!owner) return;
    // The router's pointer is cleared at 0.5 s and the object destroyed at 1 s, so the pointer
    // never outlives the comic.
    engine::DOTween::Sequence()
        .AppendInterval(kForget)
        .AppendCallback([] {
            if (LayerHomeManager* r = LayerHomeManager::Instance()) r->comicLayer = nullptr;
        })
        .AppendInterval(kForget)
        .AppendCallback([comic] {
            if (comic) engine::Destroy(comic.get());
        })
        .SetTarget(owner);
}
