/*
 * Runs the home screen's HUD: counters, level bars, feature buttons, tips, offers and the icons
 * that fly in with a reward. Awake records where the movable parts rest and binds the clicks;
 * Start then sets the buttons and draws the values. Slides aim at the recorded places and not at
 * current ones, so repeated hiding and showing does not drift. Button handlers pass to
 * LayerHomeManager, which opens the screens, and a feature button's lock child is itself the
 * record of whether the feature is open.
 */
#include "UI/UIHomeManager.h"

#include <algorithm>
#include <utility>

#include "Data/CfgChapter.h"
#include "Data/CfgLevel.h"
#include "Data/CfgStar.h"
#include "Home/Airport.h"
#include "Home/Building.h"
#include "Home/DollPlayerController.h"
#include "Home/IslandRoster.h"
#include "Home/Pier.h"
#include "Home/RefineMachine.h"
#include "Managers/AudioManager.h"
#include "Managers/BuildManager.h"
#include "Managers/EngineManager.h"
#include "Managers/HomeManager.h"
#include "Managers/LayerHomeManager.h"
#include "Managers/ObjectPoolManager.h"
#include "Managers/OrderManager.h"
#include "Managers/SaveManager.h"
#include "Managers/TaskManager.h"
#include "Managers/TechManager.h"
#include "Managers/WeaponManager.h"
#include "Tools/Number.h"
#include "UI/OrderEventPanel.h"
#include "UI/SaveArrayEntry.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/i18n/Localization.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/tween/DOTween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

using engine::BigDecimal;
using engine::Vector3;

namespace {

// Feature button children.
constexpr int kIconChild = 0;
constexpr int kLockChild = 1;
constexpr float kLockedAlpha = 0.4f;
// Counter slots of the top bar.
enum Slot { kPence, kCopper, kSmith, kHonor, kLeaf, kDiamond };
// Tip animation.
constexpr float kTipRiseFrom = 160;
constexpr float kTipRiseTo = 100;
constexpr float kTipInSeconds = 0.3f;
constexpr float kTipHoldSeconds = 1;
constexpr float kTipOutSeconds = 0.2f;
// Fly-in.
constexpr float kIconScale = 1.8f;
constexpr float kBurst = 200;
constexpr float kExpPause = 0.3f;
// Shop mark: bags' ad waits in hours, and the battle maps that make them count.
constexpr std::array<double, 4> kBagHours{22, 96, 22, 96};
// The first two entries of kBagHours count from map 17 on, the last two from map 5 on.
constexpr int kEngineBagMap = 17;
constexpr int kClothBagMap = 5;
constexpr int kAdBoxesADay = 3;
constexpr double kAdBoxMinutes = 30;

// An index past the last child gives null, so callers can treat a child as optional. The index
// must not be negative.
engine::GameObject* Child(const engine::GameObject* parent, int index) {
    if (!parent) return nullptr;
    engine::Transform* t = parent->transform();
    return index < t->childCount() ? t->GetChild(index)->gameObject() : nullptr;
}

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (text) text->set_text(value);
}

void PlayClick() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayClick();
}

bool TaskReached(int type) {
    const TaskManager* tasks = TaskManager::Instance();
    return tasks && tasks->IsTasked(type);
}

bool OwnsWeapon() {
    const WeaponManager* weapons = WeaponManager::Instance();
    return weapons && !weapons->weapons.empty();
}

// Points into the SaveManager's own data, so fetch it again for each use instead of keeping it.
const PayMeta* Pay() {
    const SaveManager* save = SaveManager::Instance();
    return save ? &save->payMeta : nullptr;
}

bool IsOpen(const engine::Behaviour* screen) { return screen && screen->gameObject()->activeSelf(); }

float LocalX(const engine::GameObject* o) { return o ? o->transform()->localPosition().x : 0; }

void MoveX(engine::Transform* t, float x) {
    if (t) engine::DOLocalMoveX(t, x, UIHomeManager::kMoveSeconds);
}

void MoveY(engine::Transform* t, float y) {
    if (t) engine::DOLocalMoveY(t, y, UIHomeManager::kMoveSeconds);
}

// Sets the height at once, without a tween, and keeps x and z.
void SetLocalY(engine::Transform* t, float y) {
    if (!t) return;
    Vector3 p = t->localPosition();
    p.y = y;
    t->set_localPosition(p);
}

// One kind of reward flight: the icon to copy, how many copies, the sound and where they land. A
// null target means that they land on the icon itself.
struct FlyIn {
    engine::Image* icon = nullptr;
    int count = 20;
    engine::AudioClipPtr sound;
    const engine::Transform* target = nullptr;
};

}  // namespace

void UIHomeManager::Awake() {
    Singleton::Awake();
    RecordLayout(true);
    BindButtons();
}

void UIHomeManager::Start() {
    PreparePools();
    // Comes before the steps below because they read its result: RefreshRes asks whether the tech
    // button is unlocked, and the loop over bgBtns looks at which buttons are active.
    ApplyUnlockRules();
    RefreshRes(0);
    // Measures the layout again but keeps Awake's tip height, since PlayTip moves the tip away
    // from its rest position.
    RecordLayout(false);
    for (const ObjectRef& group : bgBtns) {
        if (!group) continue;
        bool any = false;
        engine::Transform* t = group->transform();
        // A group whose children are all hidden is switched off, so that its background does not
        // stand empty.
        for (int i = 0; i < t->childCount(); ++i) any = any || t->GetChild(i)->gameObject()->activeSelf();
        group->SetActive(any);
    }
    // Runs at once and then at a fixed interval, because the waits it tests end with time and not
    // with an event. OnDestroy cancels it.
    InvokeRepeating("CheckShop", &UIHomeManager::CheckShop, 0.f, kShopCheckSeconds);
    const BuildManager* build = BuildManager::Instance();
    Show(snow, build && build->season == 2);
    const HomeManager* home = HomeManager::Instance();
    // Type 1 selects eventBars, so this turns on that array's entry 4.
    if (home && home->machinePrint > 0) AddBar(1, 4);
    RefreshAll();
}

