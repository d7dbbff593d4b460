/*
 * Presents the outcome of a stage battle and passes the chosen reward to a shared record before
 * the loading screen opens. Init picks the won or the lost view. The won view computes the reward
 * once, and the two claim routes write it plain or multiplied, then both leave through BackHome.
 * The lost view leaves through Leave and writes no reward. One flag, closed when the screen is
 * enabled and opened when an intro ends, gates the claim, retry and home buttons.
 */
#include "UI/BattleEndLayer.h"

#include "Battle/GameManager.h"
#include "Data/CfgReward.h"
#include "Managers/AudioManager.h"
#include "Managers/FabManager.h"
#include "Managers/LayerManager.h"
#include "Tools/Number.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/i18n/Localization.h"
#include "engine/i18n/LocalizedText.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/WidgetTweens.h"
#include "engine/ui/RectTransform.h"

using engine::BigDecimal;
using engine::Vector3;

namespace {

constexpr float kChestsDelay = 0.3f;
constexpr float kMusicFade = 1.f;
constexpr float kLostButtonsDelay = 1.f;
constexpr float kContentDelay = 0.5f;
constexpr float kContentStep = 0.15f;
constexpr float kChestsOutDelay = 0.2f;

void Play(const engine::AudioClipPtr& clip) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(clip);
}

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (text) text->set_text(value);
}

void ShowPair(const std::array<engine::Ref<engine::GameObject>, 2>& nodes, bool shown) {
    for (const auto& node : nodes)
        if (node) node->SetActive(shown);
}

}  // namespace

void BattleEndLayer::Awake() {
    LayerBase::Awake();
    // The tip's resting height is kept here, before an intro moves it, and ShowWon slides the tip
    // back to it.
    if (tip) btnY = tip->anchoredPosition().y;
    engine::Ref<BattleEndLayer> self(this);
    // Binds handlers that take no argument; the claim buttons need one and so get their own
    // listeners below.
    const auto bind = [self](const engine::Ref<engine::Button>& button, void (BattleEndLayer::*action)()) {
        if (button) button->onClick.AddListener([self, action] {
            if (self) (self.get()->*action)();
        });
    };
    if (btnClaim) btnClaim->onClick.AddListener([self] {
        if (self) self->DoReward(0);
    });
    if (btnDouble && btnDouble->GetComponent<engine::Button>()) {
        btnDouble->GetComponent<engine::Button>()->onClick.AddListener([self] {
            if (self) self->DoReward(1);
        });
        // The press only starts the doubled claim. The reward is written when the button calls
        // back with its factor k.
        btnDouble->onClaim = [self](int k) {
            if (self) self->AdRewardCallfunc(k);
        };
    }
    if (btnBack) bind(btnBack->GetComponent<engine::Button>(), &BattleEndLayer::GoHome);
    if (btnRetry) bind(btnRetry->GetComponent<engine::Button>(), &BattleEndLayer::Retry);
    bind(btnNoAd, &BattleEndLayer::OpenNoAd);
}

void BattleEndLayer::OnEnable() {
    LayerBase::OnEnable();
    // Both stay hidden during a win; the lost view brings them in after its delay.
    if (btnBack) btnBack->gameObject()->SetActive(false);
    if (btnRetry) btnRetry->gameObject()->SetActive(false);
    clickable = false;
    // The battle may have ended at another speed, and tweens on game time need a running clock.
    if (GameManager* game = GameManager::Instance()) game->SetTimeScale(1);
    if (AudioManager* audio = AudioManager::Instance()) audio->FadeOut(kMusicFade);
}

// Without a game manager the stage counts as 1, so rewards and the next stage still have a number
// to work from.
int BattleEndLayer::Map() const {
    const GameManager* game = GameManager::Instance();
    return game ? game->map : 1;
}

void BattleEndLayer::Init(int idx) {
    index = idx;
    const bool won = idx == kWon;
    // Stored at once and not on a button press, so the result is known whichever way the player
    // leaves. Any idx other than kWon counts as lost.
    if (FabManager* record = FabManager::Instance()) record->result = won;
    if (nodes[kWonView]) nodes[kWonView]->SetActive(won);
    if (nodes[kLostView]) nodes[kLostView]->SetActive(!won);
    if (title) {
        if (auto* term = title->GetComponent<engine::LocalizedText>()) term->set_term(won ? "Victory" : "Defeat");
    }
    Play(won ? winClip : loseClip);
    if (won) ShowWon();
    else ShowLost();
}

