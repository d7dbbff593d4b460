/*
 * Announces an unlocked feature: its icon and name grow on the screen, then the icon flies to the
 * feature's place on the HUD and the button there is revealed. Init starts the show, and Close,
 * called from outside or by the timer, starts the flight. Arrive then shuts the screen through
 * Disable, applies the feature's effects and animates the button, and EndStep finishes with the
 * finger and the home callback. Harvester leaves this path in Close, as it has no place to fly to.
 * The table kRows ties each feature to its term and button, and pending_ holds features waiting
 * for their turn.
 */
#include "UI/NewFeatureLayer.h"

#include "Home/SmithHouse.h"
#include "Managers/AudioManager.h"
#include "Managers/BuildManager.h"
#include "Managers/GuideManager.h"
#include "Managers/BattleManager.h"
#include "Managers/HomeManager.h"
#include "Managers/LayerHomeManager.h"
#include "Managers/PartnerManager.h"
#include "Managers/SettleManager.h"
#include "Managers/TaskManager.h"
#include "Managers/TechManager.h"
#include "UI/BannerTask.h"
#include "UI/OrderEventPanel.h"
#include "UI/TaskPanel.h"
#include "UI/UIHomeManager.h"
#include "engine/core/GameObject.h"
#include "engine/i18n/LocalizedText.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/WidgetTweens.h"
#include "engine/ui/Canvas.h"

using engine::Vector3;
using ObjectRef = UIHomeManager::ObjectRef;

