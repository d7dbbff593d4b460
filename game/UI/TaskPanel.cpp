/*
 * Drives two separate parts of the HUD: the banner of one task, and a guide panel that counts from
 * 0 up to a goal. DoGuide stores the guide's id and ProgressGuide takes its goal from that stored
 * id, so DoGuide has to come first. When a goal is met and a next guide is due, the panel shrinks
 * and the tween's callback opens the next one.
 */
#include "UI/TaskPanel.h"

#include <string>

#include "Managers/GuideManager.h"
#include "Managers/TaskManager.h"
#include "UI/BannerTask.h"
#include "engine/core/GameObject.h"
#include "engine/i18n/Localization.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/WidgetTweens.h"

void TaskPanel::Init() {
    if (guidePanel) guidePanel->SetActive(false);
    const TaskManager* manager = TaskManager::Instance();
    if (!banner || !manager || manager->tasks.empty()) {
        Hide();
        return;
    }
    const std::vector<TaskMeta>& tasks = manager->tasks;
    // Stays 0 when the banner's task is no longer in the list, which makes the first task the
    // fallback.
    std::size_t index = 0;
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        if (tasks[i].taskId == banner->taskId) index = i;
    }
    bool otherDone = false;
    // The shown task is left out, so its own completion does not light the mark.
    for (std::size_t i = 0; i < tasks.size(); ++i) otherDone = otherDone || (i != index && TaskManager::IsDone(tasks[i]));
    if (banner->markRed) banner->markRed->SetActive(otherDone);
    banner->gameObject()->SetActive(true);
    banner->Init(tasks[index]);
}

void TaskPanel::UpdateProgress(int taskId, const engine::BigDecimal& current, const engine::BigDecimal& max) {
    if (banner && banner->taskId == taskId) banner->UpdateProgress(current, max, false);
}

void TaskPanel::UpdateNames() {
    if (banner && banner->gameObject()->activeSelf()) banner->UpdateName();
    if (guidePanel && guidePanel->activeSelf() && txtGuide)
        txtGuide->set_text(engine::Localization::Instance().Get("Guide" + std::to_string(guideId)));
}

void TaskPanel::Hide() {
    if (banner) banner->gameObject()->SetActive(false);
}

int TaskPanel::GuideGoal(int id) {
    switch (id) {
        case 3: return 5;
        case 4:
        case 6: return 2;
        default: return 1;
    }
}

void TaskPanel::DoGuide(int id) {
    if (!guidePanel) return;
    guideId = id;
    guidePanel->SetActive(true);
    if (txtGuide) txtGuide->set_text(engine::Localization::Instance().Get("Guide" + std::to_string(id)));
    if (guideProgress) {
        // A fill tween still running from the last guide would overwrite the zero set below.
        engine::DOKill(guideProgress.get());
        guideProgress->set_fillAmount(0);
    }
    if (txtGuideNum) txtGuideNum->set_text("0/" + std::to_string(GuideGoal(id)));
    engine::Transform* pop = guidePanel->transform();
    engine::DOKill(pop);
    // Starting at half size also undoes the zero scale that the shrink in ProgressGuide leaves
    // behind.
    pop->set_localScale(engine::Vector3::one() * 0.5f);
    engine::DOTween::Sequence()
        .Append(engine::DOScale(pop, 1.1f, 0.2f))
        .Append(engine::DOScale(pop, 1.f, 0.1f))
        .SetTarget(pop);
    if (id <= 2) transform()->set_localScale(engine::Vector3::one());
}

void TaskPanel::ProgressGuide(int id, int current, bool isNextGuide) {
    // The goal is that of the guide on screen, while `id` names the one to show next. On guide 3 a
    // report of 2 fills 2 / 5 = 0.4 and reads "2/5"; a report above 5 is dropped.
    const int goal = GuideGoal(guideId);
    if (current > goal || !guidePanel) return;
    const float fill = static_cast<float>(current) / static_cast<float>(goal);
    if (guideProgress) {
        engine::DOKill(guideProgress.get());
        if (current == 0) guideProgress->set_fillAmount(0);
        else engine::DOFillAmount(guideProgress.get(), fill, kGuideFillSeconds).SetTarget(guideProgress.get());
    }
    if (txtGuideNum) txtGuideNum->set_text(std::to_string(current) + "/" + std::to_string(goal));
    if (current != goal || !isNextGuide) return;
    engine::Transform* pop = guidePanel->transform();
    // Stops a shrink or a pop that is still running, so two tweens do not pull at the same scale.
    engine::DOKill(pop);
    engine::DOScale(pop, 0.f, kGuideShrinkSeconds)
        .OnComplete([this, id] {
            // The tutorial moves on before the panel is redrawn for the next id.
            if (GuideManager* guide = GuideManager::Instance()) guide->DoGuide();
            DoGuide(id);
        })
        .SetTarget(pop);
}

void TaskPanel::HideGuide() {
    if (guidePanel) guidePanel->SetActive(false);
}
