#include "DanceLayer.h"

#include "Scenes/SceneNames.h"
#include "Tools/UIFader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObjects.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"

void DanceLayer::Awake() {
    engine::Transform* parent = transform()->parent();
    engine::DontDestroyOnLoad(parent ? parent->gameObject() : gameObject());
}

void DanceLayer::Start() {
    if (UIFader* fader = GetComponent<UIFader>()) fader->FadeIn();
}

void DanceLayer::OnEnable() { InvokeRepeating("UpdateTime", &DanceLayer::UpdateTime, 0.f, kTickSeconds); }

void DanceLayer::OnDisable() { CancelInvoke("UpdateTime"); }

void DanceLayer::UpdateTime() {
    ShowNextPicture(images, stage);
    if (stage == kLoadStage) {
        // The island about to load builds its own navigation data. Assets and memory need no
        // unloading here: the leaving scene frees what it owns.
        engine::NavMesh::RemoveAllNavMeshData();
        engine::SceneManager::Current().LoadSceneAsync(state != 0 ? SceneNames::battleSeasons : SceneNames::home);
    }
    if (txtLoading) txtLoading->set_text(LoadingLabel(static_cast<int>(engine::Time::time())));
    if (txtTitle) txtTitle->SetActive(true);
}