namespace {

// What each feature reveals on the HUD: the button (none for Task, OrderEvent and Harvester) and
// whether the finger points at it afterwards.
struct FeatureRow {
    FeatureIds id;
    const char* term;
    // A pointer to a HUD member, not a button, so the table can be constant and is resolved
    // against whichever HUD is passed in.
    ObjectRef UIHomeManager::*button;
    bool pointer;
};

// Rows are found by id, so their order is free. Several features share one button, such as Partner
// with Traveler and Tech with Engine, so a button can't be traced back to a single feature.
constexpr FeatureRow kRows[] = {
    {FeatureIds::Shop, "Shop", &UIHomeManager::btnShop, true},
    {FeatureIds::Partner, "Partner", &UIHomeManager::btnPartner, false},
    {FeatureIds::Equip, "Character", &UIHomeManager::btnEquip, false},
    {FeatureIds::Advance, "AdventureMedal", &UIHomeManager::btnAdvance, true},
    {FeatureIds::Fund, "Fund", &UIHomeManager::btnFund, false},
    {FeatureIds::DoubleProfit, "EfficientOperation", &UIHomeManager::btn2x, true},
    {FeatureIds::Traveler, "Traveler", &UIHomeManager::btnPartner, true},
    {FeatureIds::Task, "Quests", nullptr, false},
    {FeatureIds::Chapter, "IslandMap", &UIHomeManager::btnChapter, false},
    {FeatureIds::Tech, "TechTree", &UIHomeManager::btnTech, false},
    {FeatureIds::Engine, "Engine", &UIHomeManager::btnTech, true},
    {FeatureIds::Express, "SnailExpress", &UIHomeManager::btnExpress, false},
    {FeatureIds::Harvester, "Harvester", nullptr, false},
    {FeatureIds::Cloth, "Gear", &UIHomeManager::btnEquip, false},
    {FeatureIds::OrderEvent, "OrderEvent", nullptr, false},
    {FeatureIds::Empire, "EmpirePass", &UIHomeManager::btnEmpire, false},
    {FeatureIds::Challenge, "DailyChallenge", &UIHomeManager::btnChallenge, true},
};

// The forge's announcement ends with the smith house showing its widget.
void OpenSmithUISet() {
    const BuildManager* build = BuildManager::Instance();
    if (build && build->smithHouse) build->smithHouse->OpenUISet();
}

// Returns null for an id without a row; callers must test it.
const FeatureRow* RowOf(FeatureIds id) {
    for (const FeatureRow& row : kRows) {
        if (row.id == id) return &row;
    }
    return nullptr;
}

// Null both for a feature without a button and for a HUD whose reference is empty. For Shop the
// expression reads hud.btnShop.
engine::GameObject* ButtonOf(const UIHomeManager& hud, FeatureIds id) {
    const FeatureRow* row = RowOf(id);
    return row && row->button ? (hud.*(row->button)).get() : nullptr;
}

// Index counts from 0, so a button with three children has no child 3 and gives null.
engine::Transform* ChildOf(const engine::GameObject* object, int index) {
    if (!object || object->transform()->childCount() <= index) return nullptr;
    return object->transform()->GetChild(index);
}

const engine::Image* ImageAt(const engine::Transform* at) {
    return at ? at->gameObject()->GetComponent<engine::Image>() : nullptr;
}

// The icon shown for a feature: most buttons keep it in their child 0.
const engine::Image* IconOf(const UIHomeManager& hud, FeatureIds id) {
    switch (id) {
    case FeatureIds::Fund: return ImageAt(hud.btnFund ? hud.btnFund->transform() : nullptr);
    case FeatureIds::Express: return ImageAt(hud.btnExpress ? hud.btnExpress->transform() : nullptr);
    case FeatureIds::DoubleProfit: return ImageAt(ChildOf(hud.btn2x.get(), 3));
    // Shares the partner button, so its own icon sits one level deeper: child 1 of child 0.
    case FeatureIds::Traveler: {
        const engine::Transform* icon = ChildOf(hud.btnPartner.get(), 0);
        return ImageAt(icon ? ChildOf(icon->gameObject(), 1) : nullptr);
    }
    case FeatureIds::Engine: return hud.imgEngine.get();
    case FeatureIds::Cloth: return hud.imgCloth.get();
    case FeatureIds::OrderEvent: return ImageAt(hud.orderEventPanel ? hud.orderEventPanel->transform() : nullptr);
    // It reveals no button of its own, but its icon is the task button's.
    case FeatureIds::Task: return ImageAt(ChildOf(hud.btnTask.get(), 0));
    // Features with no button, such as Harvester, pass null down the chain and come out with no
    // icon.
    default: return ImageAt(ChildOf(ButtonOf(hud, id), 0));
    }
}

// Where the icon flies: the revealed button, or the panel the feature lives in.
const engine::Transform* FlightOf(const UIHomeManager& hud, FeatureIds id) {
    // Task and OrderEvent have no button in the table, so they must be answered before the lookup
    // at the end, which would give them no target.
    if (id == FeatureIds::Task) return hud.taskPanel ? hud.taskPanel->transform() : nullptr;
    if (id == FeatureIds::OrderEvent) return hud.orderEventPanel ? hud.orderEventPanel->transform() : nullptr;
    if (id == FeatureIds::Fund && hud.btnFund) {
        // Its place is only laid out once it has been active.
        hud.btnFund->SetActive(true);
        // Hidden again at once, so that the button first appears when Arrive reveals it.
        hud.btnFund->SetActive(false);
    }
    const engine::GameObject* button = ButtonOf(hud, id);
    return button ? button->transform() : nullptr;
}

void Show(const ObjectRef& object) {
    if (object) object->SetActive(true);
}

}  // namespace

std::string NewFeatureLayer::TermOf(FeatureIds id) {
    const FeatureRow* row = RowOf(id);
    return row ? row->term : "";
}

void NewFeatureLayer::OnOpen() {
    if (txtTip) txtTip->gameObject()->SetActive(false);
    // Holds Close back until the opening animation has finished.
    closable = false;
}

