// The announcement of a feature just unlocked: its icon and name pop up, and on the close the
// icon flies to the feature's HUD button, which is revealed with a bounce and a glow while the
// feature is switched on. An announcement asked for while one is showing waits its turn.
#pragma once

#include <deque>
#include <string>

#include "UI/FeatureIds.h"
#include "UI/LayerBase.h"
#include "engine/audio/AudioClip.h"
#include "engine/tween/Tween.h"

namespace engine {
class GameObject;
}  // namespace engine

class UIHomeManager;

class NewFeatureLayer : public LayerBase {
public:
    static constexpr float kMaskAlpha = 0.6f;
    static constexpr float kAutoClose = 2.f;
    static constexpr float kArrivalDelay = 0.45f;
    static constexpr float kHarvesterClose = 0.15f;
    static constexpr float kEndDelay = 1.f;
    static constexpr float kBottomDelay = 0.3f;
    static constexpr int kFingerSorting = 2;

    engine::Ref<engine::Image> mask;
    engine::Ref<engine::Transform> titleNode;  // the heading
    engine::Ref<engine::Image> imageUnlock;
    engine::Ref<engine::Text> txtName;
    engine::Ref<engine::Transform> shine;
    FeatureIds unlockId = FeatureIds::Shop;
    engine::Ref<engine::Text> txtTip;
    std::string spriteHarvest;
    engine::Sequence seqTip;
    bool closable = false;
    engine::AudioClipPtr openSound;
    engine::AudioClipPtr shineSound;

    NewFeatureLayer() { motion = ScreenMotionKind::None; }

    // The translation term of a feature's name.
    static std::string TermOf(FeatureIds id);

    void Init(FeatureIds id);
    // The tap, and the automatic close.
    void Close();
    // An announcement asked for while this one shows: it opens once this one has gone.
    void Queue(FeatureIds id) { pending_.push_back(id); }
    std::size_t queued() const { return pending_.size(); }

protected:
    void OnOpen() override;
    bool CanClose() const override { return finishing_; }

private:
    void Disable();
    void Arrive();
    // Of the announcement that closed; the next queued one may already show.
    static void ApplyEffects(UIHomeManager& hud, FeatureIds id);
    void EndStep(engine::GameObject* button);
    static void PointFinger(UIHomeManager& hud, const engine::Transform* at);
    bool finishing_ = false;
    std::deque<FeatureIds> pending_;
};
