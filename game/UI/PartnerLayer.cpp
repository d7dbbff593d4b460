/*
 * Start makes one cell per partner, and all three tabs share that single list. RefreshContent
 * sorts it by state and cfgId, hides the cells of other tabs and stacks the rest in sections, each
 * starting at the height the one before returned. A tab switch only repeats this layout, without
 * making cells. Red marks go the other way: tabs collect them from the cells, so cells are updated
 * first. Opening may come before Start, and built_ tells the two cases apart.
 */
#include "UI/PartnerLayer.h"

#include <algorithm>

#include "Data/CfgChapter.h"
#include "Data/CfgMachine.h"
#include "Data/CfgReward.h"
#include "Managers/AudioManager.h"
#include "Managers/HomeManager.h"
#include "Managers/PartnerManager.h"
#include "UI/ItemPartner.h"
#include "UI/PartnerLook.h"
#include "UI/PooledList.h"
#include "UI/TabHost.h"
#include "UI/UIHomeManager.h"
#include "engine/core/GameObject.h"
#include "engine/tween/DOTween.h"
#include "engine/ui/Canvas.h"

namespace {

constexpr int kFingerSorting = 10;
constexpr float kCloseShift = -250;
constexpr float kCloseDelay = 0.4f;
constexpr float kCloseSeconds = 0.3f;
constexpr std::array<const char*, PartnerLayer::kTabs> kBgColors{"#00a8ff", "#9050ff", "#e88b3d"};
constexpr std::array<const char*, PartnerLayer::kTabs> kInnerColors{"#24B4FE", "#9a58ff", "#f19940"};

int Circulate() {
    const HomeManager* home = HomeManager::Instance();
    return home ? home->circulate : 0;
}

// The island's last stage: the last of the chapter's ";" list.
int LastStage() {
    // Chapters are looked up from 1 while circulate counts from 0.
    const ChapterData* chapter = CfgChapter::Instance().GetData(Circulate() + 1);
    if (!chapter) return 0;
    const std::string& stages = chapter->Battle;
    const auto cut = stages.find_last_of(';');
    // "4;5;6" gives 6, and a text without ";" is read whole. An empty text gives 0.
    return std::atoi(stages.c_str() + (cut == std::string::npos ? 0 : cut + 1));
}

// Whether the partner can be had on this island at all.
bool OnThisIsland(int cfgId, int lastStage) {
    // The tests go up by cfgId, and each relies on the ones before having taken the lower numbers.
    if (cfgId <= PartnerManager::kLastRateDuty) return CfgMachine::Instance().GetRequireStar(Circulate(), cfgId - 1, 0) != 0;
    if (cfgId <= 17) return true;
    if (cfgId <= PartnerManager::kLastStationPartner) return CfgChapter::Instance().CheckPartnerEnabled(cfgId, Circulate());
    // Travelers depend on how far the island goes: cfgId 36 asks for the reward entry of guest 10
    // and is available if the last stage reaches it.
    return lastStage >= CfgReward::Instance().GetIdByGuest(cfgId - 26);
}

// Sets x as well as y.
void SetY(engine::Component* part, float x, float y) {
    if (auto* rect = part ? part->gameObject()->GetComponent<engine::RectTransform>() : nullptr) rect->set_anchoredPosition({x, y});
}

}  // namespace

int PartnerLayer::TabOf(int cfgId) {
    if (cfgId <= PartnerManager::kLastRateDuty) return 0;
    return cfgId <= PartnerManager::kLastStationPartner ? 1 : 2;
}

void PartnerLayer::Awake() {
    LayerBase::Awake();
    engine::Ref<PartnerLayer> self(this);
    if (tabHost) tabHost->onChanged = [self](int index) {
        if (self) self->DoSwitch(index);
    };
}

