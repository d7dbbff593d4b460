/*
 * Plays a forge round as a chain of timed steps that share the saved SmithMeta record. OnOpen
 * brings the record up to date, animates the screen in and leads to ShowBtns, which opens it for
 * taps. DoForge takes the payment and chooses the target, DoRoll steps the light until it rests
 * there, DoReceive records the win, and DoContinue either offers the next forge or, with the last
 * card won, calls DoGiveup for a new round. The clickable flag stays false while such a chain
 * runs, so no tap can start a second one over it.
 */
#include "UI/SmithLayer.h"

#include <algorithm>

#include "Managers/AudioManager.h"
#include "Managers/HomeManager.h"
#include "Managers/LayerHomeManager.h"
#include "Managers/SaveManager.h"
#include "Managers/WeaponManager.h"
#include "Tools/Utils.h"
#include "UI/CardSmith.h"
#include "UI/NewWeaponLayer.h"
#include "UI/UIHomeManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/WidgetTweens.h"
#include "engine/ui/Canvas.h"

namespace {

constexpr int kGearResSet = 1;
constexpr int kTicketShortage = 1;
constexpr int kThirdRound = 2;          // shown as 3/20
constexpr int kThirdRoundOwnedMost = 2; // owning at most this many, its forge lands on the third card
constexpr float kTimerPulse = 1.2f;
constexpr float kTimerPulseSeconds = 0.15f;
constexpr float kCloseSlideSeconds = 0.3f;
constexpr float kCardOutSeconds = 0.5f;
// Card i waits 0.4 - 0.2 * i seconds before it slides out: card 2 leaves at 0, card 1 at 0.2 and
// card 0 at 0.4. A fourth card would get a negative delay.
constexpr float kCardOutDelay = 0.4f;
constexpr float kCardOutStagger = 0.2f;
constexpr float kBarSeconds = 0.3f;
// Follows the 0.3 s of the bar, so the new cards are drawn at 0.9 s, when card 0 ends its slide
// (0.4 + 0.5). A shorter wait would put the cards back while one is still sliding.
constexpr float kRedrawDelay = 0.6f;
constexpr float kMaskOutSeconds = 0.3f;
constexpr float kLightOutSeconds = 0.2f;

void SetY(engine::Transform* t, float y) {
    engine::Vector3 p = t->localPosition();
    p.y = y;
    t->set_localPosition(p);
}

void SetX(engine::Transform* t, float x) {
    engine::Vector3 p = t->localPosition();
    p.x = x;
    t->set_localPosition(p);
}

void Show(const engine::Component* part, bool shown) {
    if (part) part->gameObject()->SetActive(shown);
}

void PlaySound(const engine::AudioClipPtr& clip) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(clip);
}

void PlayClick() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayClick();
}

}  // namespace

void SmithLayer::Awake() {
    LayerBase::Awake();
    // The resting places are read once, before anything has moved. OnOpen and HideBtns leave both
    // parts displaced, so a later reading would take the shifted place for home.
    if (btnClose) btnX = btnClose->transform()->localPosition().x;
    if (btnGroup) btnY = btnGroup->localPosition().y;
    // The listeners hold a Ref and test it on each call, so one that fires after the layer is gone
    // does nothing.
    const engine::Ref<SmithLayer> self(this);
    const auto tap = [self](void (SmithLayer::*action)()) {
        return [self, action] {
            if (self) (self.get()->*action)();
        };
    };
    if (btnForge) btnForge->onClick.AddListener(tap(&SmithLayer::DoForge));
    if (btnContinue) btnContinue->onClick.AddListener(tap(&SmithLayer::DoForge));
    if (btnRefresh) btnRefresh->onClick.AddListener(tap(&SmithLayer::DoRefresh));
    if (btnGiveup) btnGiveup->onClick.AddListener([self] {
        if (self) self->DoGiveup(false);
    });
    for (const auto& toggle : toggles) {
        if (toggle) toggle->onValueChanged.AddListener([self](bool check) {
            if (self) self->OnValueChanged(check);
        });
    }
}