// Sets up every widget from scratch, because Close leaves them shrunk, faded or moved. Widgets
// that are absent are skipped, and the sequence is built from those that remain.
void NewFeatureLayer::Init(FeatureIds id) {
    if (mask) {
        engine::Color dim = mask->color;
        dim.a = 0;
        mask->color = dim;
        engine::DOFade(mask.get(), kMaskAlpha, 0.2f);
    }
    unlockId = id;
    for (engine::Transform* node : {titleNode.get(), imageUnlock ? imageUnlock->transform() : nullptr,
                                    txtName ? txtName->transform() : nullptr}) {
        if (node) node->set_localScale(Vector3::zero());
    }
    if (shine) shine->set_localScale(Vector3::one());
    engine::LocalizedText::Term(txtName.get(), TermOf(id));
    const UIHomeManager* hud = UIHomeManager::Instance();
    if (imageUnlock) {
        // The previous flight ended over a HUD button, so the icon is brought back to its starting
        // place.
        imageUnlock->transform()->set_localPosition(Vector3::zero());
        const engine::Image* icon = hud ? IconOf(*hud, id) : nullptr;
        // Harvester has its own sprite since the HUD holds no icon for it; other features borrow
        // the HUD's, and an empty name is set when there is none.
        imageUnlock->set_sprite(id == FeatureIds::Harvester ? spriteHarvest : icon ? icon->sprite() : std::string());
    }
    const engine::Ref<NewFeatureLayer> self(this);
    engine::Sequence open = engine::DOTween::Sequence();
    if (imageUnlock) {
        open.Append(engine::DOScale(imageUnlock->transform(), 1.5f, 0.2f)).Append(engine::DOScale(imageUnlock->transform(), 1.3f, 0.1f));
    }
    // Title and name are tested together because each Join pairs the name with the title's tween
    // just before it.
    if (titleNode && txtName) {
        open.Append(engine::DOScale(titleNode.get(), 1.2f, 0.2f))
            .Join(engine::DOScale(txtName->transform(), 1.2f, 0.2f))
            .Append(engine::DOScale(titleNode.get(), 1.f, 0.1f))
            .Join(engine::DOScale(txtName->transform(), 1.f, 0.1f));
    }
    open.AppendCallback([self] {
            if (!self) return;
            if (self->txtTip) {
                self->txtTip->gameObject()->SetActive(true);
                // Blinks the hint between full and 0.2 alpha without end. It isn't given this
                // screen as target, so Close has to kill it by its own handle.
                self->seqTip = engine::DOTween::Sequence()
                                   .Append(engine::DOFade(self->txtTip.get(), 1.f, 1.f))
                                   .Append(engine::DOFade(self->txtTip.get(), 0.2f, 1.f))
                                   .SetLoops(-1);
            }
            // With the icon, title and name present, this comes 0.6 seconds after Init.
            self->closable = true;
        })
        .AppendInterval(kAutoClose)
        .AppendCallback([self] {
            // Closes by itself after the wait. An earlier Close kills this sequence, so the timer
            // can't fire into a later announcement.
            if (self) self->Close();
        })
        .SetTarget(this);
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(openSound);
}

// Starts the closing animation only; the screen itself shuts later, in Disable. Clearing closable
// first makes repeated calls do nothing.
void NewFeatureLayer::Close() {
    if (!closable) return;
    closable = false;
    // Must come before the tweens and delayed calls below, as they take this screen as their
    // target too and would be killed with the rest.
    engine::DOKill(this);
    if (titleNode) engine::DOScale(titleNode.get(), 0.f, 0.15f);
    if (mask) engine::DOFade(mask.get(), 0.f, 0.15f);
    if (shine) engine::DOScale(shine.get(), 0.f, 0.2f);
    if (txtName) engine::DOScale(txtName->transform(), 0.f, 0.15f);
    seqTip.Kill();
    const engine::Ref<NewFeatureLayer> self(this);
    // The icon shrinks where it is, then the HUD buttons and the guide are brought up. Arrive and
    // EndStep are not run on this path.
    if (unlockId == FeatureIds::Harvester) {
        if (imageUnlock) engine::DOScale(imageUnlock->transform(), 0.f, kHarvesterClose);
        engine::DOTween::DelayedCall(kHarvesterClose, [self] {
            if (!self) return;
            self->Disable();
            if (UIHomeManager* hud = UIHomeManager::Instance()) hud->ShowBtns();
            if (GuideManager* guide = GuideManager::Instance()) guide->DoGuide();
        }).SetTarget(this);
        return;
    }
    const UIHomeManager* hud = UIHomeManager::Instance();
    const engine::Transform* flight = hud ? FlightOf(*hud, unlockId) : nullptr;
    if (imageUnlock) {
        engine::Transform* icon = imageUnlock->transform();
        engine::Sequence fly = engine::DOTween::Sequence().Append(engine::DOScale(icon, 1.5f, 0.2f));
        // Without a target the icon only swells and shrinks in place. The target's position is
        // read once, when the flight is built.
        if (flight) fly.Append(engine::DOMove(icon, flight->position(), 0.4f));
        fly.Join(engine::DOScale(icon, 0.5f, 0.3f)).SetTarget(this);
    }
    // Arrival runs on its own delay instead of the flight's end, so the feature is still revealed
    // when there is no icon to fly.
    engine::DOTween::DelayedCall(kArrivalDelay, [self] {
        if (self) self->Arrive();
    }).SetTarget(this);
}

