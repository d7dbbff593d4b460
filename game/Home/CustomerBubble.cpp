/*
 * Builds the order bubble in code and switches it between a progress view and a tick. Template
 * fixes the order of the parts and Awake picks them up by index, so the two must change together.
 * Show opens the progress view, UpdateBar refreshes it and DoMark swaps it for the tick, which
 * then follows the visitor until the bubble is hidden or shown again.
 */
#include "Home/CustomerBubble.h"

#include "Home/Customer.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/tween/DOTween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"

namespace ui = engine::ui;

namespace {

const engine::Vector3 kFollowOffset(0, 2, 0.5f);
// The layout is in large units: at this scale the 170 by 90 background measures 1.7 by 0.9 in its
// parent's space.
constexpr float kWorldScale = 0.01f;

// "Show" grows the bubble in, "Hide" shrinks it away.
std::shared_ptr<const engine::AnimatorController> BubbleAnimation() {
    return engine::AnimatorController::Builder()
        .Trigger("Show")
        .Trigger("Hide")
        .State("Hidden", 0.2f)
        .State("Shown", 0.2f)
        .Transition("Hidden", "Shown").If("Show")
        .Transition("Shown", "Hidden").If("Hide")
        .Build();
}

}  // namespace

const engine::Prefab& CustomerBubble::Template() {
    // Built on the first call and shared by all later ones.
    static const engine::Prefab prefab("CustomerBubble", [](engine::GameObject& root) {
        root.AddComponent<engine::RectTransform>();
        // Awake expects these children as 0 strip, 1 icon, 2 text and 3 tick.
        ui::Image("Bg", "bubble_order").Size(170, 90).Color(engine::Color::white()).Children({
            ui::Image("Strip", "").Size(150, 12).At(0, -34).Color(engine::Color(0.3f, 0.8f, 0.35f)),
            ui::Image("Icon", "").Size(56, 56).At(-40, 6),
            ui::Text("Txt", "", 40).Size(90, 56).At(30, 6).Color(engine::Color(0.15f, 0.15f, 0.2f)),
            ui::Image("MarkOK", "icon_check").Size(64, 64).Color(engine::Color(0.3f, 0.8f, 0.35f)).Active(false),
        }).Build(&root);
        root.AddComponent<engine::Animator>()->set_controller(BubbleAnimation());
        // Show indexes this list by the numeric value of GainsType, so the entries must keep the
        // order of that enum.
        root.AddComponent<CustomerBubble>()->sprites = {"", "", "", "icon_gain3", "icon_gain4", "icon_gain5"};
        // Starts at zero size, so nothing is seen until Show scales it up.
        root.transform()->set_localScale(engine::Vector3::zero());
    });
    return prefab;
}

void CustomerBubble::Awake() {
    anim = GetComponent<engine::Animator>();
    if (transform()->childCount() == 0) return;
    bg = transform()->GetChild(0);
    // With parts missing the pointers stay null, and the other methods skip them.
    if (bg->childCount() < 4) return;
    strip = bg->GetChild(0)->gameObject()->GetComponent<engine::Image>();
    icon = bg->GetChild(1)->gameObject()->GetComponent<engine::Image>();
    txt = bg->GetChild(2)->gameObject()->GetComponent<engine::Text>();
    markOK = bg->GetChild(3)->gameObject();
    if (strip) strip->set_fillAmount(0);
}

void CustomerBubble::LateUpdate() {
    // Follows only while the tick is on, because the visitor stands still during the order and
    // walks afterwards. Running in LateUpdate, it uses the position after this frame's Update.
    if (markOK && markOK->activeSelf() && customer) transform()->set_position(customer->transform()->position() + kFollowOffset);
}

void CustomerBubble::Show(GainsType type) {
    if (anim) anim->SetTrigger("Show");
    engine::DOScale(transform(), kWorldScale, kMarkSeconds).SetTarget(this);
    // Undoes what DoMark left behind, since the same bubble serves every visit.
    if (markOK) markOK->SetActive(false);
    if (icon) icon->gameObject()->SetActive(true);
    if (txt) txt->gameObject()->SetActive(true);
    if (strip) strip->set_fillAmount(0);
    const auto index = static_cast<std::size_t>(type);
    if (icon && index < sprites.size()) icon->set_sprite(sprites[index]);
}

void CustomerBubble::UpdateBar(int num, int numMax) {
    // Shows the items still missing, while the strip shows the share delivered: 3 of 12 gives "9"
    // and a fill of 0.25. An order size of zero leaves the strip alone, avoiding a division by
    // zero.
    if (txt) txt->set_text(std::to_string(numMax - num));
    if (strip && numMax > 0) strip->set_fillAmount(static_cast<float>(num) / static_cast<float>(numMax));
}

void CustomerBubble::Hide() {
    if (anim) anim->SetTrigger("Hide");
    // The tick stays on, so the bubble keeps following the visitor while it shrinks; Show turns it
    // off.
    engine::DOScale(transform(), 0, kMarkSeconds).SetTarget(this);
}

// Shrinks the bubble, swaps its contents at zero size where the change cannot be seen, and grows
// it again. Each half takes kMarkSeconds.
void CustomerBubble::DoMark() {
    const engine::Ref<CustomerBubble> self(this);
    engine::DOTween::Sequence()
        .Append(engine::DOScale(transform(), 0, kMarkSeconds))
        .AppendCallback([self] {
            if (!self) return;
            if (self->strip) self->strip->set_fillAmount(0);
            if (self->icon) self->icon->gameObject()->SetActive(false);
            if (self->txt) self->txt->gameObject()->SetActive(false);
            if (self->markOK) self->markOK->SetActive(true);
        })
        .Append(engine::DOScale(transform(), kWorldScale, kMarkSeconds))
        .SetTarget(this);
}

void CustomerBubble::UpdateStr(const std::string& str) {
    // Replaces the count only until the next UpdateBar.
    if (txt) txt->set_text(str);
}