// A screen built without the game's save manager keeps a record of its own.
SmithMeta& SmithLayer::Meta() const {
    // Static, so changes made to the spare record last from one call to the next.
    static SmithMeta unsaved;
    SaveManager* save = SaveManager::Instance();
    SmithMeta& meta = save ? save->smithMeta : unsaved;
    // Done on each access, before the record reaches callers that index cardId, counts and
    // received without a check.
    meta.MakeRoundWhole();
    return meta;
}

int SmithLayer::OwnedWeapons() {
    const WeaponManager* collection = WeaponManager::Instance();
    // Without a collection the count is 0, which the rest of the screen treats as a player who
    // owns nothing.
    return collection ? static_cast<int>(collection->weapons.size()) : 0;
}

void SmithLayer::OnOpen() {
    SetClickable(false);
    const engine::Ref<SmithLayer> self(this);
    // Drops what an earlier opening still has scheduled: the intro, the card delays and the redraw
    // in DoGiveup all carry this layer as their target.
    engine::DOKill(this);
    // The anvil rises and the round bar drops into place, the buttons wait below.
    const float anvilY = anvil ? anvil->localPosition().y : 0;
    // Both resting heights are taken before the parts are displaced below, since the tweens need
    // them as their end.
    const float barY = progressNode ? progressNode->localPosition().y : 0;
    engine::Sequence intro = engine::DOTween::Sequence();
    if (anvil && anvilGroup) {
        SetY(anvil.get(), anvilY + kAnvilFrom);
        anvilGroup->alpha = 0;
        intro.Insert(0, engine::DOLocalMoveY(anvil.get(), anvilY + kOvershoot, kInSeconds))
            .Insert(0, engine::DOFade(anvilGroup.get(), 1.f, kInSeconds))
            .Insert(kInSeconds, engine::DOLocalMoveY(anvil.get(), anvilY, kSettleSeconds));
    }
    if (progressNode && progressGroup) {
        SetY(progressNode.get(), barY + kBarFrom);
        progressGroup->alpha = 0;
        intro.Insert(0, engine::DOLocalMoveY(progressNode.get(), barY - kOvershoot, kInSeconds))
            .Insert(0, engine::DOFade(progressGroup.get(), 1.f, kInSeconds))
            .Insert(kInSeconds, engine::DOLocalMoveY(progressNode.get(), barY, kSettleSeconds));
    }
    const float settled = kInSeconds + kSettleSeconds;
    // 0.3 + 0.15 * 2 + 0.5 = 1.1 s, half a second after the third card's turn. The check for a
    // round already won follows at 1.75 s: DoGiveup does nothing until ShowBtns has ended its 0.3
    // s slide, at 1.4 s, and made the screen clickable.
    const float buttons = settled + kCardGap * (SmithMeta::kCards - 1) + kButtonsDelay;
    intro.InsertCallback(settled, [self] {
            if (self) self->ShowCards(0);
        })
        .InsertCallback(buttons, [self] {
            if (self) self->ShowBtns();
        })
        .InsertCallback(buttons + kAllWonDelay, [self] {
            if (self && self->Meta().WonCount() == SmithMeta::kCards) self->DoGiveup(false);
        })
        .SetTarget(this);
    if (btnGroup) {
        if (btnCanvas) btnCanvas->alpha = 0;
        SetY(btnGroup.get(), btnY - kButtonsLow);
    }
    if (btnClose) SetX(btnClose->transform(), btnX - kCloseAside);
    Show(light.get(), false);
    if (forgeEffect) forgeEffect->SetActive(false);
    Show(timer.get(), false);

    // Has to come before InitCards and InitProgress, as it may move the round on and draw new
    // cards if the period ran out while the screen was closed.
    UpdateTime(true);
    InvokeRepeating("UpdateTm", &SmithLayer::UpdateTm, 1.f, 1.f);
    InitCards();
    InitProgress();
    if (UIHomeManager* hud = UIHomeManager::Instance()) {
        if (const HomeManager* home = HomeManager::Instance()) hud->UpdateSmith(home->weaponTicket);
    }
    const bool several = OwnedWeapons() > 1;
    if (toggleNode) toggleNode->SetActive(several);
    if (!several) Show(btnRefresh.get(), false);
    PlaySound(openSound);
}

