/*
 * Sells upgrades of one machine and keeps the screen in step with the wallet. Init binds the
 * machine and records its star, level and speed; RefreshBtn stores what the wallet can buy, and
 * DoLevelUp buys exactly that stored offer. Each purchase returns to RefreshInfo, which compares
 * the machine with the recorded values to decide what to celebrate and then redraws the strips and
 * texts. A speed step that has reached its end turns the speed button into a step-up, and closing
 * may open the site of the machine's successor.
 */
#include "UI/MachineLayer.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "Data/CfgMachine.h"
#include "Home/Builder.h"
#include "Home/IslandRoster.h"
#include "Managers/AudioManager.h"
#include "Managers/EngineManager.h"
#include "Managers/HomeManager.h"
#include "Managers/PartnerManager.h"
#include "Managers/TaskManager.h"
#include "Tools/Number.h"
#include "UI/UIHomeManager.h"
#include "UI/UpgradeRow.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/i18n/Localization.h"
#include "engine/i18n/LocalizedText.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/WidgetTweens.h"
#include "engine/ui/GrayEffect.h"

using engine::BigDecimal;

namespace {

constexpr int kStepUpTask = 140;
constexpr float kMarkRise = 1.f;
constexpr float kStarMark = 0.65f;
constexpr float kStarRest = 0.55f;
constexpr float kStepMarkRise = 1.2f;

int Circulate() {
    const HomeManager* home = HomeManager::Instance();
    return home ? home->circulate : 0;
}

BigDecimal Wallet() {
    const HomeManager* home = HomeManager::Instance();
    return home ? home->pence : BigDecimal();
}

void ReportTask(int type, int count) {
    if (TaskManager* tasks = TaskManager::Instance()) tasks->CheckTask(type, count);
}

// The active state is set only when it differs, which spares needless switching on the frequent
// button refreshes.
void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object && object->activeSelf() != shown) object->SetActive(shown);
}

void SetGrey(const engine::Ref<engine::GameObject>& face, bool grey) {
    if (!face) return;
    engine::GrayEffect* effect = face->GetComponent<engine::GrayEffect>();
    // The effect is added on first use and kept afterwards; later calls only change its factor.
    if (!effect) effect = face->AddComponent<engine::GrayEffect>();
    effect->set_factor(grey ? 1.f : 0.f);
}

void SetX(engine::Button* button, float x) {
    if (!button) return;
    engine::Transform* t = button->transform();
    engine::Vector3 at = t->localPosition();
    at.x = x;
    t->set_localPosition(at);
}

// A number rounded to `digits` decimals, without trailing zeros.
std::string NumberText(float value, int digits) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", digits, static_cast<double>(Number::DecimalNumber(value, digits)));
    std::string out(text);
    // Only a text with a decimal point is trimmed, or 100 would lose its zeros. With two digits
    // 2.50 becomes "2.5", and 3.00 becomes "3" once its point is removed too.
    if (out.find('.') != std::string::npos) {
        out.erase(out.find_last_not_of('0') + 1);
        if (out.back() == '.') out.pop_back();
    }
    return out;
}

std::string Term(std::string_view term) { return engine::Localization::Instance().Get(term); }

// The engine equipped in a gear part; none when the part is empty.
const EngineMeta* EquippedEngine(int part) {
    const EngineManager* engines = EngineManager::Instance();
    if (!engines) return nullptr;
    const auto found = std::find_if(engines->engines.begin(), engines->engines.end(),
                                    [part](const EngineMeta& e) { return e.isEquip && e.part == part; });
    return found == engines->engines.end() ? nullptr : &*found;
}

}  // namespace

std::string MachineLayer::TitleOf(const RefineMachine& mc) {
    // Both numbers are shown from one: raw type 0 with index 2 gives the term "Machine1" followed
    // by 3.
    return Term("Machine" + std::to_string(static_cast<int>(mc.rawType()) + 1)) + std::to_string(mc.index + 1);
}

void MachineLayer::Awake() {
    BuildingLayer::Awake();
    for (int i = 0; i < 2; ++i) {
        if (btns[i]) btns[i]->onClick.AddListener([this, i] { DoLevelUp(i); });
    }
    if (machineBonusTip) {
        if (auto* tap = machineBonusTip->GetComponent<engine::Button>())
            tap->onClick.AddListener([this] { machineBonusTip->OpenFrame(); });
    }
    Blink(stripLevelMax.get(), 0);
    Blink(stripSpeedMax.get(), 1);
}

