/*
 * Flattens the trees of the enabled canvases into sorted layers of nodes that carry their screen
 * mapping and inherited alpha, grey, clip and pointer state, and finds what lies under a screen
 * point. CanvasWalker fills a CanvasSnapshot's buffers, and Raycast then reads them from the top
 * down, so it answers for the moment of the last Retake. The CanvasSpace functions use no
 * snapshot: they work out one rectangle's mapping afresh from its chain of parents. Both ways
 * share the matrix helpers but place objects in their own code, so a change of placement rules has
 * to be made in both.
 */
#include "engine/ui/CanvasSpace.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/SmallSort.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GrayEffect.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

// The first sort key of a layer: lower ranks come earlier, and so lie under higher ones.
int ModeRank(RenderMode mode) {
    switch (mode) {
        case RenderMode::WorldSpace: return 0;
        case RenderMode::ScreenSpaceCamera: return 1;
        case RenderMode::ScreenSpaceOverlay: return 2;
    }
    return 2;
}

float PressScaleOf(const GameObject& object) {
    const Selectable* selectable = object.GetComponent<Selectable>();
    return selectable && selectable->isActiveAndEnabled() ? selectable->pressScale() : 1.f;
}

// The press scale multiplies the object's scale in the matrix alone, so children shrink with a
// pressed widget while its Transform stays as it was.
Matrix4x4 LocalMatrix(const Transform& t, float pressScale) {
    return Matrix4x4::TRS(t.localPosition(), t.localRotation(), t.localScale() * pressScale);
}

// Puts the canvas origin at the middle of the screen: on 1080 x 1920 it lands at (540, 960). The
// canvas object's own Transform plays no part.
Matrix4x4 ScreenRootMatrix(const Canvas& canvas) {
    Vector2 screen = UiSystem::screenSize();
    float s = canvas.scaleFactor();
    return Matrix4x4::TRS(Vector3(screen.x * 0.5f, screen.y * 0.5f, 0), Quaternion::identity(), Vector3(s, s, s));
}

// A billboard at the object's world position, facing the camera; none behind the camera.
std::optional<Matrix4x4> BillboardMatrix(const Transform& t, const CameraProjection& view, float pressScale) {
    Vector3 eye = view.WorldToEye(t.position());
    // Tested before the division by eye.z below.
    if (eye.z <= view.nearClip || eye.z > view.farClip) return std::nullopt;
    Vector2 screen = view.EyeToScreen(eye);
    // In perspective the size falls with depth: 1000 pixels per unit at depth 5 give 200, and a
    // world scale of 0.01 then makes one local unit 2 pixels.
    float pixelsPerUnit = view.orthographic ? view.pixelsPerUnit : view.pixelsPerUnit / eye.z;
    Vector3 scale = t.lossyScale() * (pixelsPerUnit * pressScale);
    return Matrix4x4::TRS(Vector3(screen.x, screen.y, 0), Quaternion::identity(), Vector3(scale.x, scale.y, 1));
}

// The canvas's own camera if it is there and enabled, otherwise the main one; with neither, a
// world canvas cannot be placed.
std::optional<CameraProjection> ViewOf(const Canvas& canvas) {
    const Camera* camera = canvas.worldCamera.get();
    if (!camera || !camera->isActiveAndEnabled()) camera = Camera::main();
    if (!camera) return std::nullopt;
    return camera->projection();
}

// What a component's class is to the walk, asked of every component every frame: kept per
// concrete class in a small table found by the class's type_info address, so a hit is one read;
// a miss (a class not seen yet, or two classes sharing a slot) takes the slower kept answer.
enum class WalkKind : std::uint8_t { Rect, Ui, Other };

WalkKind WalkKindOf(const Component& component) {
    struct Slot {
        const std::type_info* type = nullptr;
        WalkKind kind = WalkKind::Other;
    };
    // One table per thread, so it needs no lock.
    thread_local std::array<Slot, 64> slots;
    const std::type_info* type = &typeid(component);
    // The shift drops low address bits, which alignment tends to make equal, and the mask 63
    // matches the table's 64 slots: change size and mask together.
    Slot& slot = slots[(reinterpret_cast<std::uintptr_t>(type) >> 4) & 63];
    // An empty slot holds null and so misses. A collision just overwrites the slot; the answer
    // stays right because the whole address is compared.
    if (slot.type != type) {
        // The rectangle's class is final: a type check is enough.
        const WalkKind kind = *type == typeid(RectTransform) ? WalkKind::Rect
                              : KindOf<UiBehaviour>(&component) ? WalkKind::Ui
                                                                 : WalkKind::Other;
        slot = Slot{type, kind};
    }
    return slot.kind;
}