void BattleEndLayer::ShowWon() {
    if (title) ScreenMotion::GrowIn(this, title->transform(), 0, false);
    if (txtWave) {
        std::string text = engine::Localization::Instance().Get("STAGE");
        // Only the first "{0}" is replaced, 3 being its length; a translation without it is shown
        // as it stands.
        if (const auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, std::to_string(Map()));
        txtWave->set_text(std::move(text));
    }
    // The chests start from nothing, and the tip stays hidden until they have grown.
    for (const auto& box : boxs)
        if (box) box->set_localScale(Vector3::zero());
    if (tip) tip->gameObject()->SetActive(false);
    engine::Ref<BattleEndLayer> self(this);
    engine::Sequence chests = engine::DOTween::Sequence().AppendInterval(kChestsDelay);
    // Joined and not appended, so the chests grow together.
    for (const auto& box : boxs)
        if (box) chests.Join(ScreenMotion::GrowIn(this, box.get(), 0, false));
    // The claim buttons begin to respond here, after the chests, so a press cannot cut the intro
    // short.
    chests.AppendCallback([self] {
        if (!self) return;
        self->clickable = true;
        ScreenMotion::RiseIn(self.get(), self->tip.get(), kRowDrop, self->btnY, false);
    }).SetTarget(this);
    InitReward();
    RefreshBtn();
    RefreshVip();
}

void BattleEndLayer::ShowLost() {
    ScreenMotion::DropIn(this, title.get(), kTitleRise);
    engine::Ref<BattleEndLayer> self(this);
    // The resting heights are read now, because the delayed slides end at them.
    const float backRest = btnBack ? btnBack->anchoredPosition().y : 0;
    const float retryRest = btnRetry ? btnRetry->anchoredPosition().y : 0;
    // Retry and home respond from the moment they start to rise, 1 s after the view opens.
    engine::DOTween::DelayedCall(kLostButtonsDelay, [self, backRest, retryRest] {
        if (!self) return;
        ScreenMotion::RiseIn(self.get(), self->btnBack.get(), kButtonsDrop, backRest, true);
        ScreenMotion::RiseIn(self.get(), self->btnRetry.get(), kButtonsDrop, retryRest, true);
        self->clickable = true;
    }, true).SetTarget(this);
    // The tips appear one after another at 0.5, 0.65, 0.8 and 0.95 s. An empty slot is skipped but
    // keeps its place in the timing.
    for (std::size_t i = 0; i < loseContents.size(); ++i) {
        if (!loseContents[i]) continue;
        loseContents[i]->set_localScale(Vector3::zero());
        engine::DOScale(loseContents[i].get(), 1.f, ScreenMotion::kGrowSeconds)
            .SetDelay(kContentDelay + kContentStep * static_cast<float>(i))
            .SetUpdate(true)
            .SetTarget(this);
    }
}

// For "2;4" a roll of 0.3 gives 2, and a roll of 0.5 or more gives 4. Text without a separator
// ignores the roll. The chosen part must start with a number, since std::stoi throws otherwise;
// InitReward filters out empty text beforehand.
int BattleEndLayer::PickEquipNum(const std::string& text, float roll) {
    const auto split = text.find(';');
    if (split == std::string::npos) return std::stoi(text);
    return std::stoi(roll < 0.5f ? text.substr(0, split) : text.substr(split + 1));
}

// Sets the amounts that both claim routes later read, so it has to run before a claim. Calling it
// again draws a new bag count. A stage without a reward row gives no honor, exp or bags.
void BattleEndLayer::InitReward() {
    const int map = Map();
    const RewardData* row = CfgReward::Instance().GetData(map);
    honor = row ? row->honor : 0;
    exp = row && map > kNoExpUpToMap ? row->exp : 0;
    const FabManager* record = FabManager::Instance();
    const GameManager* game = GameManager::Instance();
    // A base of 100 with 8 pickups gives 100 x 8 x 0.25 = 200. Both the record and the game
    // manager are needed.
    pence = record && game ? record->pence * BigDecimal(game->penceNum) * BigDecimal(kPencePerPickup) : BigDecimal();
    // Drawn once and stored, so the number on the screen is the number that is granted.
    equipNum = row && !row->equipNum.empty() ? PickEquipNum(row->equipNum, engine::Random::value()) : 0;

    const BigDecimal two(2);
    SetText(txtCrowns[0], Number::Numdispose(BigDecimal(honor)));
    SetText(txtCrowns[1], Number::Numdispose(BigDecimal(honor) * two));
    SetText(txtExps[0], Number::Numdispose(BigDecimal(exp)));
    SetText(txtExps[1], Number::Numdispose(BigDecimal(exp) * two));
    SetText(txtPence[0], Number::Numdispose(pence));
    SetText(txtPence[1], Number::Numdispose(pence * two));
    // Cloth and engine bags share one count; the stage decides which of the two are shown and
    // granted.
    for (const auto* texts : {&txtCloths, &txtEngines}) {
        SetText((*texts)[0], std::to_string(equipNum));
        SetText((*texts)[1], std::to_string(equipNum * 2));
    }
    // These switches affect the display only. Honor is hidden on the early stages but is still
    // written to the record by a claim.
    ShowPair(honorNodes, map >= kClothBagMap);
    ShowPair(clothNodes, map >= kClothBagMap);
    ShowPair(clipNodes, map >= kEngineBagMap);
    ShowPair(expNodes, exp > 0);
}

