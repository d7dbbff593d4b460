// The main camera of the home scene and of the battle scenes: an orthographic camera that follows
// the player's character at a fixed offset inside a rectangle of the ground, eases its size toward
// a target, and plays camera shots (look at something, come back) that hold the player still.
// Coming back from a shot at home hands the move lock back and runs the next presentation step.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Math.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"

class CameraHomeController : public engine::Behaviour {
public:
    // Wakes after the home manager, which finds the avatar the camera follows.
    static constexpr int executionOrder = 100;

    // Orthographic size on a screen that is not taller than wide.
    static constexpr float kLandscapeSize = 8.5f;
    // On a taller screen the size grows with height / width by this much.
    static constexpr float kPortraitSizePerAspect = 11.2f / 2.3333333f;
    // Building screens zoom in to this share of the start size and frame their station.
    static constexpr float kBuildingZoom = 0.85f;
    static constexpr float kBuildingShotSeconds = 0.5f;
    static constexpr engine::Vector3 kBuildingShotOffset{0, -4, 0};
    static constexpr engine::Vector3 kWatchTargetOffset{0, -1, 0};

    engine::Ref<engine::Camera> cam;
    // The followed character: at home the avatar, found when the camera wakes; in battle the
    // scene points it at the hero. Scripted scenes may point it at another character.
    engine::Ref<engine::Transform> player;
    engine::Vector3 delta;  // camera position minus followed position, taken when created
    float speed = 2;
    bool isFree = true;
    bool isDelay = true;
    bool isLimit = true;
    float startY = 0;
    engine::Sequence seq;
    float scaleSpeed = 4;  // orthographic-size units per second
    float targetScale = 0;
    float originScale = 0;
    // Allowed camera positions: x in [sizeMin.x, sizeMax.x], z in [sizeMin.y, sizeMax.y].
    engine::Vector2 sizeMax;
    engine::Vector2 sizeMin;

    // What the camera asks of the screens and characters around it; each may stay empty.
    struct Links {
        // The dialog or the star level-up screen is shown: that screen releases the move lock
        // when it closes, so a shot coming back keeps it.
        std::function<bool()> screenHoldsMoveLock;
        // The avatar's speed multiplier of this frame when the followed node is the avatar, else 1.
        std::function<float(const engine::Transform&)> speedRateOf;
        // In a battle scene (no home manager): whether the fight runs, and its move lock.
        std::function<bool()> battleFighting;
        std::function<void(bool)> setBattleMoveLock;
    };
    Links links;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

    void WatchTarget(const engine::Transform& trans, float duration);
    // Moves the camera over vec (deltaVec added in the camera's parent space) and holds it there
    // until WatchPlayer; the player cannot move meanwhile. Runs on unscaled time.
    void WatchPos(engine::Vector3 vec, engine::Vector3 deltaVec, float duration);
    // Brings the camera back over the followed node, then lets it follow again.
    void WatchPlayer(float duration);

    // The look of the building screens: zoom in on the station when one opens, back when it closes.
    void FocusBuilding(engine::Vector3 station);
    void ReleaseBuilding();

    static float StartSize(int screenWidth, int screenHeight);

private:
    engine::Vector3 FollowPosition() const;
    bool LimitApplies() const;
    float FollowRate() const;
    void TakeMoveLock();
    void BackFromShot();
    void MoveTo(engine::Vector3 end, float duration, std::function<void()> arrived);
};
