/*
 * Drives one forge card from hidden, through its entrance, to won. Init resets the card to
 * invisible and must come first, since Show and ShowNum animate from the state it leaves. DoExtra
 * then changes the backs and the count for a multiplier, and DoReveive grants the cards and runs
 * the win as one timed sequence that ends in ShowWeapon and ShowReceived. The abled flag is what
 * the steps share: it is false once the card is won, and keeps the count from rising again.
 */
#include "UI/CardSmith.h"

#include <algorithm>

#include "Data/CfgWeapon.h"
#include "Data/CfgWeaponLevel.h"
#include "Managers/AudioManager.h"
#include "Managers/ObjectPoolManager.h"
#include "Managers/WeaponManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/i18n/Localization.h"
#include "engine/i18n/LocalizedText.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/WidgetTweens.h"
#include "engine/ui/RectTransform.h"

namespace {

constexpr float kGrowSeconds = 0.2f;
constexpr float kSettleSeconds = 0.1f;
constexpr float kOvershoot = 1.2f;
constexpr float kPulseSeconds = 0.2f;
// An icon's flight lasts 0.2 + 0.5 + 0.2 + 0.3 = 1.2 s, equal to the wait of 2 * 0.2 + 0.8 in
// DoReveive, so the count begins to fade just as the icons land. Change these times together.
constexpr float kIconDelay = 0.2f;
constexpr float kIconOutSeconds = 0.5f;
constexpr float kIconWait = 0.2f;
constexpr float kIconInSeconds = 0.3f;
constexpr float kCountFadeDelay = 0.8f;
constexpr float kMarksDelay = 0.5f;
constexpr float kMaskSeconds = 0.3f;
constexpr float kGotPopSeconds = 0.3f;

void SetAlpha(engine::Graphic* graphic, float alpha) {
    if (!graphic) return;
    engine::Color c = graphic->color;
    c.a = alpha;
    graphic->color = c;
}

void SetCountY(engine::Transform* node, float y) {
    if (auto* rect = node->gameObject()->GetComponent<engine::RectTransform>()) {
        rect->set_anchoredPosition({rect->anchoredPosition().x, y});
    }
}

// Returns a reference, so the fallback for an index out of range has to be a static string that
// outlives the call.
const std::string& Entry(const std::vector<std::string>& names, int index) {
    static const std::string none;
    return index >= 0 && index < static_cast<int>(names.size()) ? names[static_cast<std::size_t>(index)] : none;
}

}  // namespace

void CardSmith::Init(int id, int count, int received) {
    cfgId = id;
    num = count;
    abled = received <= 0;
    const WeaponData* row = CfgWeapon::Instance().GetData(id);
    // The clamp keeps every later index valid: quality - 1 for the sprites and quality - 3 for the
    // two effects. An unknown weapon counts as quality 1.
    quality = row ? std::clamp(row->quality, 1, 4) : 1;
    // Tweens still running from an earlier showing would overwrite the hidden state set below, so
    // they are stopped first, here and on countNode.
    engine::DOKill(transform());
    if (canvasGroup) canvasGroup->alpha = 0;
    transform()->set_localScale(engine::Vector3::zero());
    if (countNode) {
        engine::DOKill(countNode.get());
        SetCountY(countNode.get(), kCountHiddenY);
        if (auto* group = countNode->gameObject()->GetComponent<engine::CanvasGroup>()) group->alpha = 0;
    }
    ShowMasks(!abled);
    if (got) {
        got->SetActive(!abled);
        // ShowReceived pops the mark from scale zero, so a card that is already won needs it back
        // at full size.
        got->transform()->set_localScale(engine::Vector3::one());
    }
    WeaponManager* collection = WeaponManager::Instance();
    // Without a collection manager the weapon counts as new.
    isNew = !collection || !collection->GetWeaponMeta(id);
    if (newMark) newMark->SetActive(isNew);
    ShowWeapon();
    const std::string& back = Entry(qualitySprites, quality - 1);
    // Only the pictures are set here; whether the extra backs are visible is decided by DoExtra.
    for (const auto& extra : cardExtras) {
        if (extra) extra->set_sprite(back);
    }
    if (countIcon) countIcon->set_sprite(back);
    if (txtCount) txtCount->set_text(std::to_string(num));
    for (const auto& effect : effects) {
        if (effect) effect->SetActive(false);
    }
}