Rect Intersect(const Rect& a, const Rect& b) {
    float xMin = std::max(a.xMin(), b.xMin()), yMin = std::max(a.yMin(), b.yMin());
    float xMax = std::max(xMin, std::min(a.xMax(), b.xMax())), yMax = std::max(yMin, std::min(a.yMax(), b.yMax()));
    return Rect::MinMaxRect(xMin, yMin, xMax, yMax);
}

}  // namespace

// Fills a snapshot in one pass: Run queues the root canvases, Visit walks each queued one into its
// own layer and may queue more, and Scan sorts out the components of one object.
class CanvasWalker {
public:
    explicit CanvasWalker(CanvasSnapshot& snapshot) : snapshot_(snapshot) {}

    void Run() {
        // The emptied node vectors are parked for reuse with their capacity; this has to come
        // before layers_.clear(), which would free them.
        for (CanvasLayer& layer : snapshot_.layers_) {
            layer.nodes.clear();
            snapshot_.spareNodes_.push_back(std::move(layer.nodes));
        }
        snapshot_.layers_.clear();
        snapshot_.clips_.clear();
        snapshot_.effects_.clear();
        snapshot_.views_.clear();
        std::vector<Pending>& pending = snapshot_.pending_;
        pending.clear();
        for (const Ref<Canvas>& ref : UiSystem::Current().canvases()) {
            Canvas* canvas = ref.get();
            // Nested canvases are reached through their root, so starting from them here as well
            // would list their nodes twice.
            if (!canvas || !canvas->isActiveAndEnabled() || !canvas->isRootCanvas()) continue;
            Pending root;
            root.canvas = canvas;
            root.modeRank = ModeRank(canvas->renderMode());
            root.sortingOrder = canvas->sortingOrder;
            if (canvas->renderMode() == RenderMode::WorldSpace) {
                std::optional<CameraProjection> view = ViewOf(*canvas);
                if (!view) continue;
                snapshot_.views_.push_back(*view);
                // An index and not a pointer, since views_ may reallocate as more views are added.
                root.state.view = static_cast<int>(snapshot_.views_.size()) - 1;
                root.placement = Placement::WorldRoot;
            } else {
                root.placement = Placement::ScreenRoot;
            }
            pending.push_back(root);
        }
        // Nested canvases that sort by themselves join the queue as the walk finds them.
        for (std::size_t i = 0; i < pending.size(); ++i) {
            // A copy, because Visit may push to this same vector and a reference would dangle when
            // it reallocates. The loop reads size() anew for the same reason.
            Pending layerStart = pending[i];
            CanvasLayer layer;
            if (!snapshot_.spareNodes_.empty()) {
                layer.nodes = std::move(snapshot_.spareNodes_.back());
                snapshot_.spareNodes_.pop_back();
            }
            layer.canvas = layerStart.canvas;
            layer.modeRank = layerStart.modeRank;
            layer.sortingOrder = layerStart.sortingOrder;
            // Breaks ties in the sort: roots keep the order of canvases(), and nested canvases
            // follow in the order they were found.
            layer.sequence = static_cast<int>(i);
            // The final true marks the layer's root; without it a nested canvas with
            // overrideSorting would queue itself again without end.
            Visit(*layerStart.canvas->gameObject(), layerStart.state, layerStart.placement, layer, true);
            snapshot_.layers_.push_back(std::move(layer));
        }
        SmallStableSort(snapshot_.layers_.begin(), snapshot_.layers_.end(), [](const CanvasLayer& a, const CanvasLayer& b) {
            if (a.modeRank != b.modeRank) return a.modeRank < b.modeRank;
            if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
            return a.sequence < b.sequence;
        });
    }

private:
    using Placement = CanvasSnapshot::Placement;
    using State = CanvasSnapshot::Inherited;
    using Pending = CanvasSnapshot::Pending;
    struct Parts {
        RectTransform* rect = nullptr;
        Canvas* canvas = nullptr;
        bool hasDisabledCanvas = false;
        CanvasGroup* group = nullptr;
        GrayEffect* gray = nullptr;
        bool mask = false;
        Graphic* graphic = nullptr;
        Selectable* selectable = nullptr;
        ScrollRect* scroll = nullptr;
        std::uint32_t firstEffect = 0;
        std::uint32_t effectCount = 0;
    };

