// A traveler's figure: held in a stage's cage until the cage breaks, then following the avatar,
// and, once the avatar leaves the battle zone, walking to the traveler office to wander near it.
// The figure carries one model per traveler (0 the first partner, 1 to 12 the traveler partners
// 27 to 38) and shows the one of its index.
#pragma once

#include "Home/OfficeFigure.h"

class DollPlayerController;

class Traveler : public OfficeFigure {
public:
    static constexpr int kModels = 13;
    // Travelers 1 to 12 are the partners 27 to 38.
    static constexpr int kTravelerDutyBase = 26;
    static constexpr int kInCage = -1;
    static constexpr int kFollowing = 0;
    static constexpr int kOnItsOwn = 1;
    static constexpr int kCatchingUp = 1;
    static constexpr int kStandingBy = 0;
    static constexpr float kStandByReach = 1.2f;
    static constexpr float kCatchUpReach = 2.2f;
    static constexpr float kKeptGap = 1.f;
    static constexpr float kTurnSeconds = 0.4f;
    static constexpr float kAvatarTurnSeconds = 0.2f;
    static constexpr float kTentWalkSeconds = 10.f;
    static constexpr int kFirstPartnerDialog = 6;
    static constexpr int kTravelerDialog = 11;
    static constexpr engine::Vector3 kTentSpot{1, 0, 6};

    int index = 0;
    int step = kInCage;
    int followState = kCatchingUp;
    engine::Tween tweener;  // the running turn toward the avatar
    engine::Vector3 originPos;
    engine::Ref<DollPlayerController> player;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Shows the model of traveler `id`.
    void Init(int id);
    // Out of the broken cage: it follows the avatar from now on.
    void Rescued();
    // The traveler thanks the avatar, which turns to it.
    void DoDialog();
    // The avatar left the battle zone: the traveler walks to the office and settles there.
    void GoTent();

protected:
    void OnOwnWay() override { step = kOnItsOwn; }

private:
    void Follow();
};
