// An island robot: a carrier that is bought at its build site, employed (on the first island once
// its introduction dialog closes), walks and carries as fast and as much as its level allows,
// turns towards what it works on, chats, sleeps and shows its unemployed sign, and walks to the
// farewell line-up and the boat when the player leaves. Its build stage is the carrier's
// robotStage and its scripted step the carrier's robotStep; the site sees them through RobotSite.
#pragma once

#include "Home/Worker.h"
#include "engine/core/Ref.h"
#include "engine/math/BigDecimal.h"
#include "engine/core/Transform.h"

namespace engine {
class Collider;
}

class DialogBubble;
struct WorkerMeta;

class RobotController : public Worker {
public:
    static constexpr int kMaxLevel = 30;
    static constexpr int kBagCap = 16;
    static constexpr int kIntroducedStage = 1;
    static constexpr float kChatSeconds = 20.f;
    static constexpr float kChatHideBelow = 17.f;
    static constexpr float kChatReach = 2.f;
    static constexpr float kWatchReach = 6.f;
    static constexpr float kSleepAfter = 0.5f;
    static constexpr float kArriveReach = 0.2f;
    static constexpr float kFaceSeconds = 0.2f;
    static constexpr float kSignSeconds = 0.3f;
    static constexpr int kSleepEmoji = 19;
    static constexpr int kChatEmojis = 21;

    int level = 1;
    engine::Ref<engine::Transform> body;  // the model
    engine::Ref<DialogBubble> bubble;
    engine::Ref<DialogBubble> sleepBubble;
    engine::Ref<engine::Transform> unemployedBubble;
    engine::Ref<engine::Collider> bodyCollider;  // on only once built
    float bubbleTime = 0;
    float asleepTime = 0;
    engine::Vector3 towardsDir;
    float rotateSpeed = 5.f;

    void Awake() override;
    void Start() override;
    void Update() override;

    int stage() const { return robotStage; }
    int step() const { return robotStep; }
    bool IsAsleep() const { return sleepShown_; }
    void SetStage(int value);

    // Speed and bag from the level and the bonuses that apply to this robot.
    void InitProduction();
    // Walking speed before bonuses: (14 + 0.6 level) / 5.
    static float SpeedOf(int level);
    // Bag before bonuses: half the level rounded up, at most 16.
    static int BagOf(int level);
    // The price of the next level in the offices' screens: 80^(0.45 level + 1), 0 at the top level.
    static engine::BigDecimal LevelCost(int level);
    void StateUp();
    void UpdateState();
    void OpenBuild();
    void DoBuild();
    void ShowBuble(int id);
    void GoGoodBye(engine::Vector3 targetPos, int state);
    void ShowUnEmployed();
    void HideUnEmployed();

    // Its entry of the "workers" record, and back.
    WorkerMeta SaveMeta() const;
    void LoadMeta(const WorkerMeta& meta);

private:
    void UpdateAnimation();
    void Watch();
    void Turn();
    void ChatStep();
    void FarewellStep();
    void Employ();
    void FadeSign(float height, float alpha);
    void HideSleep();
    bool sleepShown_ = false;
};