void UIHomeManager::OnDestroy() {
    CancelInvoke();
    Singleton::OnDestroy();
}

// Call this only while the HUD is at rest: a position read in the middle of a slide would become
// the new home position. In originX, slots 0 to 2 hold bottomNode's children, 3 and 4 the upper
// nodes, 5 btnSetting and 6 btnV.
void UIHomeManager::RecordLayout(bool withTip) {
    if (bottomNode) {
        for (int i = 0; i < 3 && i < bottomNode->childCount(); ++i)
            originX[static_cast<std::size_t>(i)] = bottomNode->GetChild(i)->localPosition().x;
    }
    for (int i = 0; i < 2; ++i) {
        if (upperNodes[static_cast<std::size_t>(i)]) originX[static_cast<std::size_t>(3 + i)] = upperNodes[static_cast<std::size_t>(i)]->localPosition().x;
    }
    originX[5] = LocalX(btnSetting.get());
    originX[6] = LocalX(btnV.get());
    if (topNode) topY = topNode->localPosition().y;
    // The height that HideBottomBtns and ShowBottomBtns use for child 1 of bottomNode.
    if (bgBtns[0]) bottomY = bgBtns[0]->transform()->localPosition().y;
    if (withTip && powerTip) tipY = powerTip->transform()->localPosition().y;
}

void UIHomeManager::BindButtons() {
    // Pairs the address of each button field with its handler. An empty field or an object without
    // a Button component is skipped, so a scene may leave buttons out.
    const std::pair<ObjectRef*, void (UIHomeManager::*)()> handlers[] = {
        {&btnShop, &UIHomeManager::OpenShop},       {&btnTask, &UIHomeManager::OpenTask},
        {&btnFund, &UIHomeManager::OpenFund},       {&btnAd, &UIHomeManager::OpenNoAd},
        {&btnVip, &UIHomeManager::OpenVip},         {&btn2x, &UIHomeManager::OpenProfit},
        {&btnAdvance, &UIHomeManager::OpenIdle},    {&btnEquip, &UIHomeManager::OpenEquip},
        {&btnPartner, &UIHomeManager::OpenPartner}, {&btnChapter, &UIHomeManager::OpenChapter},
        {&btnTech, &UIHomeManager::OpenTech},       {&btnExpress, &UIHomeManager::OpenExpress},
        {&btnEmpire, &UIHomeManager::OpenEmpire},   {&btnChallenge, &UIHomeManager::OpenChallenge},
        {&btnSetting, &UIHomeManager::OpenSetting},
    };
    // The listeners capture a Ref and test it, so a click that arrives after this object is gone
    // does nothing.
    engine::Ref<UIHomeManager> self(this);
    for (const auto& [field, handler] : handlers) {
        engine::Button* button = *field ? (*field)->GetComponent<engine::Button>() : nullptr;
        if (!button) continue;
        button->onClick.AddListener([self, handler] {
            if (self) (self.get()->*handler)();
        });
    }
    for (int i = 0; i < kPacks; ++i) {
        const ObjectRef& pack = btnPacks[static_cast<std::size_t>(i)];
        engine::Button* button = pack ? pack->GetComponent<engine::Button>() : nullptr;
        // `i` is captured by value, so each button keeps its own pack number.
        if (button) button->onClick.AddListener([self, i] {
            if (self) self->OpenPackFrame(i);
        });
    }
    if (orderEventPanel) {
        if (auto* button = orderEventPanel->gameObject()->GetComponent<engine::Button>())
            button->onClick.AddListener([self] {
                if (self) self->OpenOrderEvent();
            });
    }
}

// Counters.

void UIHomeManager::UpdatePence(const BigDecimal& pence) { SetText(txtPence, Number::Numdispose(pence)); }
void UIHomeManager::UpdateCopper(const BigDecimal& copper) { SetText(txtCopper, Number::Numdispose(copper)); }
void UIHomeManager::UpdateHonor(double honor) { SetText(txtHonor, Number::Numdispose(BigDecimal(honor))); }
void UIHomeManager::UpdateDiamond(double diamond) { SetText(txtDiamond, Number::Numdispose(BigDecimal(diamond))); }
void UIHomeManager::UpdateLeaf(double leaf) { SetText(txtLeaf, Number::Numdispose(BigDecimal(leaf))); }
void UIHomeManager::UpdateSmith(int ticket) { SetText(txtSmith, Number::Numdispose(BigDecimal(ticket))); }

void UIHomeManager::RefreshAll() {
    const HomeManager* home = HomeManager::Instance();
    if (!home) return;
    UpdatePence(home->pence);
    UpdateCopper(home->copper);
    UpdateHonor(home->honor);
    UpdateDiamond(home->diamond);
    UpdateLeaf(home->leaf);
    UpdateSmith(home->weaponTicket);
    UpdateSchedule(home->exp, home->level);
    // A duration of 0 sets the bar at once instead of sliding it.
    UpdateAdventureSchedule(home->expAdv, home->levelAdv, 0);
    UpdateBonus();
}

// Levels and bonus.

