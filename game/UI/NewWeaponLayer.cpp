/*
 * Plays the reveal of one weapon as a single tween sequence. Open finds the scene's screen, stores
 * the follow-up, activates the screen and calls Init, which fills the texts and card, shrinks the
 * parts to nothing and queues their pops. The sequence has the screen as its target, and OnClose
 * uses that to stop it.
 */
#include "UI/NewWeaponLayer.h"

#include <algorithm>
#include <array>

#include "Data/CfgWeapon.h"
#include "Managers/AudioManager.h"
#include "Managers/WeaponManager.h"
#include "UI/CardWeapon.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneObjects.h"
#include "engine/i18n/LocalizedText.h"
#include "engine/tween/DOTween.h"

namespace {

void Zero(engine::Transform* t) {
    if (t) t->set_localScale(engine::Vector3::zero());
}

}  // namespace

std::string_view NewWeaponLayer::PrefixTerm(int quality) {
    // The terms skip "Quality2", so quality 2 gives "Quality3" and 4 gives "Quality5". Values
    // outside 1 to 4 are clamped to the nearest end.
    static constexpr std::array<std::string_view, 4> terms{"Quality1", "Quality3", "Quality4", "Quality5"};
    return terms[static_cast<std::size_t>(std::clamp(quality, 1, 4) - 1)];
}

void NewWeaponLayer::Open(int cfgId, std::function<void()> then) {
    NewWeaponLayer* layer = engine::FindObjectOfType<NewWeaponLayer>(true);
    if (!layer) {
        // With no screen to close, the follow-up runs at once; otherwise the caller would wait for
        // good.
        if (then) then();
        return;
    }
    layer->onClosed = std::move(then);
    layer->gameObject()->SetActive(true);
    layer->Init(cfgId);
}

void NewWeaponLayer::Init(int cfgId) {
    WeaponManager* weapons = WeaponManager::Instance();
    const WeaponMeta* owned = weapons ? weapons->GetWeaponMeta(cfgId) : nullptr;
    const WeaponData* row = CfgWeapon::Instance().GetData(cfgId);
    if (!owned || !row) return;
    if (card) card->Init(*owned, CardWeapon::kOnDetail);
    engine::LocalizedText::Term(txtPrefix.get(), std::string(PrefixTerm(row->quality)));
    engine::LocalizedText::Compose(txtName.get(), [cfgId] { return CfgWeapon::Instance().GetName(cfgId); });

    engine::Transform* close = btnClose ? btnClose->transform() : nullptr;
    // The resting height is read only once. A later Init may find the button still lowered: from a
    // rest of 100 it drops to -250, and taking that as the rest would sink it further with each
    // reveal.
    if (close && !closeYKept_) {
        closeY_ = close->localPosition().y;
        closeYKept_ = true;
    }
    // The order here is the order of the pops. Entries may be null, and both loops below allow for
    // that.
    const std::array<engine::Transform*, 4> popping{titleNode.get(), cardNode.get(),
                                                    txtPrefix ? txtPrefix->transform() : nullptr,
                                                    txtName ? txtName->transform() : nullptr};
    for (engine::Transform* t : popping) Zero(t);
    if (close) {
        engine::Vector3 p = close->localPosition();
        p.y = closeY_ - kCloseDrop;
        close->set_localPosition(p);
        // Hidden until the rest has popped in, so it cannot be pressed early.
        close->gameObject()->SetActive(false);
    }
    AudioManager* audio = AudioManager::Instance();
    if (audio) audio->PlaySound(openSound);

    engine::Sequence reveal = engine::DOTween::Sequence().SetTarget(this);
    for (std::size_t i = 0; i < popping.size(); ++i) {
        engine::Transform* t = popping[i];
        if (!t) continue;
        // Appended, not joined: each part takes 0.3 seconds, so four take 1.2 before the button's
        // 0.2-second rise.
        reveal.Append(engine::DOScale(t, kGrow, kGrowSeconds)).Append(engine::DOScale(t, 1.f, kSettleSeconds));
        // The pop sound plays once, when the title has settled.
        if (i == 0) {
            engine::AudioClipPtr pop = popSound;
            reveal.AppendCallback([pop] {
                if (AudioManager* a = AudioManager::Instance()) a->PlaySound(pop);
            });
        }
    }
    if (close) {
        engine::Ref<engine::Transform> button(close);
        reveal.AppendCallback([button] {
            if (button) button->gameObject()->SetActive(true);
        });
        reveal.Append(engine::DOLocalMoveY(close, closeY_, kCloseRiseSeconds));
    }
}

void NewWeaponLayer::OnClose() {
    // Stops a reveal still running, whose callbacks would otherwise play the sound or show the
    // button after the close.
    engine::DOKill(this);
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayClick();
}