    // Collects the parts of one object. Of several enabled groups, graphics or selectables the
    // first counts. Effects go straight into the snapshot's shared list as the run firstEffect,
    // effectCount, so a caller that drops the object must cut the list back.
    Parts Scan(const GameObject& object) {
        Parts parts;
        parts.firstEffect = static_cast<std::uint32_t>(snapshot_.effects_.size());
        for (const auto& component : object.components()) {
            const WalkKind kind = WalkKindOf(*component);
            if (kind == WalkKind::Rect) {
                parts.rect = static_cast<RectTransform*>(component.get());
                continue;
            }
            if (kind != WalkKind::Ui) continue;
            auto* ui = static_cast<UiBehaviour*>(component.get());
            if (!ui->enabled()) {
                if (ui->uiRole() == UiBehaviour::Role::Canvas) parts.hasDisabledCanvas = true;
                continue;
            }
            // The casts below trust uiRole(): a class that reports a role must derive from the
            // type cast to here.
            switch (ui->uiRole()) {
                case UiBehaviour::Role::Canvas: parts.canvas = static_cast<Canvas*>(ui); break;
                case UiBehaviour::Role::CanvasGroup:
                    if (!parts.group) parts.group = static_cast<CanvasGroup*>(ui);
                    break;
                case UiBehaviour::Role::Gray: parts.gray = static_cast<GrayEffect*>(ui); break;
                case UiBehaviour::Role::RectMask: parts.mask = true; break;
                case UiBehaviour::Role::Graphic:
                    if (!parts.graphic) parts.graphic = static_cast<Graphic*>(ui);
                    break;
                case UiBehaviour::Role::Selectable:
                    if (!parts.selectable) parts.selectable = static_cast<Selectable*>(ui);
                    break;
                case UiBehaviour::Role::ScrollRect: parts.scroll = static_cast<ScrollRect*>(ui); break;
                case UiBehaviour::Role::Effect:
                    snapshot_.effects_.push_back(static_cast<Shadow*>(ui));
                    ++parts.effectCount;
                    break;
                case UiBehaviour::Role::Other: break;
            }
        }
        return parts;
    }

