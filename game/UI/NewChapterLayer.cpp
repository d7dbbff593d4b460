/*
 * Plays the ribbon-cutting as two timed tween sequences with a tap between them. OnOpen hides
 * every part, fills in the island's picture and name, and grows the parts one after another; the
 * last step sets isClosale, which lets DoCut accept the tap. DoCut plays the cut, fades the screen
 * out and closes it. AfterClose then reads isCut_, which tells a real cut from another way out, to
 * decide whether the island is presented.
 */
#include "UI/NewChapterLayer.h"

#include "Data/CfgChapter.h"
#include "Managers/AudioManager.h"
#include "Managers/HomeManager.h"
#include "Managers/LayerHomeManager.h"
#include "UI/ChapterPanel.h"
#include "UI/NewUnlockLayer.h"
#include "engine/core/GameObject.h"
#include "engine/tween/DOTween.h"

namespace {

void Play(const engine::AudioClipPtr& clip) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(clip);
}

void Hide(engine::GameObject* object) {
    if (object) object->SetActive(false);
}

}  // namespace

void NewChapterLayer::Awake() {
    LayerBase::Awake();
    engine::Ref<NewChapterLayer> self(this);
    if (btnCut) btnCut->onClick.AddListener([self] {
        if (self) self->DoCut();
    });
}

void NewChapterLayer::OnOpen() {
    isClosale = false;
    // Cleared on each opening, so a cut made in an earlier one can't make a back-key exit present
    // the island.
    isCut_ = false;
    for (engine::Transform* part : {txtTip.get(), bow.get()})
        if (part) part->set_localScale(engine::Vector3::zero());
    for (engine::Component* part : {static_cast<engine::Component*>(img.get()), static_cast<engine::Component*>(txtName.get())})
        if (part) part->transform()->set_localScale(engine::Vector3::zero());
    Hide(line.get());
    Hide(jet.get());
    Hide(slash.get());
    if (canvasGroup) canvasGroup->alpha = 1;

    const HomeManager* home = HomeManager::Instance();
    // The count starts at 0 while islands are named from 1, and the pictures repeat every four: a
    // value of 5 shows picture 1 with the name of island 6.
    const int circulate = home ? home->circulate : 0;
    if (img) img->set_sprite(sprites[static_cast<std::size_t>(circulate % kPictures)]);
    if (txtName) {
        txtName->set_text(ChapterPanel::IslandName(circulate + 1));
        ChapterPanel::PaintName(*txtName, circulate % kPictures);
    }
    Play(openSound);

    engine::Sequence seq = engine::DOTween::Sequence();
    if (txtTip) seq.Append(engine::DOScale(txtTip.get(), kOvershoot, kGrowSeconds)).Append(engine::DOScale(txtTip.get(), 1.f, kSettleSeconds));
    seq.AppendInterval(kPause).AppendCallback([this] { Play(openSound2); });
    if (txtName) seq.Append(engine::DOScale(txtName->transform(), kOvershoot, kGrowSeconds));
    // Join runs the picture alongside the name's tween, so both overshoot and settle together.
    if (img) seq.Join(engine::DOScale(img->transform(), kOvershoot, kGrowSeconds));
    seq.AppendInterval(kNameHold);
    if (txtName) seq.Append(engine::DOScale(txtName->transform(), 1.f, kSettleSeconds));
    if (img) seq.Join(engine::DOScale(img->transform(), 1.f, kSettleSeconds));
    if (bow) seq.Append(engine::DOScale(bow.get(), kOvershoot, kGrowSeconds)).Append(engine::DOScale(bow.get(), 1.f, kSettleSeconds));
    // Taps count from here on. With every part present this comes 1.2 seconds after opening.
    seq.AppendCallback([this] {
        if (line) line->SetActive(true);
        isClosale = true;
    });
    seq.SetTarget(this);
}

void NewChapterLayer::DoCut() {
    // Drops taps during the reveal and a second tap on a ribbon already cut.
    if (!isClosale || !IsOpen()) return;
    isClosale = false;
    isCut_ = true;
    Hide(line.get());
    if (slash) slash->SetActive(true);
    Play(cheer);
    engine::Sequence seq = engine::DOTween::Sequence().AppendInterval(kJetDelay).AppendCallback([this] {
        if (jet) jet->SetActive(true);
    });
    // The two ends of the ribbon fall away.
    if (bow) seq.Join(engine::DOScaleX(bow.get(), 0.f, kFadeSeconds));
    seq.AppendInterval(kFadeDelay);
    if (canvasGroup) {
        engine::Ref<engine::CanvasGroup> group = canvasGroup;
        // The fade goes through a getter and a setter that both test the reference, because alpha
        // is a plain field.
        seq.Append(engine::DOTween::To([group] { return group ? group->alpha : 0.f; },
                                       [group](float a) {
                                           if (group) group->alpha = a;
                                       },
                                       0.f, kFadeSeconds));
    }
    seq.AppendCallback([this] { Close(); }).SetTarget(this);
}

void NewChapterLayer::AfterClose() {
    if (canvasGroup) canvasGroup->alpha = 1;
    // Left by the back key, the island's presentation is skipped.
    if (!isCut_) return;
    const HomeManager* home = HomeManager::Instance();
    // Rows are numbered like the names, from 1, so the count is raised by one here too.
    const ChapterData* row = CfgChapter::Instance().GetData((home ? home->circulate : 0) + 1);
    // An island that adds no machine has nothing to present.
    if (!row || row->newMac1 <= 0) {
        NewUnlockLayer::OpenGreetingDialog();
        return;
    }
    if (LayerHomeManager* router = LayerHomeManager::Instance()) router->OpenNewUnlockLayer();
}
