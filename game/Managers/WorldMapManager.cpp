/*
 * Plays one timed sequence from Start: it reads the saved circulate, picks two neighbouring
 * entries of marks and schedules camera and marker steps on a tween timeline. The last callback
 * calls GoNextScene, which runs a second timeline up to the scene load. Both timelines have the
 * manager as their target, and callbacks test the references they captured again because they fire
 * later.
 */
#include "Managers/WorldMapManager.h"

#include "Controller/CameraMapController.h"
#include "Managers/LayerHomeManager.h"
#include "Managers/SaveKeys.h"
#include "Managers/Storage.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObjects.h"
#include "engine/tween/DOTween.h"

void WorldMapManager::Start() {
    if (LayerHomeManager* router = LayerHomeManager::Instance()) router->OpenCloudLayer();
    const int circulate = SaveKeys::circulate.Load(GameSaveStore());
    // The sequence needs the marker of the island left and that of the next one.
    if (circulate < 1 || circulate >= static_cast<int>(marks.size())) return;
    // circulate counts from 1 and marks from 0, so circulate 2 travels from marks[1] to marks[2].
    // With 9 marks, 8 is the last value that plays.
    engine::Ref<engine::Transform> from = marks[circulate - 1];
    engine::Ref<engine::Transform> to = marks[circulate];
    if (!from || !to) return;
    engine::Ref<CameraMapController> camera = MapCamera();
    if (camera && kReferenceMark < marks.size() && marks[kReferenceMark]) {
        // Measured before the first WatchTarget call, so the offset comes from where the scene
        // placed the camera.
        camera->delta = camera->transform()->position() - marks[kReferenceMark]->position();
        camera->WatchTarget(*from, 0);
    }
    // Insert times count from the start of the sequence. The marker moves from 1.9 s to 2.9 s,
    // which is exactly kLeaveAt, so a longer kMoveSeconds needs a later kLeaveAt.
    engine::DOTween::Sequence()
        .InsertCallback(kZoomAt, [camera] {
            if (camera) camera->targetScale = kTargetScale;
        })
        .InsertCallback(kShowMarkerAt, [from] {
            if (from) from->gameObject()->SetActive(true);
        })
        .Insert(kMoveMarkerAt, engine::DOMove(from.get(), to->position(), kMoveSeconds))
        .InsertCallback(kMoveMarkerAt, [camera, to] {
            if (camera && to) camera->WatchTarget(*to, kMoveSeconds);
        })
        .InsertCallback(kLeaveAt, [this, from, circulate] {
            if (engine::Animator* animator = from ? from->gameObject()->GetComponent<engine::Animator>() : nullptr)
                animator->SetTrigger("Idle");
            GoNextScene(circulate);
        })
        .SetTarget(this);
}

CameraMapController* WorldMapManager::MapCamera() { return engine::FindObjectOfType<CameraMapController>(); }

void WorldMapManager::GoNextScene(int circulate) {
    // Appended steps follow one another: the clouds close 1 s after the call and the load comes 1
    // s later.
    engine::DOTween::Sequence()
        .AppendInterval(kCloudDelay)
        .AppendCallback([] {
            if (LayerHomeManager* router = LayerHomeManager::Instance()) router->CloseCloudLayer();
        })
        .AppendInterval(kLoadDelay)
        .AppendCallback([circulate] { engine::SceneManager::Current().LoadScene(NextSceneName(circulate)); })
        .SetTarget(this);
}

const char* WorldMapManager::NextSceneName(int circulate) {
    // The values 2 to 4 give "Home2" and 5 or more gives "Home3". A value below 1 would also give
    // "Home2", but Start returns before passing one.
    if (circulate == 1) return "Home1";
    return circulate < 5 ? "Home2" : "Home3";
}