// Runs with isInit once per opening and then each second through UpdateTm. An expired period is
// settled silently in the first case and by the animated DoGiveup in the second.
void SmithLayer::UpdateTime(bool isInit) {
    SmithMeta& meta = Meta();
    const engine::DateTime now = engine::Clock::Current().Now();
    // MinValue marks a record whose period has never started; it starts now.
    if (meta.refreshTime == engine::DateTime::MinValue()) meta.refreshTime = now;
    double remaining = (ForgeRules::PeriodEnd(meta.refreshTime) - now).TotalSeconds();
    if (remaining <= 0) {
        indexOfRound = meta.WonCount();
        if (isInit) {
            // However many periods have passed, the round moves on by one at most, and only if a
            // card of it was won. Otherwise the same round gets new cards.
            if (indexOfRound > 0) {
                meta.MoveOnRound();
                meta.ClearReceived();
            }
            RefreshCardData();
            // Advances by whole periods instead of jumping to now, so time already spent in the
            // running period still counts.
            const int periods = ForgeRules::PeriodsDue(meta.refreshTime, now);
            meta.refreshTime = meta.refreshTime + engine::TimeSpan::FromSeconds(periods * ForgeRules::kPeriodSeconds);
            remaining = (ForgeRules::PeriodEnd(meta.refreshTime) - now).TotalSeconds();
        } else {
            // During a forge or an animation DoGiveup returns at once and the period stays
            // expired, so the next second tries again. Once it goes through, it restarts the
            // period from now.
            DoGiveup(true);
        }
    }
    if (txtTime) txtTime->set_text(Utils::GetTimeStr(static_cast<float>(remaining), 3, 0));
}

void SmithLayer::InitProgress() {
    // The round counts from 0: round 2 fills 3 / 20 = 0.15 of the bar and reads 3/20.
    const int round = Meta().round;
    if (progress) progress->set_fillAmount(static_cast<float>(round + 1) / SmithMeta::kRounds);
    if (txtRound) txtRound->set_text(std::to_string(round + 1) + "/" + std::to_string(SmithMeta::kRounds));
}

// Draws for the round the record stands at, so a caller that moves the round on must do so first.
// The marks in received are not touched here; ClearReceived is a separate step.
void SmithLayer::RefreshCardData() {
    SmithMeta& meta = Meta();
    const ForgeRules::Round row = ForgeRules::ReadRound(meta.round);
    // 0 stands for a card not drawn yet, which is what InitCards tests for.
    std::fill(meta.cardId->begin(), meta.cardId->end(), 0);
    const HomeManager* home = HomeManager::Instance();
    const int starLevel = home ? home->level : 1;
    // A player with a single weapon is offered others.
    std::vector<int> excluded;
    if (const WeaponManager* collection = WeaponManager::Instance(); collection && collection->weapons.size() == 1)
        excluded.push_back(collection->weapons.front().cfgId);
    for (std::size_t i = 0; i < SmithMeta::kCards; ++i) {
        // Each weapon drawn joins the exclusions, so the later cards of the round are drawn
        // without it.
        const int id = ForgeRules::DrawWeapon(row.quality[i], starLevel, excluded);
        (*meta.cardId)[i] = id;
        excluded.push_back(id);
        // The + 1 makes the largest count possible, as Range leaves out its upper bound for
        // integers: least 2 and most 4 give 2, 3 or 4.
        const ForgeRules::QualityCards cardsOf = ForgeRules::CardsOf(row.quality[i]);
        (*meta.counts)[i] = engine::Random::Range(cardsOf.least, cardsOf.most + 1);
    }
}

void SmithLayer::InitCards() {
    SmithMeta& meta = Meta();
    // Testing the first card is enough, because RefreshCardData fills all of them together.
    if ((*meta.cardId)[0] == 0) RefreshCardData();
    const ForgeRules::Round row = ForgeRules::ReadRound(meta.round);
    for (std::size_t i = 0; i < SmithMeta::kCards; ++i) {
        CardSmith* card = cards[i].get();
        if (!card) continue;
        // A card not yet won has 0 here, so the larger value below is the chosen multiplier.
        const int received = (*meta.received)[i];
        card->Init((*meta.cardId)[i], (*meta.counts)[i], received);
        card->DoExtra(std::max(received, multi));
        card->SetRate(ForgeRules::RateText(row.rate[i]));
    }
}