void UIHomeManager::UpdateSchedule(int exp, int level) {
    const HomeManager* home = HomeManager::Instance();
    const StarData* row = CfgStar::Instance().GetData(level);
    // The next chapter's row holds the star level that caps this one: with circulate 0 it is row
    // 2. With no such row, the level counts as capped.
    const ChapterData* next = CfgChapter::Instance().GetData((home ? home->circulate : 0) + 2);
    // The cap is tested on home->level, not on the level passed in, so HomeManager must already
    // hold the new level when this is called.
    const bool belowCap = row && home && next && home->level < next->starLv;
    if (belowCap) {
        // An exp of 30 against a row of 120 fills 0.25. A row that asks for no exp shows a full
        // bar, which also avoids dividing by zero.
        if (strip) strip->set_fillAmount(row->exp > 0 ? static_cast<float>(exp) / static_cast<float>(row->exp) : 1.f);
        Show(txtMax, false);
        if (txtExp) {
            txtExp->gameObject()->SetActive(true);
            txtExp->set_text(std::to_string(exp) + "/" + std::to_string(row->exp));
        }
    } else {
        if (strip) strip->set_fillAmount(1);
        Show(txtMax, true);
        if (txtExp) txtExp->gameObject()->SetActive(false);
    }
    SetText(txtLevel, std::to_string(level));
}

void UIHomeManager::UpdateAdventureSchedule(int exp, int level, float duration) {
    const LevelData* row = CfgLevel::Instance().GetData(level);
    const float fill = row && row->exp > 0 ? static_cast<float>(exp) / static_cast<float>(row->exp) : 1.f;
    if (stripAdv) {
        if (duration != 0) {
            // The tween's callbacks hold their own Ref to the bar and test it, so they do not
            // depend on this object or on a bar that is gone.
            engine::Ref<engine::Image> bar = stripAdv;
            engine::DOTween::To([bar] { return bar ? bar->fillAmount() : 0.f; },
                                [bar](float v) {
                                    if (bar) bar->set_fillAmount(v);
                                },
                                fill, duration)
                .SetTarget(stripAdv.get());
        } else {
            // A slide still running would overwrite the value set below. The kill finds it through
            // the target set in the other branch.
            engine::DOKill(stripAdv.get());
            stripAdv->set_fillAmount(fill);
        }
    }
    SetText(txtAdvLevel, std::to_string(level));
}

void UIHomeManager::UpdateBonus() {
    const HomeManager* home = HomeManager::Instance();
    if (!txtBonus) return;
    // A rate of 1 or less hides the label even when engine or tech bonuses exist.
    if (!home || home->bonusRate <= 1) {
        txtBonus->gameObject()->SetActive(false);
        return;
    }
    float engineBonus = 0;
    float customerBonus = 0;
    if (const EngineManager* engines = EngineManager::Instance()) {
        for (int i = 0; i < 5; ++i) engineBonus += engines->profitBonus[static_cast<std::size_t>(i)];
        customerBonus = engines->profitBonus[5];
    }
    const TechManager* tech = TechManager::Instance();
    const float techBonus = tech ? tech->values[0] : 0.f;
    // With an engine sum of 1.5, a customer bonus of 0.25, a rate of 2 and a tech bonus of 0.5
    // this is (1 + 0.25 + 0.25) * (2 * 1.5) * 100 = 450, shown as "450%". The cast below cuts off
    // any fraction.
    const float percent =
        (1.f + engineBonus / 6.f + customerBonus) * (home->bonusRate * (1.f + techBonus)) * 100.f;
    txtBonus->gameObject()->SetActive(true);
    txtBonus->set_text(std::to_string(static_cast<int>(percent)) + "%");
}

// Top bar.

void UIHomeManager::RefreshRes(int index) {
    const HomeManager* home = HomeManager::Instance();
    const int map = home ? home->map : 0;
    // Read from the button's lock child, so ApplyUnlockRules has to run first for this to be
    // right.
    const bool techOpen = GetBtnAvailable(btnTech.get());
    // Everything starts hidden, and each case names only what it shows. The entries follow the
    // Slot enum, and resNode's children must stand in that same order.
    std::array<bool, kResSlots> shown{};
    bool star = false;
    switch (index) {
    case 0:
        shown[kPence] = true;
        // Copper stays off the main bar until the player holds some or circulate is above 0.
        shown[kCopper] = home && (home->copper.sign() > 0 || home->circulate > 0);
        shown[kSmith] = (home && home->weaponTicket > 0) || OwnsWeapon();
        shown[kHonor] = map > 4;
        shown[kDiamond] = true;
        star = true;
        break;
    case 1: shown[kCopper] = true; shown[kHonor] = map > 4; shown[kDiamond] = true; break;
    case 2: shown[kCopper] = shown[kSmith] = shown[kDiamond] = true; break;
    case 3:
        shown[kCopper] = shown[kSmith] = shown[kDiamond] = true;
        shown[kHonor] = map > 4;
        shown[kLeaf] = techOpen;
        break;
    case 4: star = true; break;
    case 5: shown[kSmith] = shown[kDiamond] = true; break;
    case 6: shown[kLeaf] = shown[kDiamond] = true; star = true; break;
    case 7: shown[kDiamond] = true; star = true; break;
    case 8: shown[kPence] = shown[kCopper] = shown[kSmith] = shown[kDiamond] = true; break;
    case 9: shown[kPence] = shown[kCopper] = shown[kSmith] = shown[kDiamond] = true; shown[kLeaf] = techOpen; break;
    default: break;
    }
    // An index outside 0 to 9 leaves the counters, the star and the music alone. It is still
    // stored in resIndex, and the background and plus signs below still follow it.
    if (index >= 0 && index <= 9) {
        if (resNode) {
            for (int i = 0; i < kResSlots && i < resNode->childCount(); ++i)
                resNode->GetChild(i)->gameObject()->SetActive(shown[static_cast<std::size_t>(i)]);
        }
        Show(starNode, star);
        if (AudioManager* audio = AudioManager::Instance()) {
            if (index == 0) audio->RefreshSound();
            else audio->HalfMusic();
        }
    }
    resIndex = index;
    if (topNode) {
        // The bar has a dark background only at index 0; otherwise it is fully transparent.
        if (auto* background = topNode->gameObject()->GetComponent<engine::Image>())
            background->color = engine::Color(0, 0, 0, index == 0 ? kTopBarAlpha : 0.f);
    }
    if (resNode) {
        for (int i = 0; i < resNode->childCount(); ++i) {
            engine::GameObject* slot = resNode->GetChild(i)->gameObject();
            // Only visible slots get their plus sign set: on for every index above 0, off on the
            // main bar. A hidden slot keeps its old state until a later call shows it.
            if (!slot->activeSelf()) continue;
            if (engine::GameObject* plus = Child(slot, 0)) plus->SetActive(index > 0);
        }
    }
}