// Shuts the screen by calling the base Close directly, since this class's own Close would return
// early with closable already false. Then it opens at most one waiting feature, so two waiting ids
// are shown one after the other, each when the one before has shut.
void NewFeatureLayer::Disable() {
    finishing_ = true;
    LayerBase::Close();
    finishing_ = false;
    if (pending_.empty()) return;
    // Copied before the pop, which destroys the element that front refers to.
    const FeatureIds next = pending_.front();
    pending_.pop_front();
    if (LayerHomeManager* router = LayerHomeManager::Instance()) router->OpenNewFeatureLayer(next);
}

void NewFeatureLayer::Arrive() {
    UIHomeManager* hud = UIHomeManager::Instance();
    // Taken before Disable, which may open the next feature and so overwrite unlockId.
    const FeatureIds id = unlockId;
    Disable();
    if (!hud) return;
    ApplyEffects(*hud, id);
    // Task and OrderEvent stop here, having no button; ApplyEffects has already started their own
    // reveal and finger.
    const engine::Ref<engine::GameObject> button(ButtonOf(*hud, id));
    if (!button) return;
    button->SetActive(true);
    engine::Transform* at = button->transform();
    at->set_localScale(Vector3::one() * 0.5f);
    // The sequence is targeted at the HUD, not at this screen, so it keeps running when a
    // following announcement's Close kills the tweens of the screen.
    const engine::Ref<UIHomeManager> hudRef(hud);
    engine::DOTween::Sequence()
        .Append(engine::DOScale(at, 1.5f, 0.2f))
        .AppendCallback([hudRef, button] {
            if (!hudRef || !hudRef->vfxNew || !button) return;
            hudRef->vfxNew->SetActive(true);
            hudRef->vfxNew->transform()->set_position(button->transform()->position());
        })
        .Append(engine::DOScale(at, 1.f, 0.1f))
        .AppendCallback([id] {
            // Waits until the button is back to normal size.
            if (id != FeatureIds::Advance) return;
            if (SettleManager* settle = SettleManager::Instance()) settle->ResetSettle();
        })
        .AppendInterval(kEndDelay)
        .AppendCallback([id, button] {
            if (id == FeatureIds::Equip) OpenSmithUISet();
            // The first partner's and the travelers' announcements finish the stage that freed them.
            if (id == FeatureIds::Partner || id == FeatureIds::Traveler) {
                if (BattleManager* battle = BattleManager::Instance()) battle->CompleteStage();
            }
            // The screen is fetched through the router, so the callback holds no pointer to it.
            // EndStep runs even for a row without a pointer: Shop passes its button, Fund passes
            // null.
            if (LayerHomeManager* router = LayerHomeManager::Instance(); router && router->newFeatureLayer)
                router->newFeatureLayer->EndStep(RowOf(id) && RowOf(id)->pointer ? button.get() : nullptr);
        })
        .SetTarget(hud);
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(shineSound);
}

