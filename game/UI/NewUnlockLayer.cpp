/*
 * Walks a chapter row through up to three lists: machines, partners, weapons. Opening the screen
 * starts the first Init method. Each one fills pending_ and calls ShowPage, or hands over to the
 * next when it has no ids. ShowPage takes ids off pending_, and a tap in DoNextStep shows the rest
 * or moves to the next list. closable ties it together: it is false while a page pops in, which
 * holds back both the tap and CanClose. Finish marks the run complete, so that AfterClose opens
 * the greeting.
 */
#include "UI/NewUnlockLayer.h"

#include <sstream>

#include "Data/CfgDialog.h"
#include "Managers/AudioManager.h"
#include "Managers/HomeManager.h"
#include "Managers/LayerHomeManager.h"
#include "Tools/Utils.h"
#include "UI/ChapterPanel.h"
#include "UI/TaskPanel.h"
#include "UI/UIHomeManager.h"
#include "engine/core/GameObject.h"
#include "engine/i18n/LocalizedText.h"
#include "engine/tween/DOTween.h"

using engine::Vector3;

namespace {

int Circulate() {
    const HomeManager* home = HomeManager::Instance();
    return home ? home->circulate : 0;
}

// The ids of a ";" list; "0" is none.
std::vector<int> Ids(const std::string& list) {
    // "3;0;7" gives 3 and 7, and empty entries are dropped as well. An entry that does not start
    // with a number makes std::stoi throw.
    std::vector<int> ids;
    std::istringstream in(list);
    for (std::string entry; std::getline(in, entry, ';');) {
        if (!entry.empty() && entry != "0") ids.push_back(std::stoi(entry));
    }
    return ids;
}

}  // namespace

// Row n - 1 holds the n positions of a page with n cells, so each row must keep exactly that many.
// Five cells stand as three above and two below, the lower pair centred at -145 and 145.
const std::array<std::vector<Vector3>, NewUnlockLayer::kCells>& NewUnlockLayer::Positions() {
    static const std::array<std::vector<Vector3>, kCells> positions{{
        {Vector3(0, 266, 0)},
        {Vector3(-160, 266, 0), Vector3(160, 266, 0)},
        {Vector3(-290, 266, 0), Vector3(0, 266, 0), Vector3(290, 266, 0)},
        {Vector3(-160, 266, 0), Vector3(160, 266, 0), Vector3(-160, -154, 0), Vector3(160, -154, 0)},
        {Vector3(-290, 266, 0), Vector3(0, 266, 0), Vector3(290, 266, 0), Vector3(-145, -154, 0), Vector3(145, -154, 0)},
    }};
    return positions;
}

void NewUnlockLayer::OpenGreetingDialog() {
    LayerHomeManager* router = LayerHomeManager::Instance();
    if (!router) return;
    const CfgDialog& dialogs = CfgDialog::Instance();
    // The same Circulate() + 1 picks the chapter row in OnOpen, so the name and the unlocks belong
    // to one island.
    const std::string words = Utils::FillArg(dialogs.GetDesc(kGreetingDialog), ChapterPanel::IslandName(Circulate() + 1));
    router->OpenDialogLayerWithWords(words, dialogs.GetName(kGreetingDialog), kGreetingDialog, 0);
}

void NewUnlockLayer::Awake() {
    LayerBase::Awake();
    engine::Ref<NewUnlockLayer> self(this);
    if (btnNext) btnNext->onClick.AddListener([self] {
        if (self) self->DoNextStep();
    });
}

void NewUnlockLayer::OnOpen() {
    const ChapterData* row = CfgChapter::Instance().GetData(Circulate() + 1);
    // The row is copied. Without one, a default ChapterData replaces what an earlier opening left
    // here.
    data = row ? *row : ChapterData{};
    step = -1;
    closable = false;
    finished_ = false;
    HideCells();
    if (txtTip) {
        engine::Ref<engine::Text> tipText = txtTip;
        const auto getter = [tipText] { return tipText ? tipText->color : engine::Color::white(); };
        const auto setter = [tipText](engine::Color c) {
            if (tipText) tipText->color = c;
        };
        // The tip fades to full alpha in one second and down to 0.2 in the next. The loop has no
        // end, so OnClose has to kill it.
        seq_ = engine::DOTween::Sequence()
                   .Append(engine::DOFade(getter, setter, 1.f, kBlinkSeconds))
                   .Append(engine::DOFade(getter, setter, kBlinkLow, kBlinkSeconds))
                   .SetLoops(-1)
                   .SetTarget(this);
    }
    InitMachines();
}

