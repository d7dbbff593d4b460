#include "Home/Traveler.h"

#include <cmath>

#include "Home/DollPlayerController.h"
#include "Home/TravelerOffice.h"
#include "Managers/BattleManager.h"
#include "Managers/BuildManager.h"
#include "Managers/HomeManager.h"
#include "Managers/LayerHomeManager.h"
#include "Tools/DialogBubble.h"
#include "Tools/Direction.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/tween/DOTween.h"

using engine::Vector3;

namespace {

constexpr int kFirstHelloEmoji = 2;
constexpr int kLastHelloEmoji = 9;

Vector3 Ground(Vector3 at, float height) { return Vector3(at.x, height, at.z); }

bool NavigationOn() {
    const BuildManager* build = BuildManager::Instance();
    return !build || build->isNav;
}

}  // namespace

void Traveler::Awake() {
    if (!agent) agent = GetComponent<engine::NavMeshAgent>();
}

void Traveler::Start() {
    originPos = transform()->position();
    if (const HomeManager* home = HomeManager::Instance()) player = home->player;
}

void Traveler::Init(int id) {
    index = id;
    engine::GameObject* self = gameObject();
    anim = nullptr;
    for (int i = 0; i < self->childCount(); ++i) {
        engine::GameObject* model = self->GetChild(i);
        if (model->GetComponent<DialogBubble>()) continue;
        model->SetActive(i == id);
        if (i == id) anim = model->GetComponent<engine::Animator>();
    }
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
    const float d = Vector3::Distance(avatar, Ground(at, at.y + avatar.y - originPos.y));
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
    transform()->set_position(at + way * ((d - kKeptGap) * player->speed * engine::Time::deltaTime()));
    SetMove(true);
}

void Traveler::SetMove(bool moving) {
    if (anim) anim->SetBool("IsMove", moving);
}

void Traveler::WalkTo(Vector3 target) {
    if (!agent) return;
    agent->set_enabled(true);
    SetMove(true);
    if (anim) anim->SetBool("IsPotral", false);
    agent->SetDestination(target);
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
    if (step == kOnItsOwn) return;
    step = kOnItsOwn;
    tweener.Kill();
    const TravelerOffice* office = TravelerOffice::Current();
    WalkTo((office ? office->transform()->position() : transform()->position()) + kTentSpot);
    seq.Kill();
    const engine::Ref<Traveler> self(this);
    seq = engine::DOTween::Sequence().AppendInterval(kTentWalkSeconds).AppendCallback([self] {
        if (self) self->GoWalk();
    });
    seq.SetTarget(this);
    // The first partner's figure takes over from this one when the partners show theirs.
    if (index == 0) return;
    BattleManager* battle = BattleManager::Instance();
    if (battle && battle->traveler.get() == this) battle->traveler = nullptr;
}

void Traveler::GoOutFromOffice() {
    step = kOnItsOwn;
    const TravelerOffice* office = TravelerOffice::Current();
    WalkTo((office ? office->transform()->position() : transform()->position()) + kOfficeDoor);
    seq.Kill();
    const engine::Ref<Traveler> self(this);
    seq = engine::DOTween::Sequence()
              .AppendInterval(kHelloDelay)
              .AppendCallback([self] {
                  if (self) self->ShowBuble(engine::Random::Range(kFirstHelloEmoji, kLastHelloEmoji + 1));
              })
              .AppendInterval(kHelloSeconds)
              .AppendCallback([self] {
                  if (!self) return;
                  if (self->bubble) self->bubble->Hide();
                  self->GoWalk();
              });
    seq.SetTarget(this);
}

void Traveler::GoWalk() {
    if (!NavigationOn()) return;
    step = kOnItsOwn;
    if (!agent) return;
    agent->set_enabled(true);
    SetMove(true);
    if (anim) anim->SetBool("IsPotral", false);
    if (agent->isOnNavMesh()) agent->SetDestination(GetWalkablePoint());
    seq.Kill();
    const engine::Ref<Traveler> self(this);
    seq = engine::DOTween::Sequence()
              .AppendInterval(engine::Random::Range(kWanderMinSeconds, kWanderMaxSeconds))
              .AppendCallback([self] {
                  if (self) self->GoWalk();
              });
    seq.SetTarget(this);
}

Vector3 Traveler::GetWalkablePoint() {
    const TravelerOffice* office = TravelerOffice::Current();
    const Vector3 origin = office ? office->transform()->position() : transform()->position();
    for (int draw = 0; draw < kWalkableDraws; ++draw) {
        const Vector3 way = Ground(Direction::GetRandomDir(), 0).normalized();
        const Vector3 candidate = transform()->position() + way * kWanderReach;
        engine::NavMeshHit hit;
        if (!engine::NavMesh::SamplePosition(candidate, kMeshReach, hit)) continue;
        if (candidate.z >= origin.z + 2 && candidate.x <= origin.x + 1.5f) return candidate;
    }
    return agent ? agent->destination() : transform()->position();
}

void Traveler::ShowBuble(int id) {
    if (!bubble) return;
    bubble->gameObject()->SetActive(true);
    bubble->Init(id);
}

void Traveler::OnDestroy() {
    seq.Kill();
    tweener.Kill();
    if (agent) agent->set_enabled(false);
}
