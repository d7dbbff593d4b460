/*
 * Moves the pedestal through its states by polling the hero's distance in Update. The steps
 * triggered by the hero change the state before they start their effects, so a hero who stays in
 * reach sets them off once. Out of the raid the way leads through ReShow, which the winning
 * monster's death sequence calls.
 */
#include "Battle/CoreStage.h"

#include "Battle/CharacterControl.h"
#include "Battle/GameManager.h"
#include "Managers/AudioManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/DOTween.h"

namespace {

constexpr float kSunkHeight = -1.f;
constexpr float kSinkSeconds = 0.5f;
constexpr float kRiseSeconds = 0.3f;

}  // namespace

void CoreStage::Start() {
    if (chest) chest->gameObject()->SetActive(false);
}

bool CoreStage::HeroWithin(float reach) const {
    // False while no hero is known, so Update can ask before the battle has one.
    return player && engine::Vector3::Distance(player->transform()->position(), transform()->position()) < reach;
}

void CoreStage::Update() {
    // The hero registers itself with the battle when it starts, which may come after us.
    if (!player)
        if (GameManager* game = GameManager::Instance()) player = game->player;
    if (state == kWaiting && HeroWithin(kRaidReach)) {
        state = kRaid;
        engine::DOMoveY(transform(), kSunkHeight, kSinkSeconds);
        if (chest) chest->Hide();
        engine::DOTween::DelayedCall(kRaidDelay, [] {
            if (GameManager* game = GameManager::Instance()) game->NotifyRaidStart();
        }).SetTarget(this);
    } else if (state == kChestUp && HeroWithin(kChestReach)) {
        state = kOpening;
        if (chest) chest->DoOpen();
    }
}

void CoreStage::Show() {
    if (!chest) return;
    chest->gameObject()->SetActive(true);
    chest->Show();
}

void CoreStage::ReShow() {
    Show();
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(boxSound);
    // The state changes when the rise has ended, so the hero cannot open the chest while the
    // pedestal is still moving.
    engine::DOMoveY(transform(), 0, kRiseSeconds).OnComplete([this] { state = kChestUp; });
}