void NewUnlockLayer::InitMachines() {
    // step is set before ShowPage, which picks the cells' Init method by it, and DoNextStep reads
    // it to find the next list.
    step = kMachines;
    pending_.clear();
    // The second machine is looked at only when there is a first one.
    if (data.newMac1 <= 0) return InitPartners();
    pending_.push_back(data.newMac1);
    // The third new machine is not presented.
    if (data.newMac2 >= 1) pending_.push_back(data.newMac2);
    engine::LocalizedText::Term(txtTitle.get(), "NewMachineUnlocked");
    ShowPage();
}

void NewUnlockLayer::InitPartners() {
    step = kPartners;
    pending_ = Ids(data.newPartner);
    if (pending_.empty()) return InitWeapons();
    engine::LocalizedText::Term(txtTitle.get(), "NewPartnerUnlocked");
    ShowPage();
}

void NewUnlockLayer::InitWeapons() {
    step = kWeapons;
    pending_ = Ids(data.newWeapon);
    // Weapons are the last list, so with none the run is complete without another tap.
    if (pending_.empty()) {
        Finish();
        return;
    }
    engine::LocalizedText::Term(txtTitle.get(), "NewWeaponUnlocked");
    ShowPage();
}

void NewUnlockLayer::ShowPage() {
    HideCells();
    // pending_ must not be empty here, as n - 1 picks the row of positions; the callers check
    // that. Seven ids make a page of five, then one of two.
    const std::size_t n = std::min<std::size_t>(pending_.size(), kCells);
    const std::vector<Vector3>& at = Positions()[n - 1];
    closable = false;
    engine::Sequence pop = engine::DOTween::Sequence();
    for (std::size_t i = 0; i < n; ++i) {
        ItemUnlock* cell = items[i].get();
        if (!cell) continue;
        const int id = pending_[i];
        if (step == kMachines) cell->InitMachine(id);
        else if (step == kPartners) cell->InitPartner(id);
        else cell->InitWeapon(id);
        cell->gameObject()->SetActive(true);
        cell->transform()->set_localPosition(at[i]);
        cell->transform()->set_localScale(Vector3::zero());
        // Joined, the cells pop together: up to 1.1 in 0.2 seconds, then back to 1 in 0.1.
        pop.Join(engine::DOTween::Sequence()
                     .Append(engine::DOScale(cell->transform(), kOvershoot, kGrowSeconds))
                     .Append(engine::DOScale(cell->transform(), 1.f, kSettleSeconds)));
    }
    // Dropped only after the loop has read them. What remains tells DoNextStep that this list
    // needs another page.
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(n));
    if (titleNode) {
        titleNode->set_localScale(Vector3::zero());
        pop.Join(engine::DOTween::Sequence()
                     .Append(engine::DOScale(titleNode.get(), kTitleOvershoot, kGrowSeconds))
                     .Append(engine::DOScale(titleNode.get(), 1.f, kSettleSeconds)));
    }
    if (shine) {
        shine->set_localScale(Vector3::zero());
        pop.Join(engine::DOScale(shine.get(), kShineScale, kGrowSeconds));
    }
    // Appended after the joined tweens, so taps count only once the page has settled, about 0.3
    // seconds in.
    pop.AppendCallback([this] { closable = true; }).SetTarget(this);
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(openSound);
}

void NewUnlockLayer::HideCells() {
    for (const auto& cell : items)
        if (cell) cell->gameObject()->SetActive(false);
}

void NewUnlockLayer::DoNextStep() {
    if (!closable || !IsOpen()) return;
    // Cleared at once, so a second tap cannot skip the page that comes next.
    closable = false;
    if (!pending_.empty()) return ShowPage();
    if (step == kWeapons) {
        Finish();
        return;
    }
    HideCells();
    if (step == kMachines) InitPartners();
    else InitWeapons();
}

void NewUnlockLayer::Finish() {
    // Both flags go before Close: AfterClose greets only when finished_ is set, and CanClose would
    // refuse while closable is still false from the tap or from OnOpen.
    finished_ = true;
    closable = true;
    Close();
}

void NewUnlockLayer::OnClose() {
    closable = false;
    seq_.Kill();
}

void NewUnlockLayer::AfterClose() {
    // Left by the back key, the greeting is skipped.
    if (!finished_) return;
    if (UIHomeManager* hud = UIHomeManager::Instance()) {
        // The HUD object is made active before its parts are hidden and the task panel is shrunk
        // to nothing, all ahead of the greeting.
        hud->gameObject()->SetActive(true);
        hud->HideAllUI();
        if (hud->taskPanel) hud->taskPanel->transform()->set_localScale(Vector3::zero());
    }
    OpenGreetingDialog();
}
