/*
 * Runs the UI's frame: canvases are fitted and pointer events processed in the Input phase, and
 * layouts are rebuilt in LateUpdate. Changes in between only queue a layout root in dirtyRoots_,
 * without duplicates, and UpdateLayout works that queue off. UiPainter calls UpdateLayout again
 * before drawing, which picks up roots marked since. The lists hold Refs that are tested before
 * use, so entries whose object is gone are skipped.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/SmallSort.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Rebuilding can mark further roots. The limit stops layouts that keep dirtying each other from
// looping forever; what is left stays queued for the next UpdateLayout.
constexpr int kMaxLayoutPasses = 4;

int DepthOf(const GameObject* object) {
    int depth = 0;
    for (const GameObject* o = object->parent(); o; o = o->parent()) ++depth;
    return depth;
}

template <class T>
void AddOnce(std::vector<Ref<T>>& list, T* item) {
    if (std::find(list.begin(), list.end(), Ref<T>(item)) == list.end()) list.emplace_back(item);
}

template <class T>
void RemoveItem(std::vector<Ref<T>>& list, T* item) {
    // Also sweeps out entries whose object is gone.
    std::erase_if(list, [item](const Ref<T>& r) { return !r || r.get() == item; });
}

}  // namespace

UiSystem::UiSystem(Engine& engine) : events_(std::make_unique<EventSystem>()) {
    // Input's hook must run first so the events read here are this frame's.
    engine.Service<InputSystem>();
    engine.AddHook(FramePhase::Input, [this] { BeginFrame(); });
    engine.AddHook(FramePhase::LateUpdate, [this] { UpdateLayout(); });
}

UiSystem::~UiSystem() = default;

UiSystem& UiSystem::Current() { return Engine::Current().Service<UiSystem>(); }

Vector2 UiSystem::screenSize() {
    return Vector2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
}

void UiSystem::AddCanvas(Canvas* canvas) {
    AddOnce(canvases_, canvas);
    DriveCanvas(*canvas);
}

void UiSystem::RemoveCanvas(Canvas* canvas) { RemoveItem(canvases_, canvas); }

void UiSystem::DriveCanvas(Canvas& canvas) {
    if (!canvas.isActiveAndEnabled() || canvas.renderMode() == RenderMode::WorldSpace || !canvas.isRootCanvas())
        return;
    RectTransform* rect = canvas.rectTransform();
    if (!rect) return;
    Vector2 screen = screenSize();
    float scale = canvas.scaleFactor();
    if (const CanvasScaler* scaler = canvas.GetComponent<CanvasScaler>(); scaler && scaler->isActiveAndEnabled())
        scale = scaler->ScaleFor(screen);
    // Written this way round to catch NaN as well as zero and negative scales, before the
    // divisions below.
    if (!(scale > 0)) scale = 1;
    canvas.scaleFactor_ = scale;

    // World space of a screen canvas is screen pixels: the canvas sits at the screen's centre,
    // scaled so its rectangle covers the screen.
    Transform* t = canvas.transform();
    Vector3 centre(screen.x * 0.5f, screen.y * 0.5f, 0);
    Vector3 position = t->position();
    if (position.x != centre.x || position.y != centre.y || position.z != centre.z) t->set_position(centre);
    if (!(t->rotation() == Quaternion::identity())) t->set_rotation(Quaternion::identity());
    Vector3 parentScale = t->parent() ? t->parent()->lossyScale() : Vector3::one();
    // Divides out the parent's scale so the canvas ends up at `scale` in the world: 1.5 under a
    // parent scaled by 2 gives 0.75.
    Vector3 localScale(scale / parentScale.x, scale / parentScale.y, scale / parentScale.z);
    Vector3 currentScale = t->localScale();
    if (currentScale.x != localScale.x || currentScale.y != localScale.y || currentScale.z != localScale.z)
        t->set_localScale(localScale);
    rect->set_anchorMin(Vector2::zero());
    rect->set_anchorMax(Vector2::zero());
    rect->set_pivot(Vector2(0.5f, 0.5f));
    // With both anchors at one point, sizeDelta is the whole size. A 1080 by 1920 screen at scale
    // 1.5 gives 720 by 1280 units, which the scale brings back to the full screen.
    rect->set_sizeDelta(screen / scale);
}

void UiSystem::DriveRootCanvases() {
    // A copy, as driving may add canvases; kept so the copy reuses its storage every frame.
    canvasesDriven_.assign(canvases_.begin(), canvases_.end());
    for (const Ref<Canvas>& canvas : canvasesDriven_)
        if (canvas) DriveCanvas(*canvas);
}

void UiSystem::BeginFrame() {
    // Comes first so that events are processed against canvases fitted to the current screen size.
    DriveRootCanvases();
    events_->Process(InputSystem::Current().frameEvents());
}

void UiSystem::MarkLayoutDirty(RectTransform* rect) {
    if (!rect) return;
    RectTransform* root = rect;
    // Climbs only while the direct parent has a layout group. For an item in a row in a column in
    // a plain panel, the column becomes the root.
    for (RectTransform* p = rect->parentRect(); p && LayoutUtility::HasLayoutGroup(*p->gameObject());
         p = p->parentRect())
        root = p;
    // No group above and no controllers of its own: there is nothing to lay out.
    if (root == rect && LayoutUtility::ControllersOf(*rect->gameObject()).empty()) return;
    AddOnce(dirtyRoots_, root);
}

void UiSystem::RectSizeChanged(RectTransform* rect) {
    if (driving_ == 0) {
        MarkLayoutDirty(rect);
        return;
    }
    // Inside a rebuild the pass itself reaches the controllers of a group's children; only a
    // controller resized by stretching inside a plain object needs a rebuild of its own.
    RectTransform* parent = rect->parentRect();
    if (parent && LayoutUtility::HasLayoutGroup(*parent->gameObject())) return;
    if (!LayoutUtility::ControllersOf(*rect->gameObject()).empty()) MarkLayoutDirty(rect);
}

void UiSystem::AddWatchedLayout(UiBehaviour* layout) { AddOnce(watchedLayouts_, layout); }

void UiSystem::RemoveWatchedLayout(UiBehaviour* layout) { RemoveItem(watchedLayouts_, layout); }

void UiSystem::UpdateLayout() {
    for (const Ref<UiBehaviour>& layout : watchedLayouts_) {
        auto* watched = dynamic_cast<IWatchedLayout*>(layout.get());
        // The cast gives null for a layout that is gone, so it is passed over.
        if (watched && watched->LayoutInputsChanged()) MarkLayoutDirty(layout->rectTransform());
    }
    for (int pass = 0; pass < kMaxLayoutPasses && !dirtyRoots_.empty(); ++pass) {
        std::vector<Ref<RectTransform>>& roots = rebuilding_;
        // After the swap, marks made during this pass land in dirtyRoots_ for the next one and
        // leave the list being walked untouched. The swap also hands over the previous pass's
        // entries, hence the clear.
        roots.swap(dirtyRoots_);
        dirtyRoots_.clear();
        std::erase_if(roots, [](const Ref<RectTransform>& r) { return !r || !r->gameObject()->activeInHierarchy(); });
        // Outer layouts first: inner ones are sized by them.
        SmallStableSort(roots.begin(), roots.end(), [](const Ref<RectTransform>& a, const Ref<RectTransform>& b) {
            return DepthOf(a->gameObject()) < DepthOf(b->gameObject());
        });
        // Tested again because an earlier rebuild in this loop may have destroyed a later root.
        for (const Ref<RectTransform>& root : roots)
            if (root) LayoutRebuilder::ForceRebuildLayoutImmediate(root.get());
    }
}

}  // namespace engine