// The owned record, or a new weapon's first level with no cards and the "new" mark.
void CardSmith::ShowWeapon() {
    WeaponManager* collection = WeaponManager::Instance();
    const WeaponMeta* owned = collection ? collection->GetWeaponMeta(cfgId) : nullptr;
    // Works on a copy, so the fallback and the owned record are drawn by the same code below.
    const WeaponMeta shown = owned ? *owned : WeaponMeta{cfgId, 1, 0};
    if (frame) frame->set_sprite(Entry(qualitySprites, quality - 1));
    // Weapon ids start at 1 and the list at 0, so weapon 1 takes entry 0.
    if (icon) icon->set_sprite(Entry(weaponSprites, cfgId - 1));
    engine::LocalizedText::Compose(txtName.get(), [id = cfgId] { return CfgWeapon::Instance().GetName(id); });
    engine::LocalizedText::Compose(txtLevel.get(), [level = shown.level] { return engine::Localization::Instance().Get("Lv") + std::to_string(level); });
    const WeaponLevelData* step = CfgWeaponLevel::Instance().GetData(shown.level);
    const int need = step ? step->card : 0;
    // With 4 cards of 10 the strip is 0.4 full. A level without a row, or one that needs no cards,
    // shows a full strip instead of dividing by zero.
    if (strip) strip->set_fillAmount(need > 0 ? static_cast<float>(shown.card) / static_cast<float>(need) : 1.f);
    if (txtStrip) txtStrip->set_text(std::to_string(shown.card) + "/" + std::to_string(need));
}

void CardSmith::SetRate(const std::string& text) {
    if (txtRate) txtRate->set_text(text);
}

// Grows the card from zero to 1.2 while it fades in, then settles it at 1. The effect is switched
// on at the peak, between the two scalings, and only for qualities 3 and 4, which use entries 0
// and 1.
void CardSmith::Show() {
    engine::Transform* t = transform();
    const engine::Ref<CardSmith> self(this);
    engine::Sequence show = engine::DOTween::Sequence().Append(engine::DOScale(t, kOvershoot, kGrowSeconds));
    if (canvasGroup) show.Join(engine::DOFade(canvasGroup.get(), 1.f, kGrowSeconds));
    show.AppendCallback([self] {
            if (!self || self->quality < 3) return;
            if (const auto& effect = self->effects[static_cast<std::size_t>(self->quality - 3)]) effect->SetActive(true);
        })
        .Append(engine::DOScale(t, 1.f, kSettleSeconds))
        .SetTarget(t);
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(cardSound);
    ShowNum();
}

void CardSmith::ShowNum() {
    // A card won before keeps its count hidden, as Init left it.
    if (!abled || !countNode) return;
    auto* rect = countNode->gameObject()->GetComponent<engine::RectTransform>();
    auto* group = countNode->gameObject()->GetComponent<engine::CanvasGroup>();
    if (!rect) return;
    engine::Sequence rise = engine::DOTween::Sequence().Append(engine::DOAnchorPosY(rect, kCountRiseY, kGrowSeconds));
    if (group) rise.Join(engine::DOFade(group, 1.f, kGrowSeconds));
    // The count overshoots like the card does: from -220 up to -180, then back to rest at -195.
    rise.Append(engine::DOAnchorPosY(rect, kCountRestY, kSettleSeconds)).SetTarget(countNode.get());
}

void CardSmith::DoExtra(int copy) {
    for (int i = 0; i < static_cast<int>(cardExtras.size()); ++i) {
        // Back 0 needs copy 2 and back 1 needs copy 3, so copy 1 shows neither. With num 5, copy 3
        // shows both and a count of 15.
        if (cardExtras[static_cast<std::size_t>(i)]) cardExtras[static_cast<std::size_t>(i)]->gameObject()->SetActive(copy >= i + 2);
    }
    if (txtCount) txtCount->set_text(std::to_string(copy * num));
}

void CardSmith::ShowMasks(bool shown) {
    for (const auto& mask : masks) {
        if (!mask) continue;
        mask->gameObject()->SetActive(shown);
        // The colour is set even when hiding, so a later FadeMasks starts from kMaskAlpha and not
        // from where an earlier fade ended.
        mask->color = engine::Color(0, 0, 0, kMaskAlpha);
    }
}

void CardSmith::FadeMasks(float alpha, float duration) {
    for (const auto& mask : masks) {
        if (!mask) continue;
        // An inactive mask has to be switched on for its fade to be seen; one faded to zero is
        // switched off again at the end.
        mask->gameObject()->SetActive(true);
        engine::DOFade(mask.get(), alpha, duration).SetTarget(mask.get()).OnComplete([mask = engine::Ref<engine::Image>(mask), alpha] {
            if (mask && alpha <= 0) mask->gameObject()->SetActive(false);
        });
    }
}