// Bars.

void UIHomeManager::AddBar(int type, int id) {
    // Both bar arrays are indexed with id, so anything outside 0 to 4 is ignored. Type 0 means
    // dropBars and any other type eventBars.
    if (id < 0 || id >= 5) return;
    Show(type == 0 ? dropBars[static_cast<std::size_t>(id)] : eventBars[static_cast<std::size_t>(id)], true);
}

// Clears eventBars only; an entry of dropBars is not reached from here.
void UIHomeManager::RemoveBar(int id) {
    if (id >= 0 && id < 5) Show(eventBars[static_cast<std::size_t>(id)], false);
}

// Layout moves.

void UIHomeManager::HideBottomBtns() {
    const HomeManager* home = HomeManager::Instance();
    if (home && home->isReview) return;
    if (bottomNode && bottomNode->childCount() > 1) {
        MoveX(bottomNode->GetChild(0), originX[0] + kSideShift);
        MoveY(bottomNode->GetChild(1), bottomY - kRowDrop);
    }
    for (int i = 0; i < 2; ++i) {
        engine::Transform* group = upperNodes[static_cast<std::size_t>(i)].get();
        if (!group) continue;
        const auto* rect = group->gameObject()->GetComponent<engine::RectTransform>();
        // A group anchored to the left edge leaves to the left and any other to the right, so
        // neither crosses the screen. A group without a RectTransform goes right.
        const bool leftEdge = rect && rect->anchorMin().x == 0;
        MoveX(group, originX[static_cast<std::size_t>(3 + i)] + (leftEdge ? -kSideShift : kSideShift));
    }
    if (btnSetting) MoveX(btnSetting->transform(), originX[5] - kSideShift);
    if (btnV) MoveX(btnV->transform(), originX[6] + kSideShift);
}

void UIHomeManager::ShowBottomBtns() {
    const HomeManager* home = HomeManager::Instance();
    if (home && home->isReview) return;
    if (bottomNode && bottomNode->childCount() > 1) {
        MoveX(bottomNode->GetChild(0), originX[0]);
        // During the tutorial the button row is not raised, though the side groups still come
        // back.
        if (!SaveManager::IsGuideRunning()) MoveY(bottomNode->GetChild(1), bottomY);
    }
    for (int i = 0; i < 2; ++i) MoveX(upperNodes[static_cast<std::size_t>(i)].get(), originX[static_cast<std::size_t>(3 + i)]);
    if (btnSetting) MoveX(btnSetting->transform(), originX[5]);
    if (btnV) MoveX(btnV->transform(), originX[6]);
}

void UIHomeManager::HideAllUI() {
    const HomeManager* home = HomeManager::Instance();
    if (home && home->isReview) return;
    HideBottomBtns();
    MoveY(topNode.get(), topY + kTopRise);
    if (orderEventPanel) engine::DOScale(orderEventPanel->transform(), 0.f, kPanelSeconds);
    if (LayerHomeManager* router = LayerHomeManager::Instance()) router->CloseLayers();
}

void UIHomeManager::ShowBtns() {
    const HomeManager* home = HomeManager::Instance();
    if (home && home->isReview) return;
    // The top bar and the order panel are first put in their hidden pose, so their entrance plays
    // in full even if HideAllUI did not run before. The bottom buttons just slide back from
    // wherever they are.
    SetLocalY(topNode.get(), topY + kTopRise);
    if (orderEventPanel) orderEventPanel->transform()->set_localScale(Vector3::zero());
    MoveY(topNode.get(), topY);
    if (orderEventPanel) engine::DOScale(orderEventPanel->transform(), 1.f, kPanelSeconds);
    ShowBottomBtns();
}

// Tips.

void UIHomeManager::ShowLockTip(int level) {
    std::string text = engine::Localization::Instance().Get("StarRequire");
    // The 3 is the length of "{0}". A translation without that placeholder is shown unchanged.
    if (const auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, std::to_string(level));
    SetText(txtLock, text);
    PlayTip(lockTip.get());
}

void UIHomeManager::ShowPowerTip(int delta) {
    // Only a gain is announced; a loss or no change shows nothing.
    if (delta <= 0) return;
    SetText(txtPowerDelta, "+" + Number::Numdispose(BigDecimal(delta)));
    PlayTip(powerTip.get());
}

