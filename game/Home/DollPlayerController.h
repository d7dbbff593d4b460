// The player's avatar on the home island: a carrier with a bag of ten that the player steers with
// the on-screen joystick or the keyboard. On top of the carrier's bag and zone loop it has its own
// speed rule, facing, animation and footsteps, the pay ticks that move pence into construction
// sites, the battle pose in the battle area, the MAX sign over a full bag and the arrival walks
// played when the home scene starts. While the move lock is set or a counted screen is open it
// ignores the player; scripted scenes then walk it on its navigation agent, and the first stick
// input after them takes control back.
#pragma once

#include <functional>

#include "Home/Worker.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Math.h"

namespace engine {
class AudioSource;
class CharacterController;
class GameObject;
class Transform;
}  // namespace engine

class BattleStage;
class Builder;
class FabManager;
class Joystick;

class DollPlayerController : public Worker {
public:
    static constexpr int kBagMax = 10;
    // A stick deflection whose squared length is below this leaves the avatar standing.
    static constexpr float kDeadZone = 0.1f;
    // The stick's axes are turned by this about the up axis to match the island's camera.
    static constexpr float kStickTurnDegrees = -18.f;
    static constexpr float kBoostFactor = 1.3f;      // VIP vehicle or running shoes
    static constexpr float kGatheringFactor = 0.8f;
    static constexpr float kFallSpeed = 9.8f;  // units per second down, after a step up
    static constexpr float kPayTurnSeconds = 0.2f;
    static constexpr float kCostSignDelay = 0.4f;
    static constexpr float kCoinRise = 0.8f;
    static constexpr float kCoinAhead = 0.2f;
    static constexpr float kCoinScale = 1.5f;
    static constexpr float kCoinJumpPower = 2.f;
    static constexpr float kCoinJumpSeconds = 0.4f;
    static constexpr float kMaxSignSeconds = 0.2f;
    // Where the tutorial's walk out of the submarine ends.
    static constexpr engine::Vector3 kSubmarineExit{32, 0, 0};
    static constexpr float kSubmarineExitReach = 0.5f;
    static constexpr engine::Vector3 kSubmarineFacing{0, -90, 0};
    static constexpr engine::Vector3 kGateWalk{0, 0, 3.6f};
    static constexpr float kGateWalkSeconds = 1.f;
    static constexpr engine::Vector3 kBoatWalk{1.1f, 0, 6};
    static constexpr float kBoatWalkSeconds = 1.7f;
    static constexpr float kFootstepDelay = 0.5f;
    static constexpr float kCameraSnapSpeed = 2000.f;
    static constexpr float kCameraFollowSpeed = 2.f;
    static constexpr float kBattleSnapSeconds = 1.f;

    // How the home scene was entered, which decides the arrival walk.
    enum class Arrival { None, ComeOut, FromBattle, FromBoat };

    engine::Ref<engine::CharacterController> cc;
    float rotateSpeed = 10;
    float horizontalMove = 0;
    float verticalMove = 0;
    engine::Vector3 dir;  // unit length or zero
    engine::Ref<::Joystick> Joystick;
    engine::Ref<engine::GameObject> maxObj;  // its parent node sits above the bag's pallets
    engine::Ref<engine::GameObject> rewardVfx;
    engine::Ref<engine::GameObject> transferVfx;
    float speedRate = 1;  // this frame's speed multiplier; the home camera follows at it
    bool isComeOut = false;
    engine::Ref<engine::AudioSource> audioSource;  // the footstep loop
    engine::AudioClipPtr throwSound;
    engine::AudioClipPtr duckSound;
    engine::AudioClipPtr smokeSound;

    // The arrival for the hand-off record (none when there is none) and the tutorial's state.
    static Arrival ChooseArrival(const FabManager* fab, bool guideRunning);
    // The home camera's follow rate: this avatar's speedRate while the camera follows it, else 1.
    static std::function<float(const engine::Transform&)> FollowRateOf(DollPlayerController& avatar);

    void Awake() override;
    void Start() override;
    void Update() override;

    using Worker::Init;
    // Binds the model: its animator, its harvester's worker and its bag node.
    void Init(int roleId);

    void HandleMove();
    void UpdateAnimation();
    void HandleRotation();

    void PayForBuild(HomeTrigger* zone) override;
    void DoPay(Builder* builder);

    void BattleIn();
    void BattleOut();
    void ShowBagMax() override;
    void OnGainsCollected() override;
    void OnExchanged() override;
    void OnGatherSwitched() override;

    void ComeOut();
    void ComeOutFromBattle();
    void HandOverStageWin(int map, BattleStage* stage);
    void ComeOutFromBoat();
    void ComeOutFromSubmarine();

private:
    // The speed multiplier the managers give this frame.
    float SpeedRate() const;
    void ReadInput();
    void CheckScriptedWalks();
    bool AgentEnabled() const;
    bool AnimBool(const char* name) const;
    void SetAnimBool(const char* name, bool value);
    bool OnVehicle() const;
    static bool SoundOn();
    // The opening comic is on screen.
    static bool ComicShown();
    void StartFootsteps();
    void PlaySound(const engine::AudioClipPtr& clip) const;
    void ThrowCoin(const Builder& site);
    // Walks from `from` to `to` at constant speed under the move lock, then hands control back.
    void ArrivalWalk(engine::Vector3 from, engine::Vector3 to, float seconds, std::function<void()> arrived);
    void SetCameraSpeed(float speed) const;
    void ShowCarriedGoods(bool shown);
    static void ShowEffect(engine::GameObject* effect);
    void CountLostBattle();
};
