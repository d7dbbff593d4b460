/*
 * Plays one story line from reveal to follow-up. Init or InitWords resets the layer through
 * Prepare and starts Reveal, whose last step, Ready, unlocks the tap. Close then fades the layer
 * out and closes the base layer, and AfterClose brings the HUD back and runs the step that belongs
 * to the dialog's id. That id is the shared state to watch: it selects the jet, the camera's
 * return, the HUD and the follow-up.
 */
#include "UI/DialogLayer.h"

#include "Controller/CameraHomeController.h"
#include "Home/DollPlayerController.h"
#include "Home/GuideSpirit.h"
#include "Home/IslandRoster.h"
#include "Home/RefineMachine.h"
#include "Home/HomeTrigger.h"
#include "Managers/AudioManager.h"
#include "Managers/GuideManager.h"
#include "Managers/BattleManager.h"
#include "Managers/HomeManager.h"
#include "Managers/LayerHomeManager.h"
#include "Managers/SaveManager.h"
#include "Tools/DialogBubble.h"
#include "UI/TaskPanel.h"
#include "UI/UIHomeManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/Camera.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/WidgetTweens.h"

namespace {

constexpr int kZoomDialogs[] = {2, 4, 5, 8, 10};
constexpr int kWithoutHud[] = {1, 2};
constexpr int kCustomerBar = 0;
constexpr int kEventBars = 1;

// Null without a main camera or when that camera has no home controller, so callers test the
// result.
CameraHomeController* HomeCamera() {
    engine::Camera* camera = engine::Camera::main();
    return camera ? camera->gameObject()->GetComponent<CameraHomeController>() : nullptr;
}

template <class List>
bool Holds(const List& list, int value) {
    for (const auto& entry : list) {
        if (entry == value) return true;
    }
    return false;
}

GuideManager* Guide() { return GuideManager::Instance(); }

engine::Transform* SpiritTransform() {
    const GuideManager* guide = Guide();
    return guide && guide->spirit ? guide->spirit->transform() : nullptr;
}

DollPlayerController* Avatar() {
    const HomeManager* home = HomeManager::Instance();
    return home ? home->player.get() : nullptr;
}

void Announce(FeatureIds feature) {
    if (LayerHomeManager* router = LayerHomeManager::Instance()) router->OpenNewFeatureLayer(feature);
}

void ShowGuidePanel(int id) {
    const UIHomeManager* hud = UIHomeManager::Instance();
    if (hud && hud->taskPanel) hud->taskPanel->DoGuide(id);
}

// A missing machine or pad gives null, but set is not range-checked and must be a valid index of
// uiSets.
engine::Transform* PadOf(const RefineMachine* machine, int set) {
    const engine::GameObject* pad = machine ? machine->uiSets[static_cast<std::size_t>(set)].get() : nullptr;
    return pad ? pad->transform() : nullptr;
}

}  // namespace

DialogLayer::DialogLayer() { motion = ScreenMotionKind::None; }

void DialogLayer::Awake() {
    LayerBase::Awake();
    // The resting height is read once, before a reveal lowers the portrait. Rise and fall are both
    // measured from it, so repeated dialogs do not make the portrait drift.
    if (figure) figureY_ = figure->transform()->localPosition().y;
}

void DialogLayer::OnOpen() {
    if (jet) jet->SetActive(false);
}

// Both 0 and 99 give the first portrait, and 101 gives index 2. A value past the end of the list
// gives an empty name, which makes ShowFigure hide the portrait.
std::string DialogLayer::FigureSprite(const std::vector<std::string>& sprites, int figureValue) {
    const int index = figureValue == 0 ? 0 : figureValue - kFirstFigure;
    if (figureValue != 0 && figureValue <= kFirstFigure - 1) return {};
    return index >= 0 && index < static_cast<int>(sprites.size()) ? sprites[static_cast<std::size_t>(index)] : std::string();
}

void DialogLayer::ShowFigure(const std::string& sprite) {
    if (!figure) return;
    figure->gameObject()->SetActive(!sprite.empty());
    figure->set_sprite(sprite);
}

void DialogLayer::Prepare(int i, int figureValue) {
    id = i;
    isClosable = false;
    // Tweens left from the previous dialog are stopped before the reset, or their callbacks could
    // unlock or close the new one. The text is killed separately because it is a target of its
    // own.
    engine::DOKill(this);
    if (canvasGroup) canvasGroup->alpha = 0;
    if (txtDialog) {
        engine::DOKill(txtDialog.get());
        txtDialog->set_text("");
    }
    if (arrow) arrow->gameObject()->SetActive(false);
    ShowFigure(FigureSprite(spriteFigure, figureValue));
}

