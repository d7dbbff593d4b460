// The opening tutorial of a new game's first island: a chain of steps, each one's action in
// DoGuide, which the world calls when the player has done what the step asks. It points the way
// with the ground arrow and a marker on the target, the task banner's guide panel, the spirit,
// dialogs and camera shots. Its state (running, step) is the save's guide record, which is not
// written while the tutorial runs, so a game closed during it starts it over.
#pragma once

#include "Home/GainsType.h"
#include "Managers/Singleton.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {
class GameObject;
}  // namespace engine

class DialogBubble;
class DollPlayerController;
class GuideArrow;
class GuideSpirit;

enum class GuideStep : int {
    Non = 0,
    GoOutSubmarine = 1,
    GoToRobot = 2,
    CollectWeapon = 3,
    GatherCrops = 4,
    Produce = 5,
    OpenRefiner1 = 6,
    Produce2 = 7,
    CompleteCustomer = 8,
    CompleteGuide = 9,
    OpenBattle = 10,  // the tutorial is over
};

class GuideManager : public Singleton<GuideManager> {
public:
    static constexpr float kShotSeconds = 1.f;
    static constexpr float kDialogDelay = 0.3f;
    static constexpr float kTurnSeconds = 0.4f;
    static constexpr float kMachineShotDelay = 0.5f;
    static constexpr float kShotHold = 1.5f;
    static constexpr float kSiteShotSeconds = 2.f;
    static constexpr float kCustomerDialogDelay = 1.f;
    static const engine::Vector3 kEmojiOffset;

    engine::Ref<DollPlayerController> player;
    engine::Ref<GuideArrow> guideArrow;
    engine::Ref<GuideSpirit> spirit;
    engine::Ref<engine::GameObject> harvester;
    engine::Ref<DialogBubble> dialogBubble;
    int orderCount = 0;  // boat orders settled; the customers count them as they report them
    int gainCount = 0;
    engine::Ref<engine::GameObject> pointArrow;
    int slimeCount = 0;

    // The tutorial's state as the save holds it; not running when there is no save manager.
    static bool IsGuide();
    static GuideStep Step();
    static bool AtStep(GuideStep step) { return IsGuide() && Step() == step; }
    static void SetStep(GuideStep step);

    void Start() override;
    void Update() override;

    void DoGuide();
    void ShowEmoji(int emojiId, engine::Transform* target);

    // The world's reports while the tutorial runs; each does nothing at any other step.
    // A slime killed by the avatar in GatherCrops.
    void CountSlime();
    // A product put out by a refine machine: any in Produce, Gain3 in Produce2.
    void CountProduct(GainsType type);
    // The ground arrow at `target`, when the scene has one.
    void PointAt(engine::Transform* target);
    void HideArrow();

private:
    void StartOnSubmarine();
    void WaitForCustomer();
    engine::Transform* SpiritTransform() const;
    bool waitingCustomer_ = false;
};