void MachineLayer::OnDestroy() {
    // The blinks loop without end and their callbacks or targets belong to this screen, so they
    // have to be stopped here. The kill by target below also ends the star pops, the step-up marks
    // and the delayed hint, whose callbacks hold a plain `this`.
    for (const auto& seq : seqs_) seq.Kill();
    for (const auto& seq : seqStrips_) seq.Kill();
    engine::DOKill(this);
}

// The wallet changes while the screen is open as machines pay and sites take pence: the buttons
// follow it.
void MachineLayer::Update() {
    if (!machine || closing()) return;
    const BigDecimal wallet = Wallet();
    // shownWallet_ is written by RefreshBtn, so the offers are worked out again only after the
    // amount has changed, not on every frame.
    if (wallet != shownWallet_) RefreshBtn();
}

void MachineLayer::Blink(engine::Image* preview, int which) {
    if (!preview) return;
    seqs_[which] = engine::DOTween::Sequence()
                       .Append(engine::DOFade(preview, kBlinkAlpha, kBlinkSeconds))
                       .Append(engine::DOFade(preview, 1.f, kBlinkSeconds))
                       .SetLoops(-1)
                       .SetTarget(this);
}

void MachineLayer::Init(RefineMachine* mc) {
    machine = mc;
    if (!mc) return;
    // The baselines are taken before the first refresh, so progress made earlier is not celebrated
    // again with effects or experience when the screen is bound to a machine.
    originStar = mc->star;
    originLevel = mc->level;
    originSpeed = mc->speedLv;
    engine::LocalizedText::Compose(title.get(), [shown = machine] { return shown ? TitleOf(*shown) : std::string(); });
    RefreshInfo(0);
}

void MachineLayer::OnOpen() {
    BuildingLayer::OnOpen();
    // Clicks are allowed anew on each opening, whatever state a step-up left behind.
    isClick = true;
    for (const auto& hint : lightnings) Show(hint, false);
    const UIHomeManager* hud = UIHomeManager::Instance();
    const bool card = hud && UIHomeManager::GetBtnAvailable(hud->btnPartner.get());
    if (cardPartner) cardPartner->gameObject()->SetActive(card);
    // The two buttons change places depending on whether the partner card takes up room beside
    // them.
    for (int i = 0; i < 2; ++i) SetX(btns[i].get(), card ? kBtnXWithCard[i] : kBtnXAlone[i]);
    ShowEngineTip();
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayLayer2();
}

void MachineLayer::ShowEngineTip() {
    if (!machineBonusTip) return;
    // The tip is turned off first, so one from the previous machine does not remain when this
    // machine has no engine equipped.
    machineBonusTip->gameObject()->SetActive(false);
    if (!machine) return;
    // Parts count from one and slots from zero. Machines that produce Gain2 share one engine slot,
    // while the others use the one matching their index.
    const int part = machine->produceType() == GainsType::Gain2 ? RefineMachine::kGain2EngineSlot + 1 : machine->index + 1;
    if (const EngineMeta* engine = EquippedEngine(part)) machineBonusTip->Show(*engine);
}

void MachineLayer::OnClose() {
    BuildingLayer::OnClose();
    if (machineBonusTip && machineBonusTip->gameObject()->activeSelf()) machineBonusTip->Hide();
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayLayer2();
}

// The successor's site is handled before the base's closing work, which is the last thing done
// here.
void MachineLayer::AfterClose() {
    CheckBuild();
    BuildingLayer::AfterClose();
}

float MachineLayer::SpeedFill(const RefineMachine& mc, int speed) {
    // The first two steps have equal spans and the last takes what remains up to the cap. If the
    // span were 25 and the cap 80, speed 30 on step 1 would fill (30 - 25) / 25 = 0.2, and speed
    // 65 on step 2 would fill (65 - 50) / 30 = 0.5.
    const int span = speed < 2 * MachineRules::kSpeedStepSpan
                         ? MachineRules::kSpeedStepSpan
                         : MachineRules::SpeedCap(mc.MachineId(), 2) - 2 * MachineRules::kSpeedStepSpan;
    return static_cast<float>(speed - MachineRules::kSpeedStepSpan * mc.step) / static_cast<float>(span);
}