void DialogLayer::Init(int i, engine::Transform* speaker) {
    target = speaker;
    data = CfgDialog::Instance().GetData(i);
    // An id without a table row falls back to figure 0, which is the first portrait and not an
    // empty one.
    Prepare(i, data ? data->figure : 0);
    // Has to be set before Reveal, which reads isGuide and id at once to decide on the jet.
    isGuide = true;
    if (txtName) txtName->set_text(CfgDialog::Instance().GetName(i));
    const int emoji = data ? data->emoji : 0;
    const engine::Ref<DialogLayer> self(this);
    engine::Sequence open = engine::DOTween::Sequence().AppendInterval(kEmojiDelay).AppendCallback([self, emoji] {
        if (GuideManager* guide = Guide(); guide && self) guide->ShowEmoji(emoji, self->target.get());
    });
    // With a portrait, the emoji comes at 0.2 s, the sound and fade at 0.5 s, the typing at 1 s,
    // and the tap unlocks at 2.5 s.
    open.Append(Reveal(kSoundDelay, CfgDialog::Instance().GetDesc(i))).SetTarget(this);
    if (Holds(kZoomDialogs, i)) {
        // Scaling from originScale, not from the present scale, keeps successive zoom dialogs from
        // compounding.
        if (CameraHomeController* camera = HomeCamera()) camera->targetScale = camera->originScale * CameraHomeController::kBuildingZoom;
    }
    if (UIHomeManager* hud = UIHomeManager::Instance()) hud->HideAllUI();
}

void DialogLayer::InitWords(std::string str, std::string title, int i, int figureId) {
    target = nullptr;
    data = nullptr;
    // The id still steers AfterClose and FollowUp here, so a caller passing 3 also gets that
    // dialog's follow-up.
    Prepare(i, figureId);
    isGuide = false;
    if (txtName) txtName->set_text(title);
    Reveal(kEmojiDelay, std::move(str)).SetTarget(this);
    if (UIHomeManager* hud = UIHomeManager::Instance()) hud->HideBottomBtns();
}

// The wait, the sound, the fade-in with the rising portrait, the typing, then the tap.
engine::Sequence DialogLayer::Reveal(float delay, std::string line) {
    const engine::Ref<DialogLayer> self(this);
    engine::Sequence reveal = engine::DOTween::Sequence().AppendInterval(delay).AppendCallback([self] {
        AudioManager* audio = AudioManager::Instance();
        if (self && audio) audio->PlaySound(self->dialogSound);
    });
    reveal.Append(engine::DOFade(canvasGroup.get(), 1.f, kFadeSeconds));
    if (figure) {
        engine::Transform* portrait = figure->transform();
        const engine::Vector3 at = portrait->localPosition();
        portrait->set_localPosition(engine::Vector3(at.x, figureY_ - kRise, at.z));
        // The rise joins the fade but lasts longer, 0.5 s against 0.2 s, so the typing waits for
        // the rise. Without a portrait it starts right after the fade.
        reveal.Join(engine::DOLocalMoveY(portrait, figureY_, kRiseSeconds));
    }
    reveal.Append(engine::DOText(txtDialog.get(), std::move(line), kTypeSeconds));
    // Dialogs with given words always show the jet; table dialogs do so just for kJetDialog. The
    // value is captured now, so later changes to the members do not affect it.
    const bool withJet = !isGuide || id == kJetDialog;
    reveal.AppendCallback([self, withJet] {
        if (self) self->Ready(withJet);
    });
    return reveal;
}

void DialogLayer::Ready(bool withJet) {
    if (arrow) arrow->gameObject()->SetActive(true);
    if (withJet) {
        if (jet) jet->SetActive(true);
        if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(jetSound);
    }
    // The bob loops without end and is kept from one dialog to the next; a second one would move
    // the same arrow against it.
    if (arrow && !seq.IsActive()) {
        const engine::Vector3 at = arrow->localPosition();
        arrow->set_localPosition(engine::Vector3(at.x, kArrowHigh, at.z));
        seq = engine::DOTween::Sequence()
                  .Append(engine::DOLocalMoveY(arrow.get(), kArrowLow, kArrowSeconds))
                  .Append(engine::DOLocalMoveY(arrow.get(), kArrowHigh, kArrowSeconds))
                  .SetLoops(-1);
    }
    isClosable = true;
}

void DialogLayer::Close() {
    if (!isClosable) return;
    // Cleared before the fade, so a second tap during it cannot queue another close.
    isClosable = false;
    if (isGuide) {
        CameraHomeController* camera = HomeCamera();
        // Dialog 5 leaves the camera on its present target, yet the zoom below is still undone for
        // it.
        if (camera && id != kNoReturnShot) camera->WatchPlayer(kCameraSeconds);
        if (camera) camera->targetScale = camera->originScale;
        if (GuideManager* guide = Guide(); guide && guide->dialogBubble) guide->dialogBubble->Hide();
    }
    const engine::Ref<DialogLayer> self(this);
    engine::Sequence out = engine::DOTween::Sequence().Append(engine::DOFade(canvasGroup.get(), 0.f, kFadeSeconds));
    if (figure) out.Join(engine::DOLocalMoveY(figure->transform(), figureY_ - kRise, kFadeSeconds));
    out.AppendCallback([self] {
        if (!self) return;
        // CanClose returns this flag, so it is true just while the base close runs at the end of
        // the fade.
        self->finishing_ = true;
        self->LayerBase::Close();
        self->finishing_ = false;
    }).SetTarget(this);
}