void UIHomeManager::PlayTip(engine::CanvasGroup* tip) {
    // Both tips share one sequence, so a new tip stops the one still playing. This happens before
    // the null check, so a call without a tip also stops it.
    seqTip.Kill();
    if (!tip) return;
    engine::Ref<engine::CanvasGroup> group(tip);
    auto alphaOf = [group] { return group ? group->alpha : 0.f; };
    auto setAlpha = [group](float a) {
        if (group) group->alpha = a;
    };
    tip->gameObject()->SetActive(true);
    tip->alpha = 0;
    engine::Transform* t = tip->transform();
    // Both tips use the rest height recorded from powerTip. With tipY at 0 the tip starts at -160,
    // rises to 0 in 0.3 s while fading in, holds for 1 s, then rises to 100 in 0.2 s while fading
    // out.
    SetLocalY(t, tipY - kTipRiseFrom);
    seqTip = engine::DOTween::Sequence()
                 .Append(engine::DOLocalMoveY(t, tipY, kTipInSeconds))
                 .Join(engine::DOTween::To(alphaOf, setAlpha, 1.f, kTipInSeconds))
                 .AppendInterval(kTipHoldSeconds)
                 .Append(engine::DOTween::To(alphaOf, setAlpha, 0.f, kTipOutSeconds))
                 .Join(engine::DOLocalMoveY(t, tipY + kTipRiseTo, kTipOutSeconds))
                 .SetTarget(this);
}

// Feature buttons.

void UIHomeManager::SetBtnAvailable(engine::GameObject* btn, bool available) {
    if (!btn) return;
    if (engine::GameObject* icon = Child(btn, kIconChild)) {
        if (auto* image = icon->GetComponent<engine::Image>()) image->color = engine::Color(1, 1, 1, available ? 1.f : kLockedAlpha);
    }
    if (engine::GameObject* lock = Child(btn, kLockChild)) lock->SetActive(!available);
}

// A missing button or one without a lock child counts as locked.
bool UIHomeManager::GetBtnAvailable(const engine::GameObject* btn) {
    const engine::GameObject* lock = Child(btn, kLockChild);
    return lock && !lock->activeSelf();
}

// Sets two kinds of state: SetBtnAvailable leaves a button visible but dimmed and locked, while
// Show hides it altogether. Start calls it before it looks at the button groups.
void UIHomeManager::ApplyUnlockRules() {
    const HomeManager* home = HomeManager::Instance();
    const bool review = home && home->isReview;
    // Without a HomeManager the values of a new game apply: level 1, no circulate and map 1.
    const int level = home ? home->level : 1;
    const int circulate = home ? home->circulate : 0;
    const int map = home ? home->map : 1;
    SetBtnAvailable(btnShop.get(), review || TaskReached(6));
    SetBtnAvailable(btnEquip.get(), review || TaskReached(109));
    const BuildManager* build = BuildManager::Instance();
    const bool pierBuilt = build && build->pier && build->pier->stage > 0;
    // The chapter button opens once the pier has passed stage 0, and stays open whenever circulate
    // is above 0, whatever the pier's stage.
    SetBtnAvailable(btnChapter.get(), review || circulate > 0 || pierBuilt);
    SetBtnAvailable(btnPartner.get(), review || TaskReached(21));
    SetBtnAvailable(btnTech.get(), review || TaskReached(19));
    // This button and btnChallenge follow progress alone; review mode does not force them on.
    Show(btnAdvance, map > 6);
    Show(btnFund, review || level > 9);
    Show(btn2x, review || TaskReached(50));
    Show(btnTask, false);
    Show(btnAd, review || (home && !home->isNoAd && level > 1));
    Show(btnVip, review || (home && level > 7 && !home->isVip));
    Show(btnV, home && home->isVip);
    if (orderEventPanel) orderEventPanel->gameObject()->SetActive(level > 2);
    Show(btnEmpire, review || level > 4);
    Show(btnChallenge, level > 8);
    // The pack buttons have time limits as well as levels, so their rules are kept in one place.
    CheckPack();
    Show(btnExpress, false);
}

// The handlers of lockable features share this pattern: the click sounds either way, and a locked
// button answers with the level tip instead of opening its screen.
void UIHomeManager::OpenEquip() {
    PlayClick();
    if (!GetBtnAvailable(btnEquip.get())) return ShowLockTip(kLockEquip);
    if (LayerHomeManager* router = LayerHomeManager::Instance()) router->OpenEquipLayer();
}

void UIHomeManager::OpenPartner() {
    PlayClick();
    if (!GetBtnAvailable(btnPartner.get())) return ShowLockTip(kLockEquip);
    if (LayerHomeManager* router = LayerHomeManager::Instance()) router->OpenPartnerLayer();
}

void UIHomeManager::OpenChapter() {
    PlayClick();
    if (!GetBtnAvailable(btnChapter.get())) return ShowLockTip(kLockChapter);
    if (LayerHomeManager* router = LayerHomeManager::Instance()) router->OpenChapter();
}

void UIHomeManager::OpenShop() {
    PlayClick();
    if (!GetBtnAvailable(btnShop.get())) return ShowLockTip(kLockEquip);
    if (LayerHomeManager* router = LayerHomeManager::Instance()) router->OpenShopLayer();
}

void UIHomeManager::OpenTech() {
    PlayClick();
    if (!GetBtnAvailable(btnTech.get())) return ShowLockTip(kLockTech);
    if (LayerHomeManager* router = LayerHomeManager::Instance()) router->OpenTechLayer();
}

// Defines the handlers that need no lock check: a click sound, then one call on the router.
// ApplyUnlockRules hides these buttons instead of locking them, so a visible one may open its
// screen directly.
#define ISLEFORGE_ROUTE(handler, call)                                                   \
    void UIHomeManager::handler() {                                                      \
        PlayClick();                                                                     \
        if (LayerHomeManager* router = LayerHomeManager::Instance()) router->call();    \
    }
