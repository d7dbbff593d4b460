// The island's jetty and its boat. On the first island a construction site the task chain opens;
// once built the boat arrives and the island map is announced. Leaving the island, it stages the
// farewell: the avatar walks onto its pad, the robots line up on the spots (at most 12), the
// farewell dialog names the next island, everyone boards, the boat sails off, the clouds close and
// the game moves on to the next island.
//
// Arrivals are counted by watching the members' walk steps, so a farewell with nobody to line
// up goes straight to its dialog, and the boat leaves once however many board late.
#pragma once

#include <vector>

#include "Home/SiteBuilding.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Math.h"

class RobotController;

class Pier : public SiteBuilding {
public:
    static constexpr int kSpots = 12;
    static constexpr int kBuildExp = 3;
    static constexpr int kPierTask = 111;
    static constexpr float kPadReach = 0.25f;
    static constexpr float kPadFacing = 90.f;
    static constexpr float kLineUpInterval = 0.25f;
    static constexpr float kCameraSeconds = 1.f;
    static constexpr float kBoardDelay = 0.7f;
    static constexpr float kFirstBoarding = 1.f;
    static constexpr float kBoardingInterval = 0.5f;
    static constexpr float kSailDistance = 10.f;
    static constexpr float kSailSeconds = 5.f;
    static constexpr float kCloudDelay = 1.5f;
    static constexpr float kLeaveDelay = 0.7f;  // after the clouds start closing
    static constexpr int kFarewellDialog = 7;
    static constexpr int kBubbles = 5;
    static constexpr int kRobotBubble = 24;
    // Farewell states.
    static constexpr int kIdle = -1;
    static constexpr int kWalkingToPad = 0;
    static constexpr int kCeremony = 1;

    engine::Ref<engine::Transform> boat;  // child 0; its child 1 the arrival effect
    engine::Ref<engine::GameObject> uiSet;  // the world UI and the farewell pad
    engine::Ref<engine::Transform> payPoint;
    engine::Vector3 uiScale = engine::Vector3::one();
    engine::Ref<engine::Transform> partnerNode;      // child 3: the 12 line-up spots
    engine::Ref<engine::Transform> partnerStartPos;  // child 4
    int partnerReadyNum = 0;
    std::vector<engine::Ref<RobotController>> workers;
    int isGoUp = kIdle;
    engine::AudioClipPtr boatSound;
    engine::AudioClipPtr whistleSound;

    BuildingKind buildingKind() const override { return BuildingKind::Pier; }
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void DoBuild(bool isNew) override;
    void UpdateState();
    void SayGoodBye();
    void ShowDialog();
    void GotoLeave();
    void DoLeave();

    // The text of the farewell dialog: its line naming the island after the next counter.
    static std::string FarewellWords(int circulate);

private:
    void BeginCeremony();
    // Members of the current walk that have reached its end.
    int CountArrived(int arrivedStep) const;
    int lineUp_ = 0;     // members that walk to a spot
    bool boarding_ = false;
    bool dialogShown_ = false;
    bool left_ = false;
};