    // Adds an object's node before those of its children, and children in sibling order, so the
    // nodes of a layer run from back to front. `parent` is what the object inherits; `state` is
    // that combined with its own settings and is what its children get.
    void Visit(GameObject& object, const State& parent, Placement placement, CanvasLayer& layer, bool layerRoot) {
        std::size_t effectsBefore = snapshot_.effects_.size();
        Parts parts = Scan(object);
        // Without a rectangle, or with a disabled canvas and no enabled one beside it, the object
        // is left out with everything below it.
        if (!parts.rect || (parts.hasDisabledCanvas && !parts.canvas)) {
            snapshot_.effects_.resize(effectsBefore);
            return;
        }
        // A canvas that sorts by itself is put off to a layer of its own. It takes along the
        // parent's state and its placement, so its matrix, alpha and clip come out as they would
        // have here, and its own group and scale are applied once, on the later visit. The mode
        // rank stays that of the surrounding layer, whatever the nested canvas's own mode.
        if (!layerRoot && parts.canvas && parts.canvas->overrideSorting) {
            snapshot_.effects_.resize(effectsBefore);
            Pending nested;
            nested.canvas = parts.canvas;
            nested.modeRank = layer.modeRank;
            nested.sortingOrder = parts.canvas->sortingOrder;
            nested.placement = placement;
            nested.state = parent;
            snapshot_.pending_.push_back(nested);
            return;
        }
        // Done before the local position and the rectangle are read below.
        parts.rect->ForceUpdateRectTransforms();

        State state = parent;
        float press = parts.selectable ? parts.selectable->pressScale() : 1.f;
        const Transform& t = *object.transform();
        switch (placement) {
            case Placement::Child: state.matrix = parent.matrix * LocalMatrix(t, press); break;
            case Placement::ScreenRoot: state.matrix = ScreenRootMatrix(*parts.canvas); break;
            case Placement::WorldRoot:
            // The billboard replaces the parent's matrix instead of multiplying it, as it is built
            // from world position and scale.
            case Placement::Billboard: {
                const CameraProjection& view = snapshot_.views_[static_cast<std::size_t>(parent.view)];
                std::optional<Matrix4x4> billboard = BillboardMatrix(t, view, press);
                // An object with no billboard takes its whole subtree with it.
                if (!billboard) {
                    snapshot_.effects_.resize(effectsBefore);
                    return;
                }
                state.matrix = *billboard;
                break;
            }
        }
        if (CanvasGroup* group = parts.group) {
            // Under an inherited alpha of 0.5, a group of alpha 0.5 gives 0.25, or 0.5 if it
            // ignores its parents. Clip and grey are inherited either way.
            if (group->ignoreParentGroups) {
                state.alpha = group->alpha;
                state.interactable = group->interactable;
                state.blocksRaycasts = group->blocksRaycasts;
            } else {
                state.alpha *= group->alpha;
                state.interactable = state.interactable && group->interactable;
                state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
            }
        }
        // The stronger grey wins; nested effects do not add up.
        if (parts.gray) state.gray = std::max(state.gray, parts.gray->factor());

        CanvasNode node;
        node.object = &object;
        node.rect = parts.rect;
        node.toScreen = Affine2D::FromMatrix(state.matrix);
        node.alpha = state.alpha;
        node.gray = state.gray;
        node.blocksRaycasts = state.blocksRaycasts;
        node.interactable = state.interactable;
        // Still the inherited clip: an object's own mask affects its children and not itself.
        node.clip = state.clip;
        node.graphic = parts.graphic;
        node.selectable = parts.selectable;
        node.firstEffect = parts.firstEffect;
        node.effectCount = parts.effectCount;
        layer.nodes.push_back(node);

        // What clips this object's children: its mask, or its being a scroll view's viewport.
        bool clipsChildren = parts.mask || (state.viewport == parts.rect);
        // A viewport set elsewhere is remembered in the state, so the walk recognises that
        // rectangle when it gets there below. With none set, or the scroll view as its own
        // viewport, clipping starts right here.
        if (parts.scroll) {
            const RectTransform* viewport = parts.scroll->viewport.get();
            if (!viewport || viewport == parts.rect) clipsChildren = true;
            else state.viewport = viewport;
        }
        if (clipsChildren) {
            // Clips are screen-aligned boxes, so a rotated mask clips to the box around it.
            // Meeting the inherited clip keeps an inner mask from showing more than an outer one.
            Rect box = node.toScreen.Bounds(parts.rect->rect());
            if (state.clip >= 0) box = Intersect(snapshot_.clips_[static_cast<std::size_t>(state.clip)], box);
            snapshot_.clips_.push_back(box);
            state.clip = static_cast<int>(snapshot_.clips_.size()) - 1;
        }

        // Just the direct children of a world canvas become billboards; deeper objects are placed
        // relative to their parent.
        Placement childPlacement = placement == Placement::WorldRoot ? Placement::Billboard : Placement::Child;
        for (int i = 0; i < object.childCount(); ++i) {
            GameObject* child = object.GetChild(i);
            // activeSelf is enough, since the walk came down through active objects.
            if (child->activeSelf()) Visit(*child, state, childPlacement, layer, false);
        }
    }

    CanvasSnapshot& snapshot_;
};

CanvasSnapshot CanvasSnapshot::Take() {
    CanvasSnapshot snapshot;
    snapshot.Retake();
    return snapshot;
}

// Calling this again on one snapshot reuses its buffers, where Take starts with empty ones.
void CanvasSnapshot::Retake() { CanvasWalker(*this).Run(); }