ISLEFORGE_ROUTE(OpenTask, OpenTaskLayer)
ISLEFORGE_ROUTE(OpenIdle, OpenIdleLayer)
ISLEFORGE_ROUTE(OpenNoAd, OpenNoAdLayer)
ISLEFORGE_ROUTE(OpenVip, OpenVipLayer)
ISLEFORGE_ROUTE(OpenFund, OpenFundLauer)
ISLEFORGE_ROUTE(OpenOrderEvent, OpenOrderEventLayer)
ISLEFORGE_ROUTE(OpenEmpire, OpenEmpireLayer)
ISLEFORGE_ROUTE(OpenChallenge, OpenChallengeLayer)
ISLEFORGE_ROUTE(OpenExpress, OpenExpressLayer)
#undef ISLEFORGE_ROUTE

void UIHomeManager::OpenPackFrame(int id) {
    PlayClick();
    if (LayerHomeManager* router = LayerHomeManager::Instance()) router->OpenPackFrame(id);
}

void UIHomeManager::OpenProfit() {
    PlayClick();
    LayerHomeManager* router = LayerHomeManager::Instance();
    if (!router) return;
    if (ProfitLayer* layer = router->profitLayer.get()) {
        // Set before the screen opens, so that it appears in its place among the other canvases
        // from the start.
        if (auto* canvas = layer->gameObject()->GetComponent<engine::Canvas>()) canvas->sortingOrder = kProfitSorting;
    }
    router->OpenProfitLayer();
}

void UIHomeManager::OpenSetting() {
    PlayClick();
    LayerHomeManager* router = LayerHomeManager::Instance();
    const HomeManager* home = HomeManager::Instance();
    if (!router) return;
    if (home && home->isReview) router->OpenSettingLayer();
    else router->OpenSettingPanel();
}

void UIHomeManager::OpenStage() {
    LayerHomeManager* router = LayerHomeManager::Instance();
    if (!router) return;
    router->CloseCloudLayer();
    // The delayed call runs 1.2 s later and holds a Ref, so nothing happens if the router is gone
    // by then.
    engine::Ref<LayerHomeManager> kept(router);
    engine::DOTween::DelayedCall(1.2f, [kept] {
        if (kept) kept->OpenCloudLayer();
    }).SetTarget(this);
}

// Guide buttons.

void UIHomeManager::WalkAvatarTo(const engine::Transform* target) {
    PlayClick();
    HomeManager* home = HomeManager::Instance();
    Worker* avatar = home ? home->player.get() : nullptr;
    if (!target || !avatar) return;
    // The agent has to be enabled before it can be given a destination.
    if (avatar->agent) avatar->agent->set_enabled(true);
    avatar->GoDestination(target->position(), 0);
}

void UIHomeManager::GuideToCustomer() {
    // The cashier's zone comes with the cashier; until then a visitor present leaves no target.
    const OrderManager* orders = OrderManager::Instance();
    const BuildManager* build = BuildManager::Instance();
    const bool present = orders && orders->customState != 0;
    WalkAvatarTo(!present && build ? build->customPoint.get() : nullptr);
}

void UIHomeManager::GuideToAirport() {
    const OrderManager* orders = OrderManager::Instance();
    const BuildManager* build = BuildManager::Instance();
    // Any state other than 0 counts as a trader present, and then there is no target. With state 0
    // the avatar walks to the airport if one exists.
    const bool present = orders && orders->tradeState != 0;
    const Airport* airport = build ? build->airport.get() : nullptr;
    WalkAvatarTo(!present && airport ? airport->transform() : nullptr);
}

void UIHomeManager::GuideToEmptyMachine() {
    const engine::Transform* target = nullptr;
    for (const auto& ref : IslandRoster::Current().refineMachines) {
        const auto* machine = dynamic_cast<const RefineMachine*>(ref.get());
        // Looks for a built machine that is idle, has no raw material and has no refiner before
        // it, so nothing else will feed it. The loop does not stop at a match, so the last one in
        // the roster wins.
        if (!machine || machine->stage != BuildStage::Built || machine->IsWorking() || !machine->IsRawEmpty() ||
            machine->GetPrevRefiner())
            continue;
        // A match without this UI set keeps the target found earlier.
        if (machine->uiSets[0]) target = machine->uiSets[0]->transform();
    }
    WalkAvatarTo(target);
}

void UIHomeManager::GuideToConstruction() {
    const engine::Transform* target = nullptr;
    for (const auto& ref : IslandRoster::Current().refineMachines) {
        const auto* machine = dynamic_cast<const RefineMachine*>(ref.get());
        // Takes the last machine under construction and aims at its UI set 3, where
        // GuideToEmptyMachine uses set 0.
        if (machine && machine->stage == BuildStage::UnderConstruction && machine->uiSets[3])
            target = machine->uiSets[3]->transform();
    }
    WalkAvatarTo(target);
}

// Debug buttons.

namespace {

// The gate for the debug buttons: it gives null unless isDebug is set, and each handler below then
// does nothing.
HomeManager* DebugHome() {
    HomeManager* home = HomeManager::Instance();
    return home && home->isDebug ? home : nullptr;
}

}  // namespace

void UIHomeManager::TestCopper() {
    if (HomeManager* home = DebugHome()) home->UpdateCopper(BigDecimal(100000000));
}

void UIHomeManager::TestPence() {
    HomeManager* home = DebugHome();
    if (!home) return;
    BigDecimal amount(1000000000000LL);
    // Each circulate multiplies the gift by 10000, so it keeps pace with larger sums: with
    // circulate 2 it is 10^12 * 10^8 = 10^20.
    for (int i = 0; i < home->circulate; ++i) amount = amount * BigDecimal(10000);
    home->UpdatePence(amount);
}

void UIHomeManager::TestDiamond() {
    if (HomeManager* home = DebugHome()) home->UpdateDiamond(10000);
}

void UIHomeManager::TestHonor() {
    if (HomeManager* home = DebugHome()) home->UpdateHonor(10000);
}