// With delay 0 the cards appear at 0, 0.15 and 0.3 s. The calls carry this layer as target, so the
// DOKill in OnOpen can drop them.
void SmithLayer::ShowCards(float delay) {
    const engine::Ref<SmithLayer> self(this);
    for (int i = 0; i < SmithMeta::kCards; ++i) {
        engine::DOTween::DelayedCall(delay + kCardGap * static_cast<float>(i), [self, i] {
            if (self && self->cards[static_cast<std::size_t>(i)]) self->cards[static_cast<std::size_t>(i)]->Show();
        }).SetTarget(this);
    }
}

// The number of wins picks the layout. None shows the forge button, plus the skip for a player
// with at least two weapons; one or more shows continue and give up, so the paid skip and the free
// way out are not offered together. The price depends on both wins and multi, which is why a
// changed toggle comes through here too.
void SmithLayer::InitBtns() {
    indexOfRound = Meta().WonCount();
    const bool fresh = indexOfRound == 0;
    const ForgeRules::Price price = ForgeRules::ForgePrice(indexOfRound, multi);
    Show(btnForge.get(), fresh);
    Show(btnContinue.get(), !fresh);
    Show(btnGiveup.get(), !fresh);
    if (txtForgePrice && fresh) txtForgePrice->set_text(std::to_string(price.amount));
    if (txtContinuePrice && !fresh) txtContinuePrice->set_text(std::to_string(price.amount));
    const bool several = OwnedWeapons() > 1;
    Show(btnRefresh.get(), fresh && several);
    if (toggleNode) toggleNode->SetActive(several);
}

void SmithLayer::OnValueChanged(bool check) {
    // A toggle also reports being switched off; that call is dropped, leaving the one from the
    // toggle switched on.
    if (!clickable || !check) return;
    for (int i = 0; i < ForgeRules::kMaxMulti; ++i) {
        const engine::Toggle* toggle = toggles[static_cast<std::size_t>(i)].get();
        // The position gives the multiplier: the second toggle sets multi to 2. If none is on, the
        // old value stays.
        if (toggle && toggle->isOn()) {
            multi = i + 1;
            break;
        }
    }
    for (const auto& card : cards) {
        if (card && card->abled) card->DoExtra(multi);
    }
    InitBtns();
    PlayClick();
}

// Pays, settles which card wins and starts the roll. The light only leads up to a result already
// fixed in targetIndex, and the win is not recorded until DoReceive.
void SmithLayer::DoForge() {
    if (!clickable) return;
    HomeManager* home = HomeManager::Instance();
    LayerHomeManager* router = LayerHomeManager::Instance();
    if (!home) return;
    SmithMeta& meta = Meta();
    // Takes the same two inputs as the label in InitBtns, so the price charged is the price shown.
    // Both places must change together.
    const ForgeRules::Price price = ForgeRules::ForgePrice(meta.WonCount(), multi);
    if (price.diamonds) {
        // A short balance opens the matching frame and leaves before anything is taken or hidden.
        if (home->diamond < price.amount) {
            if (router) router->OpenDiamondFrame();
            return;
        }
        home->UpdateDiamond(-price.amount, 0);
    } else {
        if (home->weaponTicket < price.amount) {
            if (router) router->OpenResourseFrame(kTicketShortage);
            return;
        }
        home->UpdateTicket(-price.amount, 0);
    }
    // Clears clickable right after the payment, so a second tap cannot pay again during the roll.
    HideBtns();
    const ForgeRules::Round row = ForgeRules::ReadRound(meta.round);
    targetIndex = ForgeRules::PickTarget(row.rate, meta, engine::Random::value());
    // Replaces the weighted pick for a player with few weapons. If the last card is already won
    // the pick stands, because the roll passes only over cards in play.
    if (meta.round == kThirdRound && OwnedWeapons() <= kThirdRoundOwnedMost && !meta.IsWon(SmithMeta::kCards - 1))
        targetIndex = SmithMeta::kCards - 1;
    const engine::Ref<SmithLayer> self(this);
    // With one card won two remain and the light rolls; with two won there is nothing left to
    // choose, so it goes straight to the target.
    if (SmithMeta::kCards - meta.WonCount() >= 2) {
        rollIndex = 0;
        rollCount = 0;
        for (const auto& card : cards) {
            if (card) card->ShowMasks(true);
        }
        Invoke("DoRoll", &SmithLayer::DoRoll, kRollDelay);
    } else {
        // DoReceive works on rollIndex, not targetIndex, so it has to be set even when nothing
        // rolls.
        rollIndex = targetIndex;
        LightOver(targetIndex);
        Invoke("DoReceive", &SmithLayer::DoReceive, kRollDelay);
    }
    HideFinger();
    PlayClick();
}