void DialogLayer::AfterClose() {
    DollPlayerController* avatar = Avatar();
    if (avatar && avatar->agent) avatar->agent->set_enabled(false);
    // Dialogs 1 and 2 leave the HUD hidden, as Init left it.
    if (!Holds(kWithoutHud, id)) {
        if (UIHomeManager* hud = UIHomeManager::Instance()) hud->ShowBtns();
    }
    FollowUp();
}

void DialogLayer::ReturnCamera(float duration) {
    if (CameraHomeController* camera = HomeCamera()) camera->WatchPlayer(duration);
}

// Runs once the layer has closed, and each id is a separate step. Delayed parts are targeted at
// this layer, so the Prepare of a following dialog cancels those still waiting.
void DialogLayer::FollowUp() {
    GuideManager* guide = Guide();
    const engine::Ref<DialogLayer> self(this);
    switch (id) {
    case 1: {
        engine::Transform* spirit = SpiritTransform();
        if (guide) guide->PointAt(spirit);
        if (guide && guide->spirit) guide->spirit->ShowBuble();
        ShowGuidePanel(1);
        if (const UIHomeManager* hud = UIHomeManager::Instance(); hud && hud->fingerSlide) hud->fingerSlide->SetActive(true);
        if (CameraHomeController* camera = HomeCamera(); camera && spirit) camera->WatchTarget(*spirit, kCameraSeconds);
        // The return starts 1.5 s after the shot does: about 1 s of travel and 0.5 s of rest on
        // the spirit.
        engine::DOTween::DelayedCall(kShotHold, [] { ReturnCamera(kCameraSeconds); }).SetTarget(this);
        break;
    }
    case 2: {
        const engine::Ref<engine::GameObject> harvester(guide ? guide->harvester.get() : nullptr);
        // A harvester can come only from an existing guide, so guide needs no further test below.
        if (!harvester) break;
        guide->PointAt(harvester->transform());
        if (CameraHomeController* camera = HomeCamera()) camera->WatchTarget(*harvester->transform(), kCameraSeconds);
        // The harvester appears at 0.3 s, while the camera is still on its way, and the return
        // starts at 1.8 s.
        engine::DOTween::Sequence()
            .AppendInterval(kHarvesterDelay)
            .AppendCallback([harvester] {
                if (!harvester) return;
                harvester->SetActive(true);
                engine::Transform* model = harvester->transform()->childCount() > 0 ? harvester->transform()->GetChild(0) : nullptr;
                if (auto* anim = model ? model->gameObject()->GetComponent<engine::Animator>() : nullptr) anim->SetTrigger("Born");
            })
            .AppendInterval(kShotHold)
            .AppendCallback([] { ReturnCamera(kCameraSeconds); })
            .SetTarget(this);
        ShowGuidePanel(2);
        break;
    }
    case 3:
        Announce(FeatureIds::Equip);
        if (SaveManager* save = SaveManager::Instance()) save->smithMeta.refreshTime = engine::Clock::Current().Now();
        break;
    case 6: Announce(FeatureIds::Partner); break;
    case 11: {
        const HomeManager* home = HomeManager::Instance();
        // Traveler is announced only while circulate is 0. Any other value, or no home manager,
        // completes the battle stage instead.
        if (home && home->circulate == 0) Announce(FeatureIds::Traveler);
        else if (BattleManager* battle = BattleManager::Instance()) battle->CompleteStage();
        break;
    }
    case 9: {
        DollPlayerController* avatar = Avatar();
        if (CameraHomeController* camera = HomeCamera(); camera && avatar) {
            // The player is assigned first, so the camera already holds the avatar when
            // WatchPlayer runs.
            camera->player = avatar->transform();
            camera->WatchPlayer(kCameraSeconds);
        }
        if (UIHomeManager* hud = UIHomeManager::Instance()) hud->AddBar(kEventBars, kCustomerBar);
        if (!guide) break;
        const auto& machines = IslandRoster::Current().refineMachines;
        // Index 2 needs at least three machines. A shorter list or an entry of another type gives
        // null, and PadOf passes that on as a null target.
        const auto* second = machines.size() > 2 ? dynamic_cast<const RefineMachine*>(machines[2].get()) : nullptr;
        const bool carriesGain3 = avatar && avatar->GetGainsCount(GainsType::Gain3) > 0;
        const GainsWareHouse* house = IslandRoster::Current().wareHouse.get();
        // With no Gain3 in hand the pointer goes to the machine's pad, otherwise to the warehouse
        // trigger. If that trigger is absent, the pointer stays where it was.
        if (!carriesGain3) guide->PointAt(PadOf(second, 1));
        else if (house && house->triggerIn()) guide->PointAt(house->triggerIn()->transform());
        break;
    }
    case 12:
        // The guide moves on before the Task announcement opens.
        if (guide) guide->DoGuide();
        Announce(FeatureIds::Task);
        break;
    case 15:
        // Points back at the spirit as dialog 1 does, but without a camera shot.
        if (guide) guide->PointAt(SpiritTransform());
        if (guide && guide->spirit) guide->spirit->ShowBuble();
        break;
    default: break;  // the robots' dialogs end with the robot's own follow-up; 0 comes with the pier
    }
}
