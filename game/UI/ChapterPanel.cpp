/*
 * Fills an island panel in layers: InitLock sets only the picture, InitOutside adds the name and
 * previews, and InitCurrent adds the star level. OnEnable is separate and acts only on a panel
 * with `btn`: it fades the panel in, then shows either the lock or the leave button, depending on
 * whether the leave task is running. Both branches end by enabling the map's scroll view after a
 * delay, which ends the block that ChapterLayer::OnOpen sets.
 */
#include "UI/ChapterPanel.h"

#include <sstream>

#include "Data/CfgChapter.h"
#include "Managers/BuildManager.h"
#include "Managers/HomeManager.h"
#include "Managers/TaskManager.h"
#include "Tools/Number.h"
#include "UI/UIHomeManager.h"
#include "engine/core/GameObject.h"
#include "engine/i18n/Localization.h"
#include "engine/tween/DOTween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Shadow.h"

namespace {

struct NamePalette {
    engine::Color text;
    engine::Color shadow;
};

const std::array<NamePalette, ChapterPanel::kPictures> kPalette{{
    {engine::Color::FromRGBA32(0xE5, 0xFF, 0xB9), engine::Color::FromRGBA32(0x08, 0x7A, 0x08)},
    {engine::Color::FromRGBA32(0xFF, 0xE3, 0x73), engine::Color::FromRGBA32(0xAC, 0x35, 0x00)},
    {engine::Color::FromRGBA32(0xFF, 0xFF, 0xFF), engine::Color::FromRGBA32(0x0F, 0x70, 0xC2)},
    {engine::Color::FromRGBA32(0xFF, 0xFF, 0xFF), engine::Color::FromRGBA32(0xD7, 0x2D, 0x9D)},
}};

// Islands count from 1 and repeat every four: 1 gives 0, 4 gives 3, 5 gives 0 again. Adding
// kPictures keeps the result in range for numbers below 1, where % is negative: island 0 gives -1,
// then 3.
int PaletteOf(int island) { return ((island - 1) % ChapterPanel::kPictures + ChapterPanel::kPictures) % ChapterPanel::kPictures; }

void Show(engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

std::string ChapterPanel::IslandName(int island) {
    return engine::Localization::Instance().Get("IslandName" + std::to_string(island));
}

// Takes a palette index, not an island number. It must not be negative, because % would keep the
// sign and the cast would turn it into a huge index.
void ChapterPanel::PaintName(engine::Text& text, int paletteIndex) {
    const NamePalette& colours = kPalette[static_cast<std::size_t>(paletteIndex % kPictures)];
    text.color = colours.text;
    if (auto* shadow = text.gameObject()->GetComponent<engine::Shadow>()) shadow->effectColor = colours.shadow;
}

void ChapterPanel::InitLock(int level) {
    if (image) image->set_sprite(sprites[static_cast<std::size_t>(PaletteOf(level))]);
}

void ChapterPanel::InitCurrent(int level) {
    InitOutside(level);
    const ChapterData* row = CfgChapter::Instance().GetData(level);
    if (txtStar) txtStar->set_text(std::to_string(row ? row->starLv : 0));
}

void ChapterPanel::InitOutside(int level) {
    InitLock(level);
    if (txtName) {
        txtName->set_text(IslandName(level));
        PaintName(*txtName, PaletteOf(level));
    }
    const ChapterData* row = CfgChapter::Instance().GetData(level);
    // A missing row gives zeros, and zero means no machine. Each machine keeps its own cell, so a
    // zero in the middle leaves a gap.
    const std::array<int, kMachineCells> machines{row ? row->newMac1 : 0, row ? row->newMac2 : 0, row ? row->newMac3 : 0};
    int shown = 0;
    for (std::size_t i = 0; i < newUnlocks.size(); ++i) {
        ChapterItem* cell = newUnlocks[i].get();
        if (!cell) continue;
        // The index test comes first because `newUnlocks` has more cells than `machines`. It also
        // makes this false for the partner cells, which hides any partner from an earlier fill
        // before the list below is read.
        const bool machine = i < kMachineCells && machines[i] > 0;
        cell->gameObject()->SetActive(machine);
        if (machine) {
            cell->InitMachine(machines[i]);
            ++shown;
        }
    }
    // Partner ids are separated by semicolons. After two machines, "2;5" puts partner 2 in cell 3
    // and partner 5 in cell 4; after three machines only partner 2 fits under kMaxPreviews.
    std::istringstream list(row ? row->newPartner : std::string("0"));
    std::size_t j = 0;
    for (std::string entry; std::getline(list, entry, ';');) {
        if (entry == "0" || entry.empty()) continue;
        // `j` advances for each real entry, even one that is then dropped, while "0" and empty
        // entries take no cell: "0;7" puts partner 7 in cell 3.
        const std::size_t at = kMachineCells + j++;
        if (shown >= kMaxPreviews || at >= newUnlocks.size() || !newUnlocks[at]) continue;
        newUnlocks[at]->gameObject()->SetActive(true);
        // Entries must start with a number, as std::stoi throws otherwise.
        newUnlocks[at]->InitPartner(std::stoi(entry));
        ++shown;
    }
}

void ChapterPanel::OnEnable() {
    if (!btn) return;
    // Both start hidden so that the outcome of the previous opening does not show before this one
    // is decided.
    Show(btn.get(), false);
    Show(lockNode.get(), false);
    if (canvasGroup) {
        canvasGroup->alpha = 0;
        engine::Ref<engine::CanvasGroup> group = canvasGroup;
        // If the group is gone the getter reports 1, the tween's end value.
        engine::DOTween::To([group] { return group ? group->alpha : 1.f; },
                            [group](float a) {
                                if (group) group->alpha = a;
                            },
                            1.f, kFadeSeconds)
            .SetTarget(this);
    }
    const HomeManager* home = HomeManager::Instance();
    const TaskManager* tasks = TaskManager::Instance();
    const int circulate = home ? home->circulate : 0;
    if (tasks && tasks->IsTasking(circulate + TaskManager::kLeaveTaskBase)) {
        ShowLeaveButton();
        return;
    }
    Show(lockNode.get(), true);
    engine::Ref<engine::ScrollRect> view = scroll;
    // The delay equals the fade time and the strip's slide, 0.3 s each, so dragging starts once
    // the panel is in place.
    engine::DOTween::DelayedCall(kButtonDelay, [view] {
        if (view) view->set_enabled(true);
    }).SetTarget(this);
}

// Relies on OnEnable having checked `btn`.
void ChapterPanel::ShowLeaveButton() {
    const HomeManager* home = HomeManager::Instance();
    const BuildManager* build = BuildManager::Instance();
    const engine::BigDecimal require = build ? build->GetLeaveRequire() : engine::BigDecimal();
    // Holding exactly the required pence is enough. This is decided once per enable, so pence
    // earned while the map is open does not unlock the button.
    const bool affordable = home && require <= home->pence;
    if (txtPence) txtPence->set_text(Number::Numdispose(require));
    if (auto* button = btn->GetComponent<engine::Button>()) button->set_interactable(affordable);
    if (auto* gray = btn->GetComponent<engine::GrayEffect>()) gray->set_factor(affordable ? 0.f : 1.f);
    engine::Ref<engine::GameObject> leave = btn;
    engine::Ref<engine::ScrollRect> view = scroll;
    // Waits 0.3 s, grows from 0.5 to 1.1 in 0.2 s and settles at 1 in 0.1 s, so scrolling returns
    // after 0.6 s. The first callback sets the small scale just before the growth begins.
    engine::DOTween::Sequence()
        .AppendInterval(kButtonDelay)
        .AppendCallback([leave] {
            if (!leave) return;
            leave->SetActive(true);
            leave->transform()->set_localScale(engine::Vector3::one() * kButtonFrom);
        })
        .Append(engine::DOScale(btn->transform(), kButtonOvershoot, kGrowSeconds))
        .Append(engine::DOScale(btn->transform(), 1.f, kSettleSeconds))
        .AppendCallback([leave, view, affordable] {
            // Comes before the early return, so the map can be scrolled even when the button is
            // not affordable or no finger is showing.
            if (view) view->set_enabled(true);
            UIHomeManager* hud = UIHomeManager::Instance();
            if (!affordable || !leave || !hud || !hud->finger || !hud->finger->activeSelf()) return;
            // The finger is only moved, never switched on here, and it waits until the button has
            // its final size.
            hud->finger->transform()->set_position(leave->transform()->position());
            if (auto* canvas = hud->finger->GetComponent<engine::Canvas>()) canvas->sortingOrder = kFingerSorting;
        })
        .SetTarget(this);
}
