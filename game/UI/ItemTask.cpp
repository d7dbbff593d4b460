/*
 * Shows a task in a pooled list cell and handles a tap on it. Init copies the task, fills in the
 * text and reward, and passes the parsed amounts to UpdateProgress, which switches between the
 * claim and go marks. DoClick then reads the claim mark's active state to decide between claiming
 * and navigating, so the marks are state as well as display. A claimed cell shrinks away and goes
 * back through Recycle, and the next Init makes it usable again.
 */
#include "UI/ItemTask.h"

#include "Data/CfgTask.h"
#include "Managers/AudioManager.h"
#include "Managers/LayerHomeManager.h"
#include "Managers/ObjectPoolManager.h"
#include "Managers/TaskManager.h"
#include "Tools/Number.h"
#include "UI/BannerTask.h"
#include "UI/TaskLayer.h"
#include "UI/TaskPanel.h"
#include "UI/TaskRewardLook.h"
#include "UI/UIHomeManager.h"
#include "engine/core/GameObject.h"
#include "engine/tween/DOTween.h"

using engine::BigDecimal;

namespace {
// Text that does not parse gives a default BigDecimal instead of stopping the cell from being
// drawn.
BigDecimal Parse(const std::string& text) { return BigDecimal::TryParse(text).value_or(BigDecimal()); }
}  // namespace

void ItemTask::Awake() {
    // The listener holds a Ref and tests it, so a click that arrives after the cell is gone does
    // nothing.
    engine::Ref<ItemTask> self(this);
    if (btn) btn->onClick.AddListener([self] {
        if (self) self->DoClick();
    });
}

void ItemTask::Init(const TaskMeta& dt) {
    meta = dt;
    taskId = dt.taskId;
    if (txtName) txtName->set_text(TaskManager::GetDesc(taskId));
    const TaskData* row = CfgTask::Instance().GetData(taskId);
    // A task without a table row gets reward type 0, and a reward text of "0" further down.
    const int rewardType = row ? row->rewardType : 0;
    TaskRewardLook::Apply(icon.get(), iconSprite, TaskRewardLook::RewardIndex(rewardType));
    const bool partner = rewardType == TaskRewardLook::kPartnerCard;
    if (partnerNode) partnerNode->SetActive(partner);
    if (partner) {
        // For a partner card the reward text holds the partner's id, not an amount, so the cell
        // shows a fixed "1" as the count.
        TaskRewardLook::Apply(iconPartner.get(), partnerSprite, TaskRewardLook::PartnerIndex(std::atoi(row->reward.c_str())));
        if (txtReward) txtReward->set_text("1");
    } else if (txtReward) {
        txtReward->set_text(Number::Numdispose(Parse(row ? row->reward : "0")));
    }
    // A reused cell may come from a claim, which disabled the button and shrank the cell to
    // nothing; both are undone here.
    if (btn) btn->set_interactable(true);
    transform()->set_localScale(engine::Vector3::one());
    UpdateProgress(Parse(dt.current), Parse(dt.max));
}

void ItemTask::UpdateProgress(const BigDecimal& current, const BigDecimal& max) {
    // A maximum of zero or less shows a full bar and avoids dividing by zero; otherwise 30 of 120
    // fills 0.25.
    if (progress) progress->set_fillAmount(max.sign() > 0 ? static_cast<float>(current / max) : 1.f);
    if (txtNum) txtNum->set_text(Number::Numdispose(current) + "/" + Number::Numdispose(max));
    const bool done = current >= max;
    if (btnReceive) btnReceive->SetActive(done);
    if (btnNavigate) btnNavigate->SetActive(!done);
}

void ItemTask::DoClick() {
    TaskManager* tasks = TaskManager::Instance();
    if (btnReceive && btnReceive->activeSelf()) {
        // Disabled before the claim, so a second tap during the shrink cannot claim the same task
        // again.
        if (btn) btn->set_interactable(false);
        if (tasks) tasks->TaskComplete(taskId);
        if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(completeSound);
        engine::Ref<ItemTask> self(this);
        // The cell is recycled only when the shrink ends, and the Ref covers a cell destroyed
        // before then.
        engine::DOScale(transform(), 0.f, kShrinkSeconds).OnComplete([self] {
            if (self) self->Recycle();
        }).SetTarget(transform());
    } else {
        UIHomeManager* hud = UIHomeManager::Instance();
        if (hud && hud->taskPanel && hud->taskPanel->banner) hud->taskPanel->banner->Init(meta);
        LayerHomeManager* router = LayerHomeManager::Instance();
        if (router && router->taskLayer) router->taskLayer->Close();
        if (tasks) tasks->DoNavigate(TaskManager::TypeOf(taskId), true);
    }
    UIHomeManager* hud = UIHomeManager::Instance();
    if (hud && hud->finger) hud->finger->SetActive(false);
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayClick();
}

void ItemTask::Recycle() {
    // The shrink ends at scale 0, so the scale is restored before the object is handed back.
    transform()->set_localScale(engine::Vector3::one());
    if (ObjectPoolManager* pool = ObjectPoolManager::Instance()) {
        pool->RecycleObj(gameObject());
    } else {
        gameObject()->SetActive(false);
    }
}