void PartnerLayer::Start() {
    PartnerManager* partners = PartnerManager::Instance();
    // Leaving here keeps built_ false, so later openings skip the cost refresh too.
    if (!partners || !cells) return;
    const int lastStage = LastStage();
    const int first = PartnerManager::kFirstMachinePartner;
    cells->Show(PartnerManager::kPartners - first + 1, [&](engine::GameObject& row, int index) {
        auto* cell = row.GetComponent<ItemPartner>();
        if (!cell) return;
        // Row 0 is the first machine partner, kept at its cfgId - 1; the partners before it get no
        // cell.
        const PartnerMeta& meta = partners->partners[static_cast<std::size_t>(first - 1 + index)];
        if (OnThisIsland(meta.cfgId, lastStage)) {
            cell->Init(meta);
        } else {
            cell->InitUnable(meta);
        }
        items.emplace_back(cell);
    });
    built_ = true;
    // Needs the finished list, since it sorts, shows and places the cells.
    RefreshContent(true);
    RefreshCosts();
}

void PartnerLayer::OnDestroy() { items.clear(); }

// Searches by cfgId because sorting changes the positions in the list. Null when there is no such
// cell.
ItemPartner* PartnerLayer::CellOf(int cfgId) const {
    for (const auto& cell : items) {
        if (cell && cell->cfgId == cfgId) return cell.get();
    }
    return nullptr;
}

// Redraws the cell where it stands; a change of state also needs RefreshContent to move it to its
// section.
void PartnerLayer::RefreshCard(const PartnerMeta& data) {
    if (ItemPartner* cell = CellOf(data.cfgId)) cell->Init(data);
}

void PartnerLayer::RefreshCosts() {
    for (const auto& cell : items) {
        if (cell) cell->UpdateCost();
    }
    RefreshRedMark();
}

void PartnerLayer::RefreshRedMark() {
    // Starts with no marks and looks at the cells of all tabs, so a tab loses its mark once none
    // of its cells shows one.
    std::array<bool, kTabs> marked{};
    for (const auto& cell : items) {
        if (cell && cell->MarkShown()) marked[static_cast<std::size_t>(TabOf(cell->cfgId))] = true;
    }
    for (int i = 0; i < kTabs; ++i) {
        if (tabMarks[i]) tabMarks[i]->SetActive(marked[i]);
    }
}

void PartnerLayer::RefreshItemRedMark(int cfgId) {
    if (ItemPartner* cell = CellOf(cfgId)) cell->RefreshMark();
    RefreshRedMark();
}

void PartnerLayer::RefreshDesc() {
    for (const auto& cell : items) {
        // Cells in a state below kLocked keep the look they have.
        if (!cell || cell->state < ItemPartner::kLocked) continue;
        cell->InitInfo(cell->meta);
        cell->RefreshDesc();
    }
}

// Places the shown cells of the states from `lowest` to `state` below `top`; a non-empty
// section shows its header and adds `gap`. The height so far, grown by this section.
float PartnerLayer::LaySection(int state, int lowest, float a, float top, float gap, int header) {
    int n = 0;
    for (const auto& cell : items) {
        if (!cell || !cell->gameObject()->activeSelf() || cell->state > state || cell->state < lowest) continue;
        // Columns stand at -342, 0 and 342. The fifth cell has n = 4, so it goes to the middle of
        // the second row.
        SetY(cell.get(), static_cast<float>(n % 3) * kColumnStep - kColumnStep, top - a - static_cast<float>(n / 3) * kRowStep);
        ++n;
    }
    // The first header keeps its own place; the others move down with the height used so far.
    if (header > 0) SetY(titles[header].get(), 0, kHeaderY - a);
    if (titles[header]) titles[header]->gameObject()->SetActive(n > 0);
    // Rounded up to full rows: 4 cells take 2 rows, 1080 high.
    const float rows = static_cast<float>((n + 2) / 3) * kRowStep;
    return a + rows + (n > 0 ? gap : 0);
}