void SmithLayer::LightOver(int card) {
    const CardSmith* over = cards[static_cast<std::size_t>(card)].get();
    if (!light || !over) return;
    const engine::Color colour = ForgeRules::CardsOf(over->quality).light;
    light->gameObject()->SetActive(true);
    // Replaces the alpha as well, which brings back a light that HideLight has faded to 0.
    light->color = colour;
    if (lightInner) lightInner->color = colour;
    SetX(light->transform(), over->transform()->localPosition().x);
}

// One step of the roll: masks the card it leaves, unmasks the next one in play, then either ends
// in DoReceive or schedules itself again. RollStops gets the step count as well as the target, so
// reaching the target need not end the roll.
void SmithLayer::DoRoll() {
    SmithMeta& meta = Meta();
    if (CardSmith* under = cards[static_cast<std::size_t>(rollIndex)].get()) under->ShowMasks(true);
    rollIndex = ForgeRules::NextInPlay(rollIndex, meta);
    ++rollCount;
    if (CardSmith* next = cards[static_cast<std::size_t>(rollIndex)].get()) next->ShowMasks(false);
    LightOver(rollIndex);
    PlaySound(lightSound);
    if (ForgeRules::RollStops(rollCount, rollIndex, targetIndex)) {
        DoReceive();
        return;
    }
    Invoke("DoRoll", &SmithLayer::DoRoll, ForgeRules::RollWait(rollCount));
}

void SmithLayer::DoReceive() {
    SmithMeta& meta = Meta();
    CardSmith* card = cards[static_cast<std::size_t>(rollIndex)].get();
    if (forgeEffect && card) {
        forgeEffect->SetActive(true);
        SetX(forgeEffect->transform(), card->transform()->localPosition().x);
    }
    const int counts = (*meta.counts)[static_cast<std::size_t>(rollIndex)];
    const int won = (*meta.cardId)[static_cast<std::size_t>(rollIndex)];
    WeaponManager* collection = WeaponManager::Instance();
    // Asked before DoReveive runs, so the answer describes the collection as it was before this
    // win. Without a collection it is false and the forge goes on with no reveal to wait for.
    const bool isNew = collection && !collection->GetWeaponMeta(won);
    // A card of 5 with multi 2 hands over 10. What received stores next is the multiplier, 2, not
    // that total.
    if (card) card->DoReveive(multi * counts);
    PlaySound(winSound);
    (*meta.received)[static_cast<std::size_t>(rollIndex)] = multi;
    if (!isNew) {
        Invoke("DoContinue", &SmithLayer::DoContinue, kRevealDelay);
        return;
    }
    // A weapon won for the first time is revealed; the forge goes on once the reveal is closed.
    const engine::Ref<SmithLayer> self(this);
    engine::DOTween::DelayedCall(kRevealDelay, [self, won] {
        if (self) NewWeaponLayer::Open(won, [self] {
            if (self) self->DoContinue();
        });
    }).SetTarget(this);
}

void SmithLayer::HideLight() {
    if (!light) return;
    const engine::Ref<engine::Image> shown(light);
    engine::DOFade(light.get(), 0.f, kLightOutSeconds).SetTarget(light.get()).OnComplete([shown] {
        if (shown) shown->gameObject()->SetActive(false);
    });
}

