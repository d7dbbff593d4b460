/*
 * Creates a figure at once but initialises it only after the delay, through a tween callback. The
 * duty number picks both the template and the component set up later, so the two choices share one
 * flag. The rescued traveler is retired in that same callback, so it stays visible until its
 * successor is set up.
 */
#include "Home/FigureSpawner.h"

#include "Home/Partner.h"
#include "Home/Traveler.h"
#include "Managers/BattleManager.h"
#include "Scenes/PartnerFigureStations.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/tween/DOTween.h"

namespace {

// The first rescued traveler has become partner 2, whose own figure now shows.
void RetireRescuedTraveler() {
    BattleManager* battle = BattleManager::Instance();
    Traveler* rescued = battle ? battle->traveler.get() : nullptr;
    // Only the traveler with index 0 is retired; one with another index keeps following.
    if (!rescued || rescued->index != 0) return;
    rescued->gameObject()->SetActive(false);
    battle->traveler = nullptr;
}

}  // namespace

engine::GameObject* FigureSpawner::Spawn(int duty, const engine::Vector3& position, float delay) {
    const bool traveler = duty >= kFirstTravelerDuty;
    const engine::Prefab& figureTemplate = traveler ? PartnerFigures::Traveler() : PartnerFigures::Partner();
    engine::GameObject* figure = engine::Instantiate(figureTemplate, position, engine::Quaternion::identity());
    // The callback may run after the figure is destroyed, so it holds a Ref and tests it first.
    const engine::Ref<engine::GameObject> spawned(figure);
    engine::DOTween::DelayedCall(delay, [spawned, duty, traveler] {
        if (!spawned) return;
        if (traveler) {
            auto* walker = spawned->GetComponent<Traveler>();
            walker->Init(duty - Traveler::kTravelerDutyBase);
            walker->GoOutFromOffice();
        } else {
            spawned->GetComponent<Partner>()->Init(duty);
        }
        if (duty == kRescuedPartnerDuty) RetireRescuedTraveler();
    }).SetTarget(figure);
    return figure;
}
