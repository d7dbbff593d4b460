/*
 * Takes a cage from its set-up through the call for help, the burst and the rescue until it sinks,
 * and can raise it again. Init has to run first, because the other steps work on the cover,
 * traveler and bubble it picks from the children. Delayed steps are tweens targeted at the cage,
 * and they check a Ref before touching an object that may be gone by the time they fire.
 */
#include "Home/Cage.h"

#include "Battle/EnemyController.h"
#include "Battle/GameManager.h"
#include "Battle/WeaponController.h"
#include "Home/Slime.h"
#include "Home/Traveler.h"
#include "Managers/HomeManager.h"
#include "Managers/PartnerManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/DOTween.h"

namespace {

// Gives null when there are too few children, so a cage lacking a traveler or bubble still goes
// through its steps.
engine::GameObject* ChildOf(engine::Transform* parent, int index) {
    return parent->childCount() > index ? parent->GetChild(index)->gameObject() : nullptr;
}

}  // namespace

void Cage::Init(int guest) {
    cover = ChildOf(transform(), 0);
    engine::GameObject* held = ChildOf(transform(), 1);
    traveler = held ? held->GetComponent<Traveler>() : nullptr;
    bubble = ChildOf(transform(), 2);
    guestId = guest;
    if (traveler) traveler->Init(guest);
}

void Cage::Show() {
    if (!bubble) return;
    bubble->SetActive(true);
    const engine::Ref<engine::GameObject> shown = bubble;
    engine::DOTween::DelayedCall(kBubbleSeconds, [shown] {
        if (shown) shown->SetActive(false);
    }).SetTarget(this);
}

void Cage::DoDie() {
    if (cover) cover->SetActive(false);
    if (engine::GameObject* effect = Slime::ShowDieEffect(transform()->position(), deadColor))
        effect->transform()->set_localScale(transform()->localScale() * kEffectScale);
    if (HomeManager* home = HomeManager::Instance()) home->AddMoveLock();
    // The traveler's own index wins over the id given to Init; a number of zero or less adds no
    // card.
    const int number = traveler ? traveler->index : guestId;
    PartnerManager* partners = PartnerManager::Instance();
    if (number > 0 && partners) partners->AddCard(number + Traveler::kTravelerDutyBase, 1);
    const engine::Ref<Cage> self(this);
    engine::DOTween::Sequence()
        .AppendInterval(kGladDelay)
        .AppendCallback([self] {
            if (self && self->bubble) self->bubble->SetActive(true);
        })
        .AppendInterval(kRescueDelay)
        .AppendCallback([self] {
            // Runs 2.5 seconds after the burst: 0.5 until the bubble shows and 2 more. The move
            // lock comes off before the dialog starts.
            if (!self) return;
            Traveler* freed = self->traveler.get();
            if (freed) freed->Rescued();
            if (self->bubble) self->bubble->SetActive(false);
            self->Sink();
            if (HomeManager* home = HomeManager::Instance()) home->RemoveMoveLock();
            if (freed) freed->DoDialog();
        })
        .SetTarget(this);
}

void Cage::Hide() { Sink(); }

void Cage::Sink() {
    engine::DOMoveY(transform(), kSunkHeight, kSinkSeconds).SetTarget(this);
    state = kSunk;
}

void Cage::ReShow() {
    state = kRaised;
    if (bubble) bubble->transform()->set_localPosition(engine::Vector3(0, 1.5f, 1));
    const engine::Ref<Cage> self(this);
    // The health waits for the end of the rise, and the cage may be destroyed before then.
    engine::DOMoveY(transform(), 0.f, kRiseSeconds).SetTarget(this).OnComplete([self] {
        if (self) self->ToughenAsMonster();
    });
}

// A cage standing in a battle as a monster takes three seconds of the hero's weapons to break.
void Cage::ToughenAsMonster() {
    auto* monster = GetComponent<EnemyController>();
    const GameManager* game = GameManager::Instance();
    const CharacterControl* hero = game ? game->player.get() : nullptr;
    const auto* rack = hero ? hero->GetComponent<WeaponController>() : nullptr;
    if (!monster || !rack) return;
    // With GetAPS at 10 the cage gets 30 health, so it scales with the weapons the hero carries at
    // that moment.
    monster->hpMax = monster->hp = kMonsterHealthSeconds * rack->GetAPS();
    monster->willDmg = 0;
}