void SmithLayer::DoContinue() {
    if (forgeEffect) forgeEffect->SetActive(false);
    if (Meta().WonCount() < SmithMeta::kCards) {
        for (const auto& card : cards) {
            if (card && card->abled) card->FadeMasks(0.f, kMaskOutSeconds);
        }
        HideLight();
        ShowBtns();
        return;
    }
    // DoGiveup ignores calls while clickable is false, as it has been since DoForge. The flag is
    // raised for this one call, and HideBtns lowers it again inside.
    SetClickable(true);
    DoGiveup(false);
    HideLight();
}

void SmithLayer::ShowBtns() {
    // Comes first because the finger below is placed according to which buttons this leaves
    // active.
    InitBtns();
    if (timer) {
        timer->gameObject()->SetActive(true);
        engine::DOTween::Sequence()
            .Append(engine::DOScale(timer.get(), kTimerPulse, kTimerPulseSeconds))
            .Append(engine::DOScale(timer.get(), 1.f, kTimerPulseSeconds))
            .SetTarget(timer.get());
    }
    if (btnGroup) {
        // HideBtns gives its slide and its fade this same target, so one kill stops both and
        // neither pulls against the rise.
        engine::DOKill(btnGroup.get());
        engine::Sequence rise = engine::DOTween::Sequence().Append(engine::DOLocalMoveY(btnGroup.get(), btnY + kOvershoot, kInSeconds));
        if (btnCanvas) rise.Join(engine::DOFade(btnCanvas.get(), 1.f, kInSeconds));
        rise.Append(engine::DOLocalMoveY(btnGroup.get(), btnY, kSettleSeconds)).SetTarget(btnGroup.get());
    }
    const int owned = OwnedWeapons();
    // A player without weapons is led to the forge button, and after a win one with at most one
    // weapon is led to give up. With one weapon and no win yet, no finger is placed.
    if (btnForge && btnForge->gameObject()->activeSelf() && owned == 0) {
        PointFinger(btnForge->transform());
    } else if (btnGiveup && btnGiveup->gameObject()->activeSelf() && owned <= 1) {
        PointFinger(btnGiveup->transform());
    }
    const engine::Ref<SmithLayer> self(this);
    // Taps open once the close button is home; without that button there is no slide to wait for.
    if (!btnClose) {
        SetClickable(true);
        return;
    }
    engine::DOKill(btnClose->transform());
    engine::DOLocalMoveX(btnClose->transform(), btnX, kCloseSlideSeconds).SetTarget(btnClose->transform()).OnComplete([self] {
        if (self) self->SetClickable(true);
    });
}

// The buttons and toggles take taps only while the forge does.
void SmithLayer::SetClickable(bool value) {
    // CanClose returns this same flag, so it governs closing as well as the buttons.
    clickable = value;
    if (btnCanvas) btnCanvas->interactable = value;
}

// Taps stop at once, while the parts still need 0.2 to 0.3 s to leave.
void SmithLayer::HideBtns() {
    SetClickable(false);
    Show(timer.get(), false);
    if (btnGroup) {
        engine::DOKill(btnGroup.get());
        engine::DOLocalMoveY(btnGroup.get(), btnY - kButtonsLow, kInSeconds).SetTarget(btnGroup.get());
        if (btnCanvas) engine::DOFade(btnCanvas.get(), 0.f, kInSeconds).SetTarget(btnGroup.get());
    }
    if (btnClose) {
        engine::DOKill(btnClose->transform());
        engine::DOLocalMoveX(btnClose->transform(), btnX - kCloseAside, kCloseSlideSeconds).SetTarget(btnClose->transform());
    }
}

void SmithLayer::DoRefresh() {
    // Tested before the payment, because DoGiveup would return on the same condition and the
    // tickets would be gone for nothing.
    if (!clickable) return;
    HomeManager* home = HomeManager::Instance();
    if (!home) return;
    if (home->weaponTicket < ForgeRules::kSkipPrice) {
        if (LayerHomeManager* router = LayerHomeManager::Instance()) router->OpenResourseFrame(kTicketShortage);
        return;
    }
    home->UpdateTicket(-ForgeRules::kSkipPrice, 0);
    DoGiveup(false);
    PlayClick();
}

