// The counted screen every home and battle screen is built on. Enabling it plays its opening
// (a pop or a slide-in, with the backdrop fading in) and, when it has one, switches the HUD's top
// bar to its counter set. Close() plays the reverse, disables the screen, lowers the router's
// layer count exactly once when the screen counts, gives the top bar back, runs the next step of
// the presentation queue when the screen is one that does, and then its one follow-up.
//
// The router raises the count before enabling a counted screen; this class lowers it. The back
// key (Escape on the desktop) closes the screen opened last of those still open, one a press:
// the scene's router asks for that once a frame.
#pragma once

#include <functional>
#include <string>

#include "UI/ScreenMotion.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class LayerBase : public engine::Behaviour {
public:
    static constexpr int kNoResSet = -1;

    ScreenMotionKind motion = ScreenMotionKind::Pop;
    bool counted = true;
    // The close runs the next step of the presentation queue.
    bool callBackOnClose = false;
    // The HUD's top-bar set while open (0 home is given back on close); kNoResSet leaves the bar.
    int resIndex = kNoResSet;
    float backdropAlpha = ScreenMotion::kBackdropAlpha;
    engine::Ref<engine::Transform> panel;
    engine::Ref<engine::Image> backdrop;
    engine::Ref<engine::Button> btnClose;
    engine::Ref<engine::Text> title;
    // Runs once after the next close, then is cleared.
    std::function<void()> onClosed;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Ignored while closed, closing, or while the screen refuses (CanClose).
    void Close();
    bool IsOpen() const;
    bool closing() const { return closing_; }

    // The open screen the back key closes next; null when none is open.
    static LayerBase* Top();
    // Closes the top screen when the back key went down this frame.
    static void HandleBackKey();

protected:
    // When the screen opens, after its motion has started.
    virtual void OnOpen() {}
    // When a close is accepted, before the motion; the screen still shows.
    virtual void OnClose() {}
    // After the screen is disabled and its count lowered; runs the presentation step by default.
    virtual void AfterClose();
    virtual bool CanClose() const { return true; }

private:
    void Finish();

    engine::Vector3 rest_;
    bool closing_ = false;
};
