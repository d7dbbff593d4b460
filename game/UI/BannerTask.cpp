/*
 * Fills a task banner from its task data, animates its progress and swaps the plain background for
 * a claim button when the goal is reached. Init sets the resting look and then hands the first
 * numbers to UpdateProgress, which later updates can call directly. Taps go through the handlers
 * bound in Awake, and they use the stored task id. Scale animations share the transform as their
 * tween target, so starting one replaces the one before it.
 */
#include "UI/BannerTask.h"

#include "Data/CfgTask.h"
#include "Managers/AudioManager.h"
#include "Managers/LayerHomeManager.h"
#include "Managers/TaskManager.h"
#include "Tools/Number.h"
#include "UI/TaskRewardLook.h"
#include "UI/UIHomeManager.h"
#include "engine/core/GameObject.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/WidgetTweens.h"

using engine::BigDecimal;

namespace {

// Text that is not a number becomes a default BigDecimal instead of stopping the banner.
BigDecimal Parse(const std::string& text) { return BigDecimal::TryParse(text).value_or(BigDecimal()); }

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void SetWidth(engine::RectTransform* rect, float width) {
    if (rect) rect->set_sizeDelta({width, rect->sizeDelta().y});
}

}  // namespace

// The listeners hold a Ref and test it on each tap, because a button may still fire after the
// banner is gone.
void BannerTask::Awake() {
    engine::Ref<BannerTask> self(this);
    if (btnBody) btnBody->onClick.AddListener([self] {
        if (self) self->DoNavigate(0);
    });
    if (btnReward) btnReward->onClick.AddListener([self] {
        if (self) self->DoReward();
    });
    if (btnNode) {
        if (auto* button = btnNode->GetComponent<engine::Button>()) button->onClick.AddListener([self] {
            if (self) self->OpenTaskLayer();
        });
    }
}

void BannerTask::Init(const TaskMeta& dt) {
    taskId = dt.taskId;
    const TaskData* row = CfgTask::Instance().GetData(taskId);
    const int index = TaskRewardLook::RewardIndex(row ? row->rewardType : 0);
    TaskRewardLook::Apply(icon.get(), iconSprite, index);
    TaskRewardLook::Apply(box.get(), bgSprite, index);
    // Emptied without animation, so that the fill tween in UpdateProgress starts from the left
    // edge.
    if (progress) progress->set_fillAmount(0);
    if (txtNum) txtNum->set_text("0/" + dt.max);
    UpdateName();
    Show(bg, true);
    // Must be hidden before UpdateProgress runs: that method reveals the claim button only when it
    // finds it inactive, and a reused banner may still show the one of its last task.
    if (btnReward) btnReward->gameObject()->SetActive(false);
    PopIn();
    UpdateProgress(Parse(dt.current), Parse(dt.max), false);
    const TaskManager* tasks = TaskManager::Instance();
    const bool several = tasks && tasks->tasks.size() > 1;
    Show(btnNode, several);
    SetWidth(txtName ? txtName->rectTransform() : nullptr, several ? kTextNarrow : kTextWide);
    SetWidth(strip.get(), several ? kStripNarrow : kStripWide);
}

void BannerTask::UpdateName() {
    if (txtName) txtName->set_text(TaskManager::GetDesc(taskId));
}

void BannerTask::UpdateProgress(const BigDecimal& current, const BigDecimal& max, bool) {
    if (txtNum) txtNum->set_text(Number::Numdispose(current) + "/" + Number::Numdispose(max));
    if (progress) {
        // A max of zero or less counts as full, which also avoids the division. Otherwise 3 of 4
        // fills 0.75, and 7 of 5 gives 1.4, which is cut to 1 below.
        const float fill = max.sign() > 0 ? static_cast<float>(current / max) : 1.f;
        // The target is the banner and not its transform, so the DOKill calls in PopIn and Pulse
        // leave the fill running.
        engine::DOFillAmount(progress.get(), std::min(fill, 1.f), kFillSeconds).SetTarget(this);
    }
    // The active check makes the reveal and its pop happen once per Init; later updates of a
    // complete task change only the text and the bar.
    if (current >= max && btnReward && !btnReward->gameObject()->activeSelf()) {
        Show(bg, false);
        btnReward->gameObject()->SetActive(true);
        btnReward->set_interactable(true);
        PopIn();
    }
}

void BannerTask::DoNavigate(int taskType) {
    // 0 stands for the banner's own task, whose type is looked up from its id; any other value is
    // taken as the type itself.
    const int type = taskType == 0 ? TaskManager::TypeOf(taskId) : taskType;
    if (TaskManager* tasks = TaskManager::Instance()) tasks->DoNavigate(type, true);
    Pulse(kNavigatePulse);
    UIHomeManager* hud = UIHomeManager::Instance();
    if (taskId == 1 && hud && hud->finger) hud->finger->SetActive(false);
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayClick();
}

void BannerTask::OpenTaskLayer() {
    if (LayerHomeManager* router = LayerHomeManager::Instance()) router->OpenTaskLayer();
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayClick();
}

void BannerTask::DoReward() {
    // Disabled before the pulse starts, so a second tap cannot ask for the same reward while the
    // animation plays.
    if (btnReward) btnReward->set_interactable(false);
    // The id is copied because the claim comes only after both halves of the pulse, 2 x 0.15 = 0.3
    // s, and Init may have given the banner another task by then.
    const int claimed = taskId;
    Pulse(kRewardPulse, [claimed] {
        if (TaskManager* tasks = TaskManager::Instance()) tasks->TaskComplete(claimed);
    });
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(completeSound);
}

void BannerTask::PopIn() {
    engine::Transform* t = transform();
    // Kills a scale tween still in progress, since two of them would fight over the same scale.
    engine::DOKill(t);
    t->set_localScale(engine::Vector3::one() * kPopFrom);
    engine::DOTween::Sequence()
        .Append(engine::DOScale(t, kPopOver, 0.2f))
        .Append(engine::DOScale(t, 1.f, 0.1f))
        .SetTarget(t);
}

void BannerTask::Pulse(float seconds, std::function<void()> then) {
    engine::Transform* t = transform();
    engine::DOKill(t);
    auto seq = engine::DOTween::Sequence()
                   .Append(engine::DOScale(t, kPopOver, seconds))
                   .Append(engine::DOScale(t, 1.f, seconds));
    // Appended last, so the callback runs when the scale is back at 1; a pulse killed earlier does
    // not reach it.
    if (then) seq.AppendCallback(std::move(then));
    seq.SetTarget(t);
}