// Works in layers, and the order matters: what the wallet affords is applied first, a due step-up
// then overrides the speed button, and the caps come last and can only turn buttons off.
void MachineLayer::RefreshBtn() {
    RefineMachine* mc = machine.get();
    if (!mc) return;
    const BigDecimal wallet = Wallet();
    shownWallet_ = wallet;
    for (int i = 0; i < 2; ++i) {
        const RefineMachine::Offer offer = mc->UpgradeOffer(i, wallet);
        // Count and price are stored as a pair for DoLevelUp, so a press buys what the button
        // showed.
        upableCounts[i] = offer.count;
        requirePrices[i] = offer.price;
    }
    // The previews of what the wallet buys.
    if (stripLevelMax) {
        const bool lastStar = mc->star >= MachineRules::kStars;
        const int from = mc->StarStart();
        const int to = MachineRules::StarBound(mc->star + 1);
        // The preview is the share of the star reached after buying. For a star running from level
        // 25 to 50, level 30 with 10 affordable gives (40 - 25) / 25 = 0.6. On the last star there
        // is no next bound to measure against, so it stays empty.
        stripLevelMax->set_fillAmount(
            lastStar ? 0.f : static_cast<float>(mc->level + upableCounts[0] - from) / static_cast<float>(to - from));
    }
    if (stripSpeedMax) stripSpeedMax->set_fillAmount(SpeedFill(*mc, mc->speedLv + upableCounts[1]));

    // Hidden by default; only a step-up blocked by the partner's level brings it back below.
    if (txtTip) txtTip->gameObject()->SetActive(false);
    for (int i = 0; i < 2; ++i) {
        if (costs[i]) costs[i]->set_text(Number::Numdispose(requirePrices[i]));
        const bool affordable = upableCounts[i] >= 1;
        if (btns[i]) btns[i]->set_interactable(affordable);
        SetGrey(oldBtns[i], !affordable);
    }

    // At the end of a step's span the speed button turns into the free step-up, gated by the
    // partner's level.
    const bool advance = MachineRules::StepUpDue(mc->speedLv, mc->step);
    Show(btnAdvance, advance);
    if (advance) {
        const int required = CfgMachine::Instance().GetRequireStar(Circulate(), mc->MachineId(), mc->step);
        PartnerManager* partners = PartnerManager::Instance();
        const PartnerMeta* partner = partners ? partners->GetPartnerByDuty(mc->Duty()) : nullptr;
        // A duty without a partner counts as level 0, so any positive requirement blocks the
        // step-up.
        const bool short_ = (partner ? partner->level : 0) < required;
        // The step-up costs nothing, so this replaces the wallet's verdict set above: only the
        // partner's level decides.
        if (btns[1]) btns[1]->set_interactable(!short_);
        SetGrey(btnAdvance, short_);
        if (short_ && txtTip) {
            engine::LocalizedText::Compose(txtTip.get(), [required] {
                std::string tip = Term("PartnerLvRequired");
                // The placeholder is replaced only when the translation contains it; otherwise the
                // text is shown as it is.
                if (const auto at = tip.find("{0}"); at != std::string::npos) tip.replace(at, 3, std::to_string(required));
                return tip;
            });
            txtTip->gameObject()->SetActive(true);
        }
    } else if (btnAdvance) {
        btnAdvance->transform()->set_localScale(engine::Vector3::one());
    }

    // The faces go at the caps.
    const bool belowLevelCap = mc->level < mc->LevelCap();
    Show(oldBtns[0], belowLevelCap);
    if (!belowLevelCap && btns[0]) btns[0]->set_interactable(false);
    const bool belowSpeedCap = mc->speedLv < MachineRules::SpeedCap(mc->MachineId(), 2);
    // The ordinary speed face gives way both at the cap and while the step-up face is shown, so
    // the two faces never overlap.
    Show(oldBtns[1], belowSpeedCap && !advance);
    if (!belowSpeedCap && btns[1]) btns[1]->set_interactable(false);

    for (int i = 0; i < 2; ++i) {
        // With nothing affordable the label still reads "+1", naming the smallest purchase beside
        // its disabled button.
        if (txtDeltas[i]) txtDeltas[i]->set_text("+" + std::to_string(std::max(1, upableCounts[i])));
    }
}

void MachineLayer::GrantStarExp() const {
    if (HomeManager* home = HomeManager::Instance()) home->UpdateExp(kStarExp, true);
}

void MachineLayer::PopStar() {
    // Both objects are needed, as each half of the pop moves them together; they rise for one beat
    // and then settle at their own resting sizes.
    if (!markUPs[0] || !stars[0]) return;
    engine::DOTween::Sequence()
        .Append(engine::DOScale(markUPs[0].get(), kMarkRise, kMarkSeconds))
        .Join(engine::DOScale(stars[0].get(), kMarkRise, kMarkSeconds))
        .Append(engine::DOScale(markUPs[0].get(), kStarMark, kMarkSeconds))
        .Join(engine::DOScale(stars[0].get(), kStarRest, kMarkSeconds))
        .SetTarget(this);
}