void UIHomeManager::TestLeaf() {
    if (HomeManager* home = DebugHome()) home->UpdateLeaf(10000);
}

void UIHomeManager::TestSmith() {
    HomeManager* home = DebugHome();
    if (!home) return;
    // The ticket count is changed directly here, so the label has to be redrawn by hand.
    home->weaponTicket += 10000;
    UpdateSmith(home->weaponTicket);
}

void UIHomeManager::TestClear() {
    if (!DebugHome()) return;
    if (SaveManager* save = SaveManager::Instance()) save->Clear();
}

void UIHomeManager::UpdateTimeScale() {
    HomeManager* home = DebugHome();
    if (!home) return;
    const float scale = home->timeScale;
    // Steps through 1, 2, 4 and 8 and back to 1; any other value also returns to 1.
    home->timeScale = scale == 1 ? 2.f : scale == 2 ? 4.f : scale == 4 ? 8.f : 1.f;
    home->SetTimeScale(1);
}

// Offers and rewards.

void UIHomeManager::CheckPack() {
    const HomeManager* home = HomeManager::Instance();
    // Review mode shows all the packs and returns before the timer labels are touched.
    if (home && home->isReview) {
        for (const ObjectRef& button : btnPacks) Show(button, true);
        return;
    }
    const PayMeta* pay = Pay();
    const int level = home ? home->level : 1;
    const engine::DateTime now = engine::Clock::Current().Now();
    const engine::DateTime never = engine::DateTime::MinValue();
    // The minimum date stands for a pack that has not been opened yet. Without pay data nothing
    // counts as open or paid, so the first three packs then depend on level alone.
    auto open = [&](int k) { return pay && EntryOf(pay->packOpenTime, static_cast<std::size_t>(k)) != never; };
    auto within = [&](int k, double days) {
        return pay && now < EntryOf(pay->packOpenTime, static_cast<std::size_t>(k)).AddDays(days);
    };
    auto paid = [&](int k) { return pay && EntryOf(pay->packPay, static_cast<std::size_t>(k)); };
    // Both three-day series count as finished once their third entry holds a date.
    const bool starterDone = pay && EntryOf(pay->trippleDayTime, 2) != never && EntryOf(pay->trippleAtkDayTime, 2) != never;
    // An unopened pack waits without limit, and its window starts at the opening: opened on Monday
    // at noon, this one is gone on Wednesday at noon.
    Show(btnPacks[0], level >= 15 && !paid(0) && (!open(0) || within(0, 2)));
    // One button stands for two purchases, so it goes only when both are paid or when the four
    // days are over.
    Show(btnPacks[1], level >= 4 && !(paid(1) && paid(2)) && (!open(1) || within(1, 4)));
    // Paying for entry 3 or 4 keeps the button beyond the seven days, until the third entry of
    // both series is set.
    Show(btnPacks[2], level >= 7 && !starterDone && (!open(2) || within(2, 7) || paid(3) || paid(4)));
    // Button 3 reads entry 5 of both lists. It appears only after the pack was opened and has no
    // time limit.
    Show(btnPacks[3], open(5) && !paid(5));
    auto showTimer = [](const TextRef& timer, bool shown) {
        if (timer) timer->gameObject()->SetActive(shown);
    };
    showTimer(txtPacks[0], open(0));
    showTimer(txtPacks[1], open(1));
    // A payment ends the deadline for this pack, so its timer goes while the button can stay.
    showTimer(txtPacks[2], open(2) && !paid(3) && !paid(4));
}

void UIHomeManager::CheckShop() {
    // While the shop is locked the marks are left exactly as they are.
    if (!GetBtnAvailable(btnShop.get())) return;
    const PayMeta* pay = Pay();
    const HomeManager* home = HomeManager::Instance();
    const engine::DateTime now = engine::Clock::Current().Now();
    bool mark = false;
    if (pay) {
        const int map = home ? home->map : 0;
        // Compares calendar days, not 24 hours: a free box taken at 23:50 is due again ten minutes
        // later.
        if (pay->boxFreeTime.Date() != now.Date()) {
            mark = true;
        } else if (pay->boxAdDaily <= kAdBoxesADay && (now - pay->boxAdTime).TotalMinutes() >= kAdBoxMinutes) {
            mark = true;
        } else {
            // Reached only when neither box is due, and stops at the first bag whose wait is over.
            // Bags 0 and 1 read engineAdTime, bags 2 and 3 read clothAdTime from its own entry 0.
            for (int k = 0; k < 4 && !mark; ++k) {
                const bool engineBag = k < 2;
                // Moves on to the next bag instead of ending the loop, because on maps 5 to 16 the
                // engine bags are passed over while the cloth bags still count.
                if (map < (engineBag ? kEngineBagMap : kClothBagMap)) continue;
                const engine::DateTime last = engineBag ? EntryOf(pay->engineAdTime, static_cast<std::size_t>(k))
                                                        : EntryOf(pay->clothAdTime, static_cast<std::size_t>(k - 2));
                mark = (now - last).TotalHours() >= kBagHours[static_cast<std::size_t>(k)];
            }
        }
    }
    Show(markRedShop, mark);
    if (const LayerHomeManager* router = LayerHomeManager::Instance(); router && router->shopLayer) {
        // Mirrors the HUD mark on the shop screen, so the two agree while the shop is open.
        Show(router->shopLayer->markReds[2], mark);
    }
}