void PartnerLayer::RefreshContent(bool isUpdate) {
    // Higher states come first, then lower cfgIds. LaySection places cells in list order, so this
    // also sets the order within each section.
    std::stable_sort(items.begin(), items.end(), [](const engine::Ref<ItemPartner>& a, const engine::Ref<ItemPartner>& b) {
        if (a->state != b->state) return a->state > b->state;
        return a->cfgId < b->cfgId;
    });
    for (const auto& cell : items) {
        // Has to come before the sections are laid, because they skip inactive cells.
        if (cell) cell->gameObject()->SetActive(TabOf(cell->cfgId) == tab);
    }
    // The owned section starts lower, under the first header.
    float a = LaySection(ItemPartner::kOwned, ItemPartner::kOwned, 0, kOwnedTop, 0, 0);
    // Makes up for the two start heights, -552 and -220. With 4 owned cells the height is 1080 +
    // 332 + 140 = 1552, so the next section's first row is at -1772.
    a += kFirstSection;
    if (titles[0] && titles[0]->gameObject()->activeSelf()) a += kHeaderGap;
    a = LaySection(ItemPartner::kObtainable, ItemPartner::kLocked, a, kSectionTop, kHeaderGap, 1);
    a = LaySection(ItemPartner::kUnavailable, ItemPartner::kUnavailable, a, kSectionTop, kLastHeaderGap, 2);
    if (content) {
        const float visible = viewport ? viewport->rect().height : 0.f;
        // Never shorter than the visible area, even with few cells.
        content->set_sizeDelta({content->sizeDelta().x, std::max(a + kBottomGap, visible)});
        // A tab switch goes back to the top; an update leaves the player's scroll position alone.
        if (!isUpdate) content->set_anchoredPosition({content->anchoredPosition().x, 0});
    }
}

void PartnerLayer::DoSwitch(int index) {
    // Choosing the current tab again does nothing, not even the sound.
    if (index == tab || index < 0 || index >= kTabs) return;
    tab = index;
    for (const auto& title : titles) {
        if (title && index < static_cast<int>(titleSprites.size())) title->set_sprite(titleSprites[static_cast<std::size_t>(index)]);
    }
    RefreshContent(false);
    if (bgNode) bgNode->color = PartnerLook::Hex(kBgColors[index]);
    if (bgInner) bgInner->color = PartnerLook::Hex(kInnerColors[index]);
    UIHomeManager* hud = UIHomeManager::Instance();
    // The finger points at the third tab, so it has done its work once that tab is chosen.
    if (index == 2 && hud && hud->finger && hud->finger->activeSelf()) hud->finger->SetActive(false);
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayClick();
}

void PartnerLayer::OnOpen() {
    if (content) content->set_anchoredPosition({content->anchoredPosition().x, 0});
    // Always back on the machine tab.
    if (tabHost) {
        tabHost->ChangeTab(0);
    } else {
        DoSwitch(0);
    }
    if (btnClose) {
        engine::Transform* close = btnClose->transform();
        // The resting place is read before the shift, as the slide has to end there.
        const engine::Vector3 rest = close->localPosition();
        close->set_localPosition(rest + engine::Vector3(kCloseShift, 0, 0));
        engine::DOLocalMoveX(close, rest.x, kCloseSeconds).SetDelay(kCloseDelay).SetTarget(close);
    }
    UIHomeManager* hud = UIHomeManager::Instance();
    if (hud && hud->finger && hud->finger->activeSelf() && tabHost && tabHost->tabs[2]) {
        if (auto* canvas = hud->finger->GetComponent<engine::Canvas>()) canvas->sortingOrder = kFingerSorting;
        hud->finger->transform()->set_position(tabHost->tabs[2]->transform()->position());
    }
    // Without cells there is nothing to refresh yet; Start does it after making them.
    if (built_) RefreshCosts();
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayLayer();
}

void PartnerLayer::AfterClose() {
    PartnerManager* partners = PartnerManager::Instance();
    // Partners still queued here were not shown by the detail popup when it closed.
    if (partners && !partners->newPartnerIds.empty()) partners->OpenIdle();
    if (UIHomeManager* hud = UIHomeManager::Instance(); hud && hud->finger) hud->finger->SetActive(false);
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayClick();
    LayerBase::AfterClose();
}