void MachineLayer::FillStrip(engine::Image* strip, engine::Image* preview, int which, float to, bool animate) {
    if (!strip) return;
    // An earlier fill is stopped first, or two sequences would write the same strip.
    seqStrips_[which].Kill();
    if (!animate) {
        strip->set_fillAmount(to);
        return;
    }
    // The preview is out of sight while the strip moves and returns in the last callback.
    if (preview) preview->gameObject()->SetActive(false);
    engine::Sequence fill = engine::DOTween::Sequence().SetTarget(this);
    // A higher target is a plain advance. From 0.8 to 0.1 the strip instead runs on to 1 and then
    // jumps to 0.1, so progress never appears to go backwards.
    if (to > strip->fillAmount()) {
        fill.Append(engine::DOFillAmount(strip, to, kStripSeconds));
    } else {
        // A new star or step: the strip runs full, then starts over.
        fill.Append(engine::DOFillAmount(strip, 1.f, kStripSeconds)).AppendCallback([strip, to] { strip->set_fillAmount(to); });
    }
    fill.AppendCallback([preview] {
        if (preview) preview->gameObject()->SetActive(true);
    });
    seqStrips_[which] = fill;
}

// `changed` names the strip to animate: 1 for level, 2 for speed, 0 for neither, as when the
// screen is first bound. The recorded values are raised as soon as a gain is seen, so the next
// refresh does not reward it again.
void MachineLayer::RefreshInfo(int changed) {
    RefineMachine* mc = machine.get();
    if (!mc) return;
    RefreshBtn();
    if (mc->star > originStar) {
        originStar = mc->star;
        GrantStarExp();
        PopStar();
    }
    // At the last star or the level cap the strip is simply full, which also avoids dividing by
    // the span of a star that does not follow.
    const bool full = mc->star >= MachineRules::kStars || mc->level >= mc->LevelCap();
    const int from = mc->StarStart();
    const int to = MachineRules::StarBound(mc->star + 1);
    const float levelFill = full ? 1.f : static_cast<float>(mc->level - from) / static_cast<float>(to - from);
    FillStrip(stripLevel.get(), stripLevelMax.get(), 0, levelFill, changed == 1);

    if (mc->level > originLevel) {
        originLevel = mc->level;
        mc->ShowVfx();
    }
    if (mc->speedLv > originSpeed) {
        originSpeed = mc->speedLv;
        mc->ShowVfx();
        // Reaching the final speed cap earns the same experience as a star. Being inside the check
        // for a rise, it is not granted again by later refreshes.
        if (mc->speedLv >= MachineRules::SpeedCap(mc->MachineId(), 2)) GrantStarExp();
    }
    FillStrip(stripSpeed.get(), stripSpeedMax.get(), 1, SpeedFill(*mc, mc->speedLv), changed == 2);

    RefreshPence();
    if (txtSpeed) txtSpeed->set_text(NumberText(mc->workInterval, 2));
    UpgradeRow::ShowLevel(txtLevels[0].get(), mc->level);
    UpgradeRow::ShowLevel(txtLevels[1].get(), mc->speedLv);
    if (cardPartner) cardPartner->Init(mc->Duty());
}

// Income per minute: the pay of a product with every boost but the battery, per cycle; a Gain4
// machine makes its products in a quarter of the interval each.
void MachineLayer::RefreshPence() {
    if (!txtPence) return;
    // The machine is used without a test because RefreshInfo has already returned when there is
    // none.
    const RefineMachine& mc = *machine;
    // A pay of 10 with one product per raw and an interval of 4 s gives 10 * 1 * 60 / 4 = 150 a
    // minute.
    BigDecimal perMinute = mc.ProductPay() * BigDecimal(MachineRules::ProductsPerRaw(mc.MachineId())) * BigDecimal(60) /
                           BigDecimal(static_cast<double>(mc.workInterval));
    // Small incomes keep one decimal, so 37.5 stays readable as such; from 100 on the short number
    // format takes over.
    txtPence->set_text(perMinute < BigDecimal(100) ? NumberText(static_cast<float>(perMinute), 1)
                                                   : Number::Numdispose(perMinute));
}

