/*
 * Draws a snapshot of the canvases into a DrawList. Paint first settles what drawing depends on,
 * in this order: layouts are rebuilt, the snapshot is retaken, and selectables apply their
 * transitions. Only then does it walk the layers and nodes, painting each visible graphic's effect
 * copies before the graphic so that they lie beneath it.
 */
#include "engine/ui/UiPainter.h"

#include "engine/render/Material.h"
#include "engine/ui/CanvasSpace.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Sprites.h"
#include "engine/ui/UiDraw.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

// Keeps one clip pushed at a time: a node's clip is already the intersection of all above it.
class ClipState {
public:
    explicit ClipState(DrawList& out) : out_(out) {}
    // Pops the last clip, so pushes and pops balance when Paint ends. Index -1 means no clip and
    // never reads the list, hence the null.
    ~ClipState() { Set(-1, nullptr); }
    void Set(int clip, const std::vector<Rect>* clips) {
        // Neighbouring nodes with the same clip share one push.
        if (clip == current_) return;
        if (current_ >= 0) out_.PopClip();
        current_ = clip;
        if (clip >= 0) out_.PushClip((*clips)[static_cast<std::size_t>(clip)]);
    }

private:
    DrawList& out_;
    int current_ = -1;
};

void PaintGraphic(const Graphic& graphic, const RectTransform* rect, const GraphicPaint& paint) {
    const Material* material = graphic.material.get();
    if (material && rect && material->shaderName == UiPainter::kCircleHoleShader) {
        UiDraw::QuadWithHole(paint, rect->rect(), material->GetFloat(UiPainter::kRadiusProperty),
                             paint.Final(graphic.paintedColor()));
        return;
    }
    graphic.Paint(paint);
}

}  // namespace

void UiPainter::Paint(DrawList& out) {
    Sprites::CheckAssetsRoot();
    UiSystem::Current().UpdateLayout();
    snapshot_.Retake();
    const CanvasSnapshot& snapshot = snapshot_;
    for (const CanvasLayer& layer : snapshot.layers())
        for (const CanvasNode& node : layer.nodes)
            if (node.selectable) node.selectable->ApplyTransition(node.interactable);

    ClipState clip(out);
    for (const CanvasLayer& layer : snapshot.layers()) {
        for (const CanvasNode& node : layer.nodes) {
            const Graphic* graphic = node.graphic;
            if (!graphic || node.alpha <= 0) continue;
            clip.Set(node.clip, &snapshot.clips());
            GraphicPaint paint(out);
            paint.toScreen = node.toScreen;
            paint.alpha = node.alpha;
            paint.gray = node.gray;
            for (std::uint32_t e = 0; e < node.effectCount; ++e) {
                const Shadow* effect = snapshot.effects()[node.firstEffect + e];
                // A fresh copy for each effect keeps its colour and offset out of the next effect
                // and the graphic itself.
                GraphicPaint copy = paint;
                copy.effectColor = effect->effectColor;
                copy.effectUsesGraphicAlpha = effect->useGraphicAlpha;
                for (int c = 0; c < effect->copyCount(); ++c) {
                    copy.offset = effect->CopyOffset(c);
                    PaintGraphic(*graphic, node.rect, copy);
                }
            }
            // A fully transparent colour skips only the graphic; its effect copies have already
            // been submitted.
            if (graphic->paintedColor().a > 0) PaintGraphic(*graphic, node.rect, paint);
        }
    }
}

}  // namespace engine