// Makes copies ahead of time so that the first rewards need not create them in the middle of play.
// The numbers match the flights in ShowReward; icons not listed here are created there when the
// pool has none.
void UIHomeManager::PreparePools() {
    ObjectPoolManager* pool = ObjectPoolManager::Instance();
    if (!pool) return;
    const std::pair<ImageRef*, int> pools[] = {
        {&imgPence, 20}, {&imgDiamond, 20}, {&imgCopper, 20}, {&imgSmith, 20}, {&imgLeaf, 20},
        {&imgEmpire, 20}, {&imgStar, 3},    {&imgAdCard, 3},  {&imgEventExp, 3},
    };
    for (const auto& [icon, count] : pools) {
        if (!*icon) continue;
        // Each copy is a new instance, so recycling it at once still adds one more to the pool.
        for (int i = 0; i < count; ++i) pool->RecycleObj(engine::Instantiate(*(*icon)->gameObject(), gameObject()));
    }
    if (rewardVfx) pool->RecycleObj(engine::Instantiate(*rewardVfx, gameObject()));
}

// Picks icon, count, sound and target by reward type, then sends the copies off in a burst and on
// to the target. `pos` is local to showNode, while the target is a world position.
void UIHomeManager::ShowReward(int type, Vector3 pos) {
    const LayerHomeManager* router = LayerHomeManager::Instance();
    const bool shopOrEvent = router && (IsOpen(router->shopLayer.get()) || IsOpen(router->orderEventLayer.get()));
    const bool idleOpen = router && IsOpen(router->idleLayer.get());
    const engine::Transform* empireBar =
        router && router->empireLayer && router->empireLayer->title ? router->empireLayer->title->transform() : nullptr;
    FlyIn fly;
    switch (type) {
    case 1: fly = {imgPence.get(), 20, penceSound}; break;
    case 2: fly = {imgDiamond.get(), 20, diamondSound}; break;
    case 3: fly = {imgCopper.get(), 20, coinSound}; break;
    case 4: fly = {imgHonor.get(), 20, coinSound}; break;
    case 5: fly = {imgStar.get(), 3, expSound}; break;
    case 6: fly = {imgSmith.get(), 20, penceSound}; break;
    case 7:
        fly = {imgExp.get(), 20, expSound};
        // With the idle screen open the exp icons fly to its title instead of to the exp icon.
        if (idleOpen && router->idleLayer->title) fly.target = router->idleLayer->title->transform();
        break;
    case 8: fly = {imgAdCard.get(), 3, penceSound}; break;
    case 9: fly = {(shopOrEvent ? imgLeaf2 : imgLeaf).get(), 20, coinSound}; break;
    case 10: fly = {imgEventExp.get(), 3, expSound}; break;
    default:
        // Types outside 1 to 10 land here and fly to the empire screen's title; only type 11 has a
        // sound. Without that title the fallback below sends them to the icon itself.
        fly = {imgEmpire.get(), 20, type == 11 ? expSound : nullptr};
        fly.target = empireBar;
        break;
    }
    // Played before the checks below, so the sound is heard even when no icon can fly.
    if (fly.sound) {
        if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(fly.sound);
    }
    ObjectPoolManager* pool = ObjectPoolManager::Instance();
    if (!fly.icon || !showNode || !pool) return;
    // The HUD icon then serves twice, as the template for the copies and as the place where they
    // land.
    if (!fly.target) fly.target = fly.icon->transform();
    // The key comes from the template's name, so renaming an icon at run time would separate it
    // from the copies already in the pool.
    const std::string key(ObjectPoolManager::PoolKey(fly.icon->gameObject()->name()));
    // Copied once, so a target that moves or closes during the flight does not disturb the icons.
    const Vector3 targetPos = fly.target->position();
    const bool pauses = type == 5 || type == 10;
    for (int i = 0; i < fly.count; ++i) {
        engine::GameObject* icon = pool->GetObj(key, showNode.get());
        if (!icon) icon = engine::Instantiate(*fly.icon->gameObject(), showNode->gameObject());
        engine::Transform* t = icon->transform();
        // A pooled icon still has the scale and place of its last flight, so both are set again.
        t->set_localScale(Vector3::one() * kIconScale);
        t->set_localPosition(pos);
        const float flight = engine::Random::Range(0.5f, 0.7f);
        const Vector3 burst(pos.x + engine::Random::Range(-kBurst, kBurst), pos.y + engine::Random::Range(-kBurst, kBurst), 0);
        // Scatters the icons up to 200 units each way before they fly on. Burst and flight
        // together take 0.7 to 1 s, and types 5 and 10 hang for 0.3 s in between.
        engine::Sequence seq = engine::DOTween::Sequence().Append(engine::DOLocalMove(t, burst, engine::Random::Range(0.2f, 0.3f)));
        if (pauses) seq.AppendInterval(kExpPause);
        engine::Ref<engine::GameObject> ref(icon);
        // Only the first icon brings the landing effect, so a reward shows it once and not twenty
        // times; type 11 has none.
        const bool spawnsVfx = i == 0 && type != 11;
        engine::Ref<UIHomeManager> self(this);
        seq.Append(engine::DOMove(t, targetPos, flight).SetEase(engine::Ease::InCubic))
            .Join(engine::DOScale(t, 1.f, flight).SetEase(engine::Ease::InCubic))
            .AppendCallback([ref, spawnsVfx, self, targetPos] {
                // Looked up again on landing because the pool may be gone by then. The icon goes
                // back even if this manager no longer exists; only the effect needs it.
                ObjectPoolManager* p = ObjectPoolManager::Instance();
                if (!p) return;
                if (ref) p->RecycleObj(ref.get());
                if (spawnsVfx && self && self->rewardVfx && self->showNode) {
                    engine::GameObject* vfx = p->GetObj(*self->rewardVfx, self->showNode.get());
                    if (vfx) vfx->transform()->set_position(targetPos);
                }
            })
            .SetTarget(this);
    }
}