// `count` is granted as given, without applying a multiplier, so the caller passes the full
// amount. The cards are added before any animation, which lets ShowWeapon read the new total
// later. Counted from the call, the count fades at 1.2 s, the strip updates at 1.4 s and the marks
// appear at 1.9 s.
void CardSmith::DoReveive(int count) {
    abled = false;
    if (WeaponManager* collection = WeaponManager::Instance()) collection->AddCard(cfgId, count);
    std::vector<engine::Transform*> pulsed;
    for (const auto& extra : cardExtras) {
        // Backs that DoExtra left hidden are not pulsed.
        if (extra && extra->gameObject()->activeSelf()) pulsed.push_back(extra->transform());
    }
    if (weaponCard) pulsed.push_back(weaponCard.get());
    for (engine::Transform* t : pulsed) {
        engine::DOTween::Sequence()
            .Append(engine::DOScale(t, kOvershoot, kPulseSeconds))
            .Append(engine::DOScale(t, 1.f, kPulseSeconds))
            .SetTarget(t);
    }
    FlyIcons();
    const engine::Ref<CardSmith> self(this);
    engine::DOTween::Sequence()
        .AppendInterval(2 * kPulseSeconds + kCountFadeDelay)
        .AppendCallback([self] {
            if (!self || !self->countNode) return;
            if (auto* group = self->countNode->gameObject()->GetComponent<engine::CanvasGroup>())
                engine::DOFade(group, 0.f, kGrowSeconds).SetTarget(self->countNode.get());
        })
        .AppendInterval(kGrowSeconds)
        .AppendCallback([self] {
            if (self) self->ShowWeapon();
        })
        .AppendInterval(kMarksDelay)
        .AppendCallback([self] {
            if (self) self->ShowReceived();
        })
        .SetTarget(this);
}

// The won look: the masks fade in, the "got" mark pops, the "new" mark goes.
void CardSmith::ShowReceived() {
    for (const auto& mask : masks) {
        if (!mask) continue;
        mask->gameObject()->SetActive(true);
        // The mask may still hold kMaskAlpha from ShowMasks, so it is cleared first for the fade
        // to be visible.
        SetAlpha(mask.get(), 0);
        engine::DOFade(mask.get(), kMaskAlpha, kMaskSeconds).SetTarget(mask.get());
    }
    if (got) {
        got->SetActive(true);
        got->transform()->set_localScale(engine::Vector3::zero());
        engine::DOScale(got->transform(), 1.f, kGotPopSeconds).SetTarget(got->transform());
    }
    if (newMark) newMark->SetActive(false);
}

// Small card icons burst out of the count and fly into the weapon's strip, then go back to the pool.
void CardSmith::FlyIcons() {
    ObjectPoolManager* pool = ObjectPoolManager::Instance();
    // The cards are already granted by now, so leaving here loses only the effect.
    if (!pool || !iconPrefab || !countNode || !strip) return;
    const engine::Vector3 from = countNode->position();
    const engine::Vector3 into = strip->transform()->position();
    for (int i = 0; i < kFlyingIcons; ++i) {
        engine::GameObject* flying = pool->GetObj(*iconPrefab, transform());
        if (!flying) continue;
        // Icons come from the pool, so picture, size, position and scale are set anew for each
        // one.
        if (auto* picture = flying->GetComponent<engine::Image>()) picture->set_sprite(Entry(qualitySprites, quality - 1));
        if (auto* rect = flying->GetComponent<engine::RectTransform>()) rect->set_sizeDelta({kIconSize, kIconSize});
        engine::Transform* t = flying->transform();
        t->set_position(from);
        t->set_localScale(engine::Vector3::zero());
        // The burst offset is in local space, so localPosition is read only after the icon has
        // been placed at the count. Each axis varies by up to 160 either way.
        const engine::Vector3 out = t->localPosition() + engine::Vector3(engine::Random::Range(-kIconSpread, kIconSpread),
                                                                         engine::Random::Range(-kIconSpread, kIconSpread), 0);
        const engine::Ref<engine::GameObject> icon(flying);
        engine::DOTween::Sequence()
            .AppendInterval(kIconDelay)
            .Append(engine::DOLocalMove(t, out, kIconOutSeconds).SetEase(engine::Ease::OutQuad))
            .Join(engine::DOScale(t, 1.f, kIconOutSeconds).SetEase(engine::Ease::OutQuad))
            .AppendInterval(kIconWait)
            .Append(engine::DOMove(t, into, kIconInSeconds).SetEase(engine::Ease::InQuad))
            .Join(engine::DOScale(t, 0.f, kIconInSeconds).SetEase(engine::Ease::InQuad))
            .AppendCallback([icon] {
                // The icon may be gone by the end of its flight, so the reference is tested before
                // it is returned to the pool.
                if (!icon) return;
                if (ObjectPoolManager* p = ObjectPoolManager::Instance()) p->RecycleObj(icon.get());
            })
            .SetTarget(t);
    }
}
