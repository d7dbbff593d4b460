// A machine or service partner's figure. A machine partner (duties 2 to 15) stands guard before
// its refine machine and patrols between two points in front of it, hidden while the machine is
// unbuilt; a service partner (16 to 26) walks out of the traveler office and wanders near it. The
// figure carries one model per duty 2 to 26. The pier's farewell walks the machine partners to a
// line-up spot and then to the boat; `step` tells the pier where each one is.
#pragma once

#include "Home/OfficeFigure.h"

class Partner : public OfficeFigure {
public:
    static constexpr int kFirstDuty = 2;
    static constexpr int kLastMachineDuty = 15;
    static constexpr int kModels = 25;  // duties 2 to 26
    static constexpr float kAnchorSide = 1.2f;  // the figure is placed this far to the -x of its anchor
    static constexpr float kPatrolSide = 2.5f;
    static constexpr float kPatrolFront = -4.5f;
    static constexpr float kLookFront = -2.f;
    static constexpr float kPatrolSeconds = 2.5f;
    static constexpr float kTurnSeconds = 0.2f;
    static constexpr float kFirstPatrolDelay = 1.f;
    static constexpr float kRestMinSeconds = 2.f;
    static constexpr float kRestMaxSeconds = 5.f;
    static constexpr float kEmojiSeconds = 2.f;
    static constexpr float kPauseMinSeconds = 6.f;
    static constexpr float kPauseMaxSeconds = 10.f;
    static constexpr int kLastEmoji = 20;
    static constexpr float kFarewellReach = 0.2f;
    // Farewell steps.
    static constexpr int kNormal = -1;
    static constexpr int kToLineUp = 0;
    static constexpr int kInLineUp = 1;
    static constexpr int kToBoat = 2;
    static constexpr int kGone = 3;

    int cfgId = 0;
    engine::Vector3 originPos;  // the machine's anchor
    int side = -1;  // of the next patrol point
    int step = kNormal;

    void Update() override;

    // Shows the duty's model and starts its guard or its walk out of the office.
    void Init(int duty);
    // The machine was built: the hidden guard appears and starts its patrol.
    void ShowAtBuiltMachine();
    void GoPotral();
    void GoGoodBye(engine::Vector3 targetPos, int state);

private:
    void ArriveInFarewell();
};