// Index 0 buys levels and 1 buys speed. Nothing happens while a step-up animation holds isClick or
// when the stored offer is empty.
void MachineLayer::DoLevelUp(int index) {
    RefineMachine* mc = machine.get();
    if (!isClick || !mc || index < 0 || index > 1) return;
    // The speed button serves two purposes, and the visible step-up face tells which one applies.
    // It has to be tested before the count, since a step-up needs no affordable upgrade.
    if (index == 1 && btnAdvance && btnAdvance->activeSelf()) {
        DoStepUp();
        return;
    }
    const int count = upableCounts[index];
    if (count < 1) return;
    const BigDecimal price = requirePrices[index];
    if (index == 1) {
        mc->speedLv += count;
        // The level or speed is raised first, so that production is set up from the new value.
        mc->InitProduction();
        ReportTask(MachineRules::SpeedTaskType(mc->MachineId()), count);
    } else {
        mc->level += count;
        mc->InitProduction();
        ReportTask(MachineRules::LevelTaskType(mc->MachineId()), count);
    }
    // The price is taken before the refresh, because RefreshInfo reads the wallet to work out the
    // next offers.
    if (HomeManager* home = HomeManager::Instance()) home->UpdatePence(-price, 0);
    RefreshInfo(index + 1);
    mc->UpdateCost();
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayUpStar();
}

// Moves the machine to its next speed step without charge. The partner's level is enforced by
// RefreshBtn, which keeps the button from being pressed while it is too low.
void MachineLayer::DoStepUp() {
    RefineMachine* mc = machine.get();
    if (!mc) return;
    mc->step += 1;
    mc->UpBuild();
    // Further presses wait until the marks have finished. With no marks set the sequence holds
    // only the callback that allows clicks again.
    isClick = false;
    engine::Sequence marks = engine::DOTween::Sequence().SetTarget(this);
    if (markUPs[1] && stars[1]) {
        marks.Append(engine::DOScale(markUPs[1].get(), kStepMarkRise, kStepMarkSeconds))
            .Join(engine::DOScale(stars[1].get(), kMarkRise, kMarkSeconds))
            .Append(engine::DOScale(markUPs[1].get(), 1.f, kStepMarkSeconds))
            .Join(engine::DOScale(stars[1].get(), kStarRest, kMarkSeconds));
    }
    marks.AppendCallback([this] { isClick = true; });
    // The speed itself has not changed, but the higher step moves the strip's starting point. With
    // a span of 25, speed 25 goes from full on step 0 to empty on step 1, so the strip is refilled
    // from the start.
    RefreshInfo(2);
    mc->UpdateCost();
    ReportTask(kStepUpTask, 1);
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayUp();
}

void MachineLayer::ShowLightning() {
    // The task is read when the delay ends, not when the call is made. A task type outside the
    // listed ranges shows no hint, and the popup's opening has already hidden both.
    engine::DOTween::DelayedCall(kLightningDelay, [this] {
        const TaskManager* tasks = TaskManager::Instance();
        const int type = tasks ? tasks->navigateTaskType : 0;
        if (type == 50 || type == 107 || (type >= 118 && type <= 129)) {
            Show(lightnings[1], true);
        } else if (type >= 51 && type <= 77) {
            Show(lightnings[0], true);
        }
    }).SetTarget(this);
}

// Leads the player on to the next machine once this one is far enough. It gives up quietly when
// the level is too low, there is no successor, or the successor is inactive or no longer locked.
void MachineLayer::CheckBuild() {
    const RefineMachine* mc = machine.get();
    if (!mc || mc->level < MachineRules::kSuccessorLevel) return;
    const int next = MachineRules::Successor(mc->MachineId());
    if (next == 0) return;
    RefineMachine* successor = nullptr;
    for (const auto& refiner : IslandRoster::Current().refineMachines) {
        // The roster holds refiners of a more general type, so entries that are not a
        // RefineMachine are skipped by the cast.
        auto* candidate = dynamic_cast<RefineMachine*>(refiner.get());
        if (candidate && candidate->MachineId() == next) successor = candidate;
    }
    if (!successor || !successor->gameObject()->activeInHierarchy() || successor->stage != BuildStage::Locked) return;
    // A requirement of zero or less for the successor's first step in this circulation stops the
    // opening.
    if (CfgMachine::Instance().GetRequireStar(Circulate(), next, 0) <= 0) return;
    Builder* site = successor->builder();
    if (!site) return;
    // A site that already has its bubble goes straight to its construction; otherwise the build is
    // opened first.
    if (site->bpBubble) {
        site->OpenConstruction();
    } else {
        site->OpenBuild(true, false);
    }
}
