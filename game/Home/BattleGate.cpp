/*
 * Finds the gate's parts by child position and shows or hides them to match a stage's status. Init
 * picks the door and season frame and keeps handles to the wall and glow; DoOpen later animates
 * those same handles, so Init has to run first.
 */
#include "Home/BattleGate.h"

#include "Managers/AudioManager.h"
#include "Managers/BuildManager.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/tween/DOTween.h"

namespace {

constexpr int kSeasonFrames = 4;
constexpr int kGlowChild = 4;
constexpr int kTriggerChild = 2;
constexpr float kWallSinkSeconds = 0.6f;
constexpr float kGlowGrowSeconds = 0.2f;

engine::Transform* ChildOf(engine::Transform* parent, int index) {
    return parent && parent->childCount() > index ? parent->GetChild(index) : nullptr;
}

void Show(engine::Transform* part, bool on) {
    if (part) part->gameObject()->SetActive(on);
}

}  // namespace

void BattleGate::Init(int status, bool isElite) {
    engine::Transform* self = transform();
    doors = {ChildOf(self, 0), ChildOf(self, 1)};
    trigger = ChildOf(self, kTriggerChild);
    obstacle = GetComponent<engine::NavMeshObstacle>();
    Show(doors[0].get(), !isElite);
    Show(doors[1].get(), isElite);
    door = doors[isElite ? 1 : 0];
    const BuildManager* build = BuildManager::Instance();
    const int season = build ? build->season : 0;
    for (int i = 0; i < kSeasonFrames; ++i) {
        engine::Transform* frame = ChildOf(door.get(), i);
        Show(frame, i == season);
        if (i == season) doorframe = frame;
    }
    wall = ChildOf(doorframe.get(), 0);
    // The glow belongs to the door, not the frame: children 0 to 3 are the season frames and child
    // 4 is the glow.
    vfx = ChildOf(door.get(), kGlowChild);
    if (status == kPassed || status == kEntry || status == kClosed) {
        Show(wall.get(), status == kClosed);
        Show(vfx.get(), status == kEntry);
    }
    // Read after the wall has been shown or hidden, so the obstacle follows its final state.
    // Without a wall the obstacle is off.
    SetObstacle(wall && wall->gameObject()->activeSelf());
}

void BattleGate::DoOpen(bool isBattled) {
    if (wall) engine::DOMoveY(wall.get(), kSunkWallHeight, kWallSinkSeconds).SetTarget(this);
    if (smoke) smoke->SetActive(true);
    if (isBattled) {
        Show(vfx.get(), false);
        Show(trigger.get(), false);
        AudioManager* audio = AudioManager::Instance();
        if (audio && doorSound) audio->PlaySound(doorSound);
    } else {
        if (vfx) {
            Show(vfx.get(), true);
            // The glow starts at zero size, waits 0.6 s while the wall sinks, then grows for 0.2
            // s, so it is full about 0.8 s after the call.
            vfx->set_localScale(engine::Vector3::zero());
            engine::DOTween::Sequence()
                .AppendInterval(kWallSinkSeconds)
                .Append(engine::DOScale(vfx.get(), 1.f, kGlowGrowSeconds))
                .SetTarget(this);
        }
        Show(trigger.get(), true);
    }
    obstacle = GetComponent<engine::NavMeshObstacle>();
    // The way is freed at once, not when the wall has finished sinking.
    SetObstacle(false);
}

void BattleGate::SetObstacle(bool on) {
    if (!obstacle) return;
    obstacle->set_enabled(on);
    obstacle->set_carving(on);
}
