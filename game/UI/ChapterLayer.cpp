/*
 * Builds a strip of island panels from the home counter `circulate` and animates it on each
 * opening. The player's island is circulate + 1, the next one circulate + 2 and the teaser
 * circulate + 3, with one copied panel for each earlier island. `built_` is never cleared, so the
 * strip keeps the counter read at the first opening. OnOpen switches scrolling off for the slide,
 * and ChapterPanel switches it on again through its own `scroll` reference.
 */
#include "UI/ChapterLayer.h"

#include <algorithm>

#include "Home/Pier.h"
#include "Managers/AudioManager.h"
#include "Managers/BuildManager.h"
#include "Managers/HomeManager.h"
#include "UI/UIHomeManager.h"
#include "engine/core/GameObject.h"
#include "engine/tween/DOTween.h"

namespace {

int Circulate() {
    const HomeManager* home = HomeManager::Instance();
    return home ? home->circulate : 0;
}

engine::RectTransform* RectOf(const engine::Component* component) {
    return component ? component->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
}

}  // namespace

void ChapterLayer::Awake() {
    LayerBase::Awake();
    engine::Ref<ChapterLayer> self(this);
    if (btnLeave) btnLeave->onClick.AddListener([self] {
        if (self) self->DoCirculateUp();
    });
}

void ChapterLayer::InitPanel() {
    built_ = true;
    const int circulate = Circulate();
    // With a counter of 3 the strip shows island 6 as teaser, 5 as next, 4 as the player's, and
    // copies for 3, 2 and 1. At 10 there is no next island: the teaser becomes 12 and the player's
    // island is 11.
    const bool hasNext = circulate < kLastNextIsland;
    // The two heights differ by 1200, exactly one kPanelPitch, for the panel that drops out.
    float height = hasNext ? kStripHeight : kLastStripHeight;
    if (hasNext) {
        if (nextPanel) nextPanel->InitLock(circulate + 3);
        if (currentPanel) currentPanel->InitCurrent(circulate + 2);
    } else {
        if (nextPanel) nextPanel->InitLock(circulate + 2);
        if (currentPanel) currentPanel->gameObject()->SetActive(false);
    }
    engine::RectTransform* last = RectOf(lastPanel.get());
    // The player's panel moves up into the slot of the hidden one. This has to happen before
    // `lastAt` is read, since every copy is placed relative to it.
    if (!hasNext && last && RectOf(currentPanel.get())) last->set_anchoredPosition(RectOf(currentPanel.get())->anchoredPosition());
    const engine::Vector2 lastAt = last ? last->anchoredPosition() : engine::Vector2();
    for (int n = 1; n <= circulate && lastPanel && content; ++n) {
        engine::GameObject* copy = engine::Instantiate(*lastPanel->gameObject(), content->gameObject());
        copy->set_name("Island" + std::to_string(n));
        auto* panel = copy->GetComponent<ChapterPanel>();
        if (panel) panel->scroll = scroll;
        // Counts the pitches below the player's panel: with a counter of 3, island 3 sits 1200
        // lower and island 1 sits 3600 lower.
        const int below = circulate + 1 - n;
        if (engine::RectTransform* rect = copy->GetComponent<engine::RectTransform>())
            rect->set_anchoredPosition(lastAt - engine::Vector2(0, kPanelPitch * static_cast<float>(below)));
        if (panel) {
            panel->InitOutside(n);
            if (panel->landMark) panel->landMark->SetActive(false);
            // Island 1 is the lowest panel of the strip.
            if (n == 1 && panel->line) panel->line->SetActive(false);
        }
        if (copy->transform()->childCount() > 0) copy->transform()->GetChild(0)->gameObject()->SetActive(true);
        height += kPanelPitch;
    }
    if (lastPanel) {
        lastPanel->InitOutside(circulate + 1);
        if (lastPanel->landMark) lastPanel->landMark->SetActive(true);
    }
    if (content) {
        const engine::RectTransform* parent = content->transform()->parent()
                                                  ? content->transform()->parent()->gameObject()->GetComponent<engine::RectTransform>()
                                                  : nullptr;
        const float viewport = parent ? parent->rect().height : 0.f;
        // The content is never shorter than its parent. With a counter of 3 it needs 3486 + 3 *
        // 1200 + 450 = 7536.
        content->set_sizeDelta(engine::Vector2(content->sizeDelta().x, std::max(height + kPanelsTop, viewport)));
    }
}

void ChapterLayer::OnOpen() {
    if (!built_) InitPanel();
    // A drag would move the same position that the tween below writes.
    if (scroll) scroll->set_enabled(false);
    if (content) {
        const engine::Vector2 at = content->anchoredPosition();
        content->set_anchoredPosition(engine::Vector2(at.x, kContentFrom));
        engine::Ref<engine::RectTransform> strip = content;
        // The tween reads and writes through a handle that is tested each time, as the content may
        // go away while it runs. Only y changes; x is read afresh.
        engine::DOTween::To([strip] { return strip ? strip->anchoredPosition().y : 0.f; },
                            [strip](float y) {
                                if (strip) strip->set_anchoredPosition(engine::Vector2(strip->anchoredPosition().x, y));
                            },
                            kContentTo, kSlideSeconds)
            .SetTarget(this);
    }
    if (engine::Transform* close = btnClose ? btnClose->transform() : nullptr) {
        // The resting x is read before the shift because it is the goal of the slide back. The
        // button waits 0.4 s and arrives after 0.7 s.
        const engine::Vector3 at = close->localPosition();
        close->set_localPosition(engine::Vector3(at.x - kCloseShift, at.y, at.z));
        engine::DOTween::Sequence()
            .AppendInterval(kCloseDelay)
            .Append(engine::DOLocalMoveX(close, at.x, kSlideSeconds))
            .SetTarget(this);
    }
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayLayer();
}

void ChapterLayer::OnClose() {
    // Inactive buttons are included. This restores any button whose scale tween was cut short,
    // such as the leave button, which starts at half size.
    for (engine::Button* button : gameObject()->GetComponentsInChildren<engine::Button>(true))
        button->transform()->set_localScale(engine::Vector3::one());
    // ChapterPanel may have moved the finger onto the leave button, so it must not stay on screen
    // once the map is gone.
    if (UIHomeManager* hud = UIHomeManager::Instance(); hud && hud->finger && hud->finger->activeSelf())
        hud->finger->SetActive(false);
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayClick();
}

void ChapterLayer::DoCirculateUp() {
    Close();
    const BuildManager* build = BuildManager::Instance();
    if (build && build->pier) build->pier->SayGoodBye();
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayClick();
}