// Makes the HUD changes beyond showing the button, which Arrive does itself. Features that need
// nothing more, such as Advance and Challenge, fall to the default.
void NewFeatureLayer::ApplyEffects(UIHomeManager& hud, FeatureIds id) {
    switch (id) {
    case FeatureIds::Shop:
        UIHomeManager::SetBtnAvailable(hud.btnShop.get(), true);
        hud.CheckShop();
        break;
    case FeatureIds::Partner:
        UIHomeManager::SetBtnAvailable(hud.btnPartner.get(), true);
        if (const PartnerManager* partners = PartnerManager::Instance()) partners->CheckPartnerRedMark();
        break;
    case FeatureIds::Equip:
    case FeatureIds::Cloth: UIHomeManager::SetBtnAvailable(hud.btnEquip.get(), true); break;
    case FeatureIds::Fund:
    // Fund and Express sit on the same background, so whichever comes first shows it and the
    // second call changes nothing.
    case FeatureIds::Express: Show(hud.bgBtns[2]); break;
    case FeatureIds::DoubleProfit:
    case FeatureIds::Empire: Show(hud.bgBtns[1]); break;
    case FeatureIds::Chapter: UIHomeManager::SetBtnAvailable(hud.btnChapter.get(), true); break;
    case FeatureIds::Tech:
        UIHomeManager::SetBtnAvailable(hud.btnTech.get(), true);
        if (TechManager* tech = TechManager::Instance()) tech->researchState = -1;
        break;
    case FeatureIds::Engine:
        UIHomeManager::SetBtnAvailable(hud.btnTech.get(), true);
        hud.CheckShop();
        break;
    case FeatureIds::Task: {
        if (TaskManager* tasks = TaskManager::Instance()) tasks->InitTask(1);
        const engine::Ref<UIHomeManager> hudRef(&hud);
        // The bottom buttons come after one delay and the finger after two, so the banner's
        // position is read once the buttons have been shown.
        engine::DOTween::Sequence()
            .AppendInterval(kBottomDelay)
            .AppendCallback([hudRef] {
                if (hudRef) hudRef->ShowBottomBtns();
            })
            .AppendInterval(kBottomDelay)
            .AppendCallback([hudRef] {
                if (hudRef && hudRef->taskPanel && hudRef->taskPanel->banner)
                    PointFinger(*hudRef, hudRef->taskPanel->banner->transform());
            })
            .SetTarget(&hud);
        break;
    }
    case FeatureIds::OrderEvent: {
        OrderEventPanel* panel = hud.orderEventPanel.get();
        if (!panel) break;
        panel->gameObject()->SetActive(true);
        // Shrunk to nothing in the same call that activates it, so the panel grows into view. The
        // finger waits for the 0.3 seconds this takes.
        panel->transform()->set_localScale(Vector3::zero());
        panel->Init();
        const engine::Ref<UIHomeManager> hudRef(&hud);
        engine::DOTween::Sequence()
            .Append(engine::DOScale(panel->transform(), 1.1f, 0.2f))
            .Append(engine::DOScale(panel->transform(), 1.f, 0.1f))
            .AppendCallback([hudRef] {
                if (hudRef && hudRef->orderEventPanel) PointFinger(*hudRef, hudRef->orderEventPanel->transform());
            })
            .SetTarget(&hud);
        break;
    }
    default: break;
    }
}

// Last step of a button's reveal. A null button skips only the finger; the effect is still hidden
// and the home callback still runs.
void NewFeatureLayer::EndStep(engine::GameObject* button) {
    UIHomeManager* hud = UIHomeManager::Instance();
    if (hud && hud->vfxNew) hud->vfxNew->SetActive(false);
    if (hud && button) PointFinger(*hud, button->transform());
    if (HomeManager* home = HomeManager::Instance()) home->DoCallBack();
}

void NewFeatureLayer::PointFinger(UIHomeManager& hud, const engine::Transform* at) {
    if (!hud.finger || !at) return;
    hud.finger->SetActive(true);
    // The position is copied once, so the finger doesn't follow a target that moves later; call
    // this when the target is in its final place.
    hud.finger->transform()->set_position(at->position());
    // Raises the finger's own canvas, if it has one, above canvases with a lower order.
    if (auto* canvas = hud.finger->GetComponent<engine::Canvas>()) canvas->sortingOrder = kFingerSorting;
}
