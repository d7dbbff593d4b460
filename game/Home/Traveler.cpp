/*
 * Drives a rescued traveler through its steps: idle in the cage, following the avatar after
 * Rescued, then on its own after GoTent. While following, Update moves the transform directly;
 * afterwards it only watches the agent for arrival. Start stores the height that following is
 * measured against and the avatar to follow.
 */
#include "Home/Traveler.h"

#include "Home/DollPlayerController.h"
#include "Managers/BattleManager.h"
#include "Managers/HomeManager.h"
#include "Managers/LayerHomeManager.h"
#include "Managers/PartnerManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/tween/DOTween.h"

using engine::Vector3;

namespace {

Vector3 Ground(Vector3 at, float height) { return Vector3(at.x, height, at.z); }

}  // namespace

void Traveler::Start() {
    originPos = transform()->position();
    if (const HomeManager* home = HomeManager::Instance()) player = home->player;
}

void Traveler::Init(int id) {
    index = id;
    ShowModel(id);
}

void Traveler::Update() {
    if (step == kFollowing) {
        Follow();
    } else if (step == kOnItsOwn && agent && agent->enabled()) {
        if (Vector3::Distance(transform()->position(), agent->destination()) <= kArrivedReach) SetMove(false);
    }
}

// Fast while far, slowing as it nears one unit from the avatar.
void Traveler::Follow() {
    if (!player) return;
    const Vector3 avatar = player->transform()->position();
    const Vector3 at = transform()->position();
    // Swaps the starting height for the avatar's, so that a traveler still at its starting height
    // is measured by flat distance alone.
    const float d = Vector3::Distance(avatar, Ground(at, at.y + avatar.y - originPos.y));
    // Two thresholds prevent flicker: it stops at 1.2 and starts again only beyond 2.2, so at 1.8
    // it keeps doing what it did.
    if (followState == kStandingBy) {
        if (d > kCatchUpReach) followState = kCatchingUp;
        return;
    }
    if (d <= kStandByReach) {
        followState = kStandingBy;
        SetMove(false);
        return;
    }
    tweener.Kill();
    const Vector3 target = Ground(avatar, originPos.y);
    tweener = engine::DOLookAt(transform(), target, kTurnSeconds).SetTarget(this);
    const Vector3 way = Ground(target - at, 0).normalized();
    // Speed scales with the distance beyond one unit: at distance 3 it moves at twice the avatar's
    // speed, at 1.5 at half. Stopping at 1.2 keeps the factor positive.
    transform()->set_position(at + way * ((d - kKeptGap) * player->speed * engine::Time::deltaTime()));
    SetMove(true);
}

void Traveler::Rescued() {
    step = kFollowing;
    followState = kCatchingUp;
    transform()->SetParent(nullptr, true);
    if (BattleManager* battle = BattleManager::Instance()) battle->traveler = this;
}

void Traveler::DoDialog() {
    if (LayerHomeManager* router = LayerHomeManager::Instance())
        router->OpenDialogLayer(index == 0 ? kFirstPartnerDialog : kTravelerDialog, transform());
    if (player) {
        const Vector3 avatar = player->transform()->position();
        engine::DOLookAt(player->transform(), Ground(transform()->position(), avatar.y), kAvatarTurnSeconds)
            .SetTarget(player.get());
    }
}

void Traveler::GoTent() {
    // A repeated call must not restart the walk and its timer.
    if (step == kOnItsOwn) return;
    step = kOnItsOwn;
    // The last turn toward the avatar would otherwise go on rotating the figure as it walks off.
    tweener.Kill();
    WalkTo(OfficeSpot(kTentSpot));
    seq.Kill();
    const engine::Ref<Traveler> self(this);
    // Wandering begins after 10 seconds whether or not the office has been reached.
    seq = engine::DOTween::Sequence().AppendInterval(kTentWalkSeconds).AppendCallback([self] {
        if (self) self->GoWalk();
    });
    seq.SetTarget(this);
    // The first partner's figure takes over from this one when the partners show theirs.
    if (index == 0) return;
    BattleManager* battle = BattleManager::Instance();
    // Cleared only while it still points here, so a traveler rescued since then is kept.
    if (battle && battle->traveler.get() == this) battle->traveler = nullptr;
    // Partner numbers start at 1 and the list at 0: traveler 1 is partner 27 and goes to index 26,
    // traveler 12 to index 37, so the list must already hold 38 entries.
    if (PartnerManager* partners = PartnerManager::Instance())
        partners->partnerList[static_cast<std::size_t>(index + kTravelerDutyBase - 1)] = gameObject();
}

void Traveler::OnDestroy() {
    tweener.Kill();
    OfficeFigure::OnDestroy();
}