// Ends the current cards and brings in new ones. A call from the player moves the round on
// regardless of wins; an expired period (isAuto) does so only if a card was won, and otherwise
// redraws the same round.
void SmithLayer::DoGiveup(bool isAuto) {
    if (!clickable) return;
    HideBtns();
    SmithMeta& meta = Meta();
    if (!isAuto || meta.WonCount() > 0) {
        meta.MoveOnRound();
        if (txtRound) txtRound->set_text(std::to_string(meta.round + 1) + "/" + std::to_string(SmithMeta::kRounds));
        if (!isAuto) PlayClick();
    }
    for (int i = 0; i < SmithMeta::kCards; ++i) {
        if (CardSmith* card = cards[static_cast<std::size_t>(i)].get()) {
            engine::DOLocalMoveX(card->transform(), kCardOutX, kCardOutSeconds)
                .SetDelay(kCardOutDelay - kCardOutStagger * static_cast<float>(i))
                .SetTarget(card->transform());
        }
    }
    // Has to follow the WonCount test above, which needs the marks, and precede the redraw, where
    // InitCards would show the new cards as won.
    meta.ClearReceived();
    const engine::Ref<SmithLayer> self(this);
    engine::Sequence next = engine::DOTween::Sequence();
    if (progress) next.Append(engine::DOFillAmount(progress.get(), static_cast<float>(meta.round + 1) / SmithMeta::kRounds, kBarSeconds));
    next.AppendInterval(kRedrawDelay)
        .AppendCallback([self] {
            if (!self) return;
            // New ids first, then InitCards to put them on the cards, and only then the cards go
            // from x 900 back to their places to be shown.
            self->RefreshCardData();
            self->InitCards();
            for (int i = 0; i < SmithMeta::kCards; ++i) {
                if (CardSmith* card = self->cards[static_cast<std::size_t>(i)].get()) SetX(card->transform(), kCardXs[i]);
            }
            self->ShowCards(0);
        })
        .AppendInterval(kCardGap * (SmithMeta::kCards - 1) + kButtonsDelay)
        .AppendCallback([self] {
            if (self) self->ShowBtns();
        })
        .SetTarget(this);
    // Gives the new cards a full period. If the old time stayed, an expired period would give the
    // round up again as soon as taps open.
    meta.refreshTime = engine::Clock::Current().Now();
    HideFinger();
    PlaySound(cancelSound);
}

void SmithLayer::PointFinger(engine::Transform* at) const {
    UIHomeManager* hud = UIHomeManager::Instance();
    if (!hud || !hud->finger || !at) return;
    hud->finger->SetActive(true);
    // Set in world space, as the finger belongs to the HUD and not to the button's parent.
    hud->finger->transform()->set_position(at->position());
    if (auto* canvas = hud->finger->GetComponent<engine::Canvas>()) canvas->sortingOrder = kFingerSorting;
}

void SmithLayer::HideFinger() {
    const UIHomeManager* hud = UIHomeManager::Instance();
    if (hud && hud->finger && hud->finger->activeSelf()) hud->finger->SetActive(false);
}

void SmithLayer::OnClose() {
    SetClickable(false);
    // The parts are left invisible, so the next opening does not flash them before its intro.
    if (anvilGroup) anvilGroup->alpha = 0;
    if (progressGroup) progressGroup->alpha = 0;
    if (btnCanvas) btnCanvas->alpha = 0;
    for (const auto& card : cards) {
        if (card && card->canvasGroup) card->canvasGroup->alpha = 0;
    }
    // The repeating call started in OnOpen would otherwise go on ticking on a closed screen.
    CancelInvoke("UpdateTm");
    HideFinger();
    PlaySound(closeSound);
}

// The top bar goes back to the gear screen's set when the forge was opened over it.
void SmithLayer::AfterClose() {
    const LayerHomeManager* router = LayerHomeManager::Instance();
    UIHomeManager* hud = UIHomeManager::Instance();
    if (router && hud && router->equipLayer && router->equipLayer->gameObject()->activeSelf()) hud->RefreshRes(kGearResSet);
    LayerBase::AfterClose();
}