// Runs layers and nodes backwards, so the topmost graphic hit is the answer. A node that is not
// interactable is still returned, with the flag false, and so hides what lies behind it.
std::optional<CanvasHit> CanvasSnapshot::Raycast(Vector2 screen) const {
    for (auto layer = layers_.rbegin(); layer != layers_.rend(); ++layer) {
        for (auto node = layer->nodes.rbegin(); node != layer->nodes.rend(); ++node) {
            if (!node->graphic || !node->graphic->raycastTarget || !node->blocksRaycasts) continue;
            if (node->clip >= 0 && !clips_[static_cast<std::size_t>(node->clip)].Contains(screen)) continue;
            // A graphic scaled to nothing has no inverse mapping and cannot be hit.
            if (!node->toScreen.invertible()) continue;
            if (node->graphic->HitTest(node->toScreen.Inverse().Apply(screen)))
                return CanvasHit{node->object, node->interactable};
        }
    }
    return std::nullopt;
}

namespace CanvasSpace {

// Returns nothing when no enabled canvas is above the rectangle, or when a world canvas has no
// camera or its billboard is out of range.
std::optional<Affine2D> ScreenMapping(const RectTransform& rect) {
    // The chain up to the outermost enabled canvas, then placed from there down.
    std::vector<const GameObject*> chain;
    const Canvas* root = nullptr;
    std::size_t rootIndex = 0;
    for (const GameObject* o = rect.gameObject(); o; o = o->parent()) {
        chain.push_back(o);
        // No break: a later match lies further up, so the outermost canvas wins.
        if (const Canvas* c = o->GetComponent<Canvas>(); c && c->isActiveAndEnabled()) {
            root = c;
            rootIndex = chain.size() - 1;
        }
    }
    if (!root) return std::nullopt;
    Matrix4x4 matrix;
    std::size_t next;
    if (root->renderMode() != RenderMode::WorldSpace) {
        matrix = ScreenRootMatrix(*root);
        next = rootIndex;
    } else {
        std::optional<CameraProjection> view = ViewOf(*root);
        if (!view) return std::nullopt;
        // The canvas itself or its child on the way down is the billboard.
        const GameObject* anchor = chain[rootIndex == 0 ? 0 : rootIndex - 1];
        std::optional<Matrix4x4> billboard = BillboardMatrix(*anchor->transform(), *view, PressScaleOf(*anchor));
        if (!billboard) return std::nullopt;
        matrix = *billboard;
        next = rootIndex == 0 ? 0 : rootIndex - 1;
    }
    // Multiplies from just below the placed object down to the rectangle at index 0. For the chain
    // rectangle, panel, canvas, a screen canvas leaves next at 2, so panel and rectangle are
    // applied; in a world canvas the panel is the billboard, next is 1 and the rectangle alone is
    // applied. Testing before the decrement keeps the unsigned index from wrapping.
    for (std::size_t i = next; i-- > 0;) {
        const GameObject* o = chain[i];
        if (const RectTransform* r = o->GetComponent<RectTransform>()) r->ForceUpdateRectTransforms();
        matrix = matrix * LocalMatrix(*o->transform(), PressScaleOf(*o));
    }
    return Affine2D::FromMatrix(matrix);
}

// On false, `local` is left untouched.
bool ScreenPointToLocalPoint(const RectTransform& rect, Vector2 screen, Vector2& local) {
    std::optional<Affine2D> mapping = ScreenMapping(rect);
    if (!mapping || !mapping->invertible()) return false;
    local = mapping->Inverse().Apply(screen);
    return true;
}

bool ContainsScreenPoint(const RectTransform& rect, Vector2 screen) {
    Vector2 local;
    // The order matters: `local` is filled by the first call and holds a result only if that
    // succeeds.
    return ScreenPointToLocalPoint(rect, screen, local) && rect.rect().Contains(local);
}

// For a turned rectangle this is the screen-aligned box around it, larger than the rectangle
// itself.
std::optional<Rect> ScreenRect(const RectTransform& rect) {
    std::optional<Affine2D> mapping = ScreenMapping(rect);
    if (!mapping) return std::nullopt;
    return mapping->Bounds(rect.rect());
}

}  // namespace CanvasSpace

}  // namespace engine