void BattleEndLayer::RefreshBtn() {
    if (btnDouble) btnDouble->Refresh();
}

void BattleEndLayer::RefreshVip() {
    const GameManager* game = GameManager::Instance();
    // A missing game manager counts as not having the perk, which leaves the offer button usable.
    const bool perk = game && game->isNoAd;
    if (vipNode) vipNode->SetActive(perk);
    if (noVipNode) noVipNode->SetActive(!perk);
    if (btnNoAd) btnNoAd->set_interactable(!perk);
}

// Closes the gate and opens it again after kPressPause, so a doubled claim that does not complete
// leaves the player able to press again.
bool BattleEndLayer::TakePress() {
    if (!clickable) return false;
    clickable = false;
    engine::Ref<BattleEndLayer> self(this);
    engine::DOTween::DelayedCall(kPressPause, [self] {
        if (self) self->clickable = true;
    }, true).SetTarget(this);
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayClick();
    return true;
}

void BattleEndLayer::DoReward(int idx) {
    if (!TakePress()) return;
    // Nothing is recorded on this route yet; AdRewardCallfunc fills the record and leaves the
    // screen when the claim completes.
    if (idx != 0) {
        if (btnDouble) btnDouble->Claim();
        return;
    }
    const int map = Map();
    if (FabManager* record = FabManager::Instance()) {
        record->honor = honor;
        record->exp = exp;
        record->pence = pence;
        // The last two entries are the cloth and the engine bags. With a count of 3, stage 10
        // writes {1, 0, 3, 0} and stage 16 writes {1, 0, 3, 3}.
        record->boxList = {1, 0, map >= kClothBagMap ? equipNum : 0, map >= kEngineBagMap ? equipNum : 0};
    }
    BackHome();
}

void BattleEndLayer::AdRewardCallfunc(int k) {
    const int map = Map();
    // k = 1 doubles the reward and k = 2 makes it fourfold: 3 bags on stage 10 give {0, 1, 6, 0}
    // or {0, 2, 12, 0}.
    const int times = 2 * k;
    if (FabManager* record = FabManager::Instance()) {
        record->honor = honor * times;
        record->exp = exp * times;
        record->pence = pence * BigDecimal(times);
        record->boxList = {0, k, map >= kClothBagMap ? times * equipNum : 0, map >= kEngineBagMap ? times * equipNum : 0};
        record->isAd = true;
    }
    BackHome();
}

void BattleEndLayer::BackHome() {
    clickable = false;
    // Only the claims come through here, so the next stage is set after a win and a lost battle
    // leaves the record's stage alone.
    if (FabManager* record = FabManager::Instance()) record->battleMap = Map() + 1;
    for (const auto& box : boxs)
        if (box) engine::DOScale(box.get(), 0.f, ScreenMotion::kGrowSeconds).SetTarget(this);
    engine::Ref<BattleEndLayer> self(this);
    // The short wait lets the chests start shrinking before the loading screen opens.
    engine::DOTween::DelayedCall(kChestsOutDelay, [self] {
        if (!self) return;
        if (LayerManager* router = LayerManager::Instance()) router->OpenLoadingLayer(false);
    }).SetTarget(this);
}

// Closes the gate without a timer to open it again, unlike TakePress, because the screen is about
// to be replaced. The flag tells the loading screen whether to retry or go home.
void BattleEndLayer::Leave(bool isRetry) {
    if (!clickable) return;
    clickable = false;
    if (GameManager* game = GameManager::Instance()) game->SetTimeScale(1);
    if (LayerManager* router = LayerManager::Instance()) router->OpenLoadingLayer(isRetry);
    Play(backSound);
}

void BattleEndLayer::Retry() { Leave(true); }

void BattleEndLayer::GoHome() { Leave(false); }

void BattleEndLayer::OpenNoAd() {
    const GameManager* game = GameManager::Instance();
    // With the perk there is nothing to offer, so the press only makes its sound. The gate is not
    // consulted here.
    if (!(game && game->isNoAd)) {
        if (LayerManager* router = LayerManager::Instance()) router->OpenNoAdLayer();
    }
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayClick();
}
