/*
 * Gives screens a shared open and close sequence and keeps a list of those enabled, so the back
 * key can find the newest. OnEnable registers the screen and starts its opening motion; Close
 * starts the closing motion, and Finish hides the screen once that ends. `closing_` covers the
 * time in between, when the object is still active but no longer counts as open.
 */
#include "UI/LayerBase.h"

#include <algorithm>
#include <vector>

#include "Managers/HomeManager.h"
#include "Managers/LayerHomeManager.h"
#include "UI/UIHomeManager.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"

namespace {

// Screens open now, oldest first. Refs, so a screen destroyed with its scene drops out.
std::vector<engine::Ref<LayerBase>>& OpenScreens() {
    static std::vector<engine::Ref<LayerBase>> screens;
    return screens;
}

void Forget(const LayerBase* screen) {
    auto& screens = OpenScreens();
    std::erase_if(screens, [screen](const engine::Ref<LayerBase>& ref) { return !ref || ref.get() == screen; });
}

}  // namespace

void LayerBase::Awake() {
    // Taken before any motion runs, since both the opening and the closing motion are given this
    // position.
    if (panel) rest_ = panel->localPosition();
    if (btnClose) {
        engine::Ref<LayerBase> self(this);
        btnClose->onClick.AddListener([self] {
            if (self) self->Close();
        });
    }
}

void LayerBase::OnEnable() {
    closing_ = false;
    // Removing the screen before adding it keeps one entry per screen and puts a reopened one
    // last, where Top looks first.
    Forget(this);
    OpenScreens().emplace_back(this);
    ScreenMotion::Open(this, motion, panel.get(), rest_, backdrop.get(), backdropAlpha);
    if (resIndex != kNoResSet) {
        if (UIHomeManager* hud = UIHomeManager::Instance()) hud->RefreshRes(resIndex);
    }
    OnOpen();
}

void LayerBase::OnDisable() { Forget(this); }

void LayerBase::HandleBackKey() {
    if (!engine::Input::GetKeyDown(engine::Key::Escape)) return;
    // Only the top screen is asked; if its CanClose refuses, the screens below stay open too.
    if (LayerBase* top = Top()) top->Close();
}

bool LayerBase::IsOpen() const { return gameObject()->activeInHierarchy() && !closing_; }

void LayerBase::Close() {
    if (!IsOpen() || !CanClose()) return;
    // Set before OnClose and the motion, so another Close call meanwhile stops at the IsOpen
    // check.
    closing_ = true;
    OnClose();
    engine::Ref<LayerBase> self(this);
    ScreenMotion::Close(this, motion, panel.get(), rest_, backdrop.get(), [self] {
        if (self) self->Finish();
    });
}

void LayerBase::Finish() {
    // Deactivating runs OnDisable, which takes the screen off the list before the callbacks below
    // can open or look for another.
    gameObject()->SetActive(false);
    closing_ = false;
    if (counted) {
        if (LayerHomeManager* router = LayerHomeManager::Instance()) router->RemoveLayerCount();
    }
    if (resIndex != kNoResSet) {
        if (UIHomeManager* hud = UIHomeManager::Instance()) hud->RefreshRes(0);
    }
    AfterClose();
    if (onClosed) {
        // The callback is moved out and cleared before it runs, so it fires once and may set a new
        // one or reopen this screen without that being wiped afterwards.
        auto followUp = std::move(onClosed);
        onClosed = nullptr;
        followUp();
    }
}

void LayerBase::AfterClose() {
    if (!callBackOnClose) return;
    if (HomeManager* home = HomeManager::Instance()) home->DoCallBack();
}

LayerBase* LayerBase::Top() {
    auto& screens = OpenScreens();
    for (auto it = screens.rbegin(); it != screens.rend(); ++it) {
        LayerBase* screen = it->get();
        // Screens still playing their closing motion are skipped, so a second back key press
        // reaches the one beneath.
        if (screen && screen->IsOpen()) return screen;
    }
    return nullptr;
}
