// UiSystem: the UI's per-engine service. It keeps the enabled canvases, fits every screen-space
// root canvas to the screen (at its enabling and at the start of each frame), hands the frame's
// pointer events to the event system (right after Input has applied them), and rebuilds the
// layouts that were marked dirty, once a frame in the late-update phase. Unchanged trees are
// never laid out again: layouts get dirty when a size, a text, a layout setting or a group's set
// of children changes. The layout rules themselves live in the layout components.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Vector2.h"

namespace engine {

class Canvas;
class EventSystem;
class RectTransform;
class UiBehaviour;

class UiSystem : public EngineService {
public:
    explicit UiSystem(Engine& engine);
    ~UiSystem() override;
    static UiSystem& Current();

    // Enabled canvases in the order they were enabled.
    const std::vector<Ref<Canvas>>& canvases() const { return canvases_; }
    void AddCanvas(Canvas* canvas);
    void RemoveCanvas(Canvas* canvas);
    // Fits a screen-space root canvas to the screen; other canvases are left alone.
    void DriveCanvas(Canvas& canvas);
    static Vector2 screenSize();

    // The layout around `rect` needs a rebuild: the topmost group above it (or its own
    // controllers when no group is above).
    void MarkLayoutDirty(RectTransform* rect);
    // A rectangle's size changed (its RectTransform tells).
    void RectSizeChanged(RectTransform* rect);
    // Rebuilds every dirty layout now.
    void UpdateLayout();
    // Layouts whose plain-field settings are compared once a frame (IWatchedLayout).
    void AddWatchedLayout(UiBehaviour* layout);
    void RemoveWatchedLayout(UiBehaviour* layout);

    // While a layout is being applied, the sizes it sets do not mark their own group again.
    class DrivingScope {
    public:
        explicit DrivingScope(UiSystem& ui) : ui_(ui) { ++ui_.driving_; }
        ~DrivingScope() { --ui_.driving_; }
        DrivingScope(const DrivingScope&) = delete;
        DrivingScope& operator=(const DrivingScope&) = delete;

    private:
        UiSystem& ui_;
    };

    EventSystem& events() { return *events_; }

private:
    void BeginFrame();
    void DriveRootCanvases();

    std::vector<Ref<Canvas>> canvases_;
    std::vector<Ref<Canvas>> canvasesDriven_;
    std::vector<Ref<UiBehaviour>> watchedLayouts_;
    std::vector<Ref<RectTransform>> dirtyRoots_;
    std::vector<Ref<RectTransform>> rebuilding_;  // the pass in hand; kept for its storage
    std::unique_ptr<EventSystem> events_;
    int driving_ = 0;
};

}  // namespace engine
