/*
 * Shows a list of rewards as cells that pop in one after another, and credits them only when the
 * layer closes. OpenRewards lays out and animates the cells, the last one's sequence makes the
 * layer closable and later closes it by itself, OnClose pays out what the cells hold, and
 * AfterClose resumes the home flow. The items list is thus both what is on screen and what is
 * still owed, and listSerial_ tells a timer whether its list is still the latest.
 */
#include "UI/RewardLayer.h"

#include "Managers/AudioManager.h"
#include "Managers/HomeManager.h"
#include "Managers/GuideManager.h"
#include "Managers/LayerHomeManager.h"
#include "Managers/ObjectPoolManager.h"
#include "UI/PropCredit.h"
#include "UI/UIHomeManager.h"
#include "engine/core/GameObject.h"
#include "engine/tween/DOTween.h"

namespace {

void Play(const engine::AudioClipPtr& clip) {
    AudioManager* audio = AudioManager::Instance();
    if (audio && clip) audio->PlaySound(clip);
}

}  // namespace

// Places cell i of n. Full rows start at x = -300; the cells of a shorter last row are shifted by
// how many there are, so a single leftover sits at x = 0 and the first of two at -100. Rows go
// down by one pitch each.
engine::Vector3 RewardLayer::CellPosition(int i, int n) {
    const int full = kRowLength * (n / kRowLength);
    const int column = i % kRowLength;
    const float x = i < full ? -300.f + kCellPitch * static_cast<float>(column)
                             : kCellPitch * static_cast<float>(column) + 100.f - 100.f * static_cast<float>(n % kRowLength);
    return {x, kFirstRowY - kCellPitch * static_cast<float>(i / kRowLength), 0};
}

void RewardLayer::OnOpen() {
    closable = false;
    // Auto-close timers from an earlier opening no longer match and do nothing.
    ++listSerial_;
    Play(openSound);
}

// Takes a cell from the pool, or makes a new one when there is no pool. Null means the prefab or
// content is unset, or the object has no ItemProp.
ItemProp* RewardLayer::TakeCell() {
    if (!itemPrefab || !content) return nullptr;
    ObjectPoolManager* pool = ObjectPoolManager::Instance();
    engine::GameObject* cell = pool ? pool->GetObj(*itemPrefab, content.get())
                                    : engine::Instantiate(*itemPrefab, content->gameObject());
    return cell ? cell->GetComponent<ItemProp>() : nullptr;
}

void RewardLayer::OpenRewards(const std::vector<PropMeta>& props) {
    const int n = static_cast<int>(props.size());
    if (n == 0) {
        // With nothing to animate no sequence would unlock the layer, so it is made closable at
        // once.
        closable = true;
        return;
    }
    // A list added while another is showing gets a new serial, so the older list's timer cannot
    // close the layer over it.
    const int serial = ++listSerial_;
    const int first = static_cast<int>(items.size());
    const int total = first + n;
    // The cells already shown make room: the whole list is laid out as one.
    for (int j = 0; j < first; ++j) {
        if (ItemProp* shown = items[static_cast<std::size_t>(j)].get())
            shown->transform()->set_localPosition(CellPosition(j, total));
    }
    engine::Ref<RewardLayer> self(this);
    for (int i = 0; i < n; ++i) {
        ItemProp* cell = TakeCell();
        if (!cell) continue;
        cell->Init(props[static_cast<std::size_t>(i)]);
        engine::Transform* t = cell->transform();
        t->set_localPosition(CellPosition(first + i, total));
        // The cell stays invisible, at zero scale and zero alpha, until its turn in the sequence
        // below.
        t->set_localScale(engine::Vector3::zero());
        cell->Fade(0.1f, 0);
        items.emplace_back(cell);

        engine::Ref<ItemProp> ref(cell);
        engine::Sequence seq = engine::DOTween::Sequence()
                                   .AppendInterval(kFirstCellDelay + kCellStagger * static_cast<float>(i))
                                   .AppendCallback([ref, self] {
                                       if (ref) ref->Fade(1, kCellFadeSeconds);
                                       if (self) Play(self->showSound);
                                       if (ref) ref->transform()->set_localScale(engine::Vector3::one() * kCellPopScale);
                                   })
                                   .Append(engine::DOScale(t, kCellSettleScale, kCellShrinkSeconds))
                                   .Append(engine::DOScale(t, 1.f, kCellSettleSeconds));
        if (i == n - 1) {
            seq.AppendCallback([self] {
                   if (self) self->closable = true;
               })
                .AppendInterval(kAutoCloseSeconds)
                .AppendCallback([self, serial] {
                    if (self && self->listSerial_ == serial && self->closable) self->Close();
                });
        }
        // Runs on unscaled time, so the reveal also plays while the time scale is 0.
        seq.SetUpdate(true).SetTarget(this);
    }
    // Moves the content up by 100 for each full row, against the rows that grow downwards.
    content->set_localPosition(engine::Vector3(0, 100.f * static_cast<float>(total / kRowLength), 0));
}

void RewardLayer::OnClose() {
    closable = false;
    // Crediting reads the cells, so it must come before the clear; the clear then keeps a later
    // close from paying them again.
    Credit();
    items.clear();
}

void RewardLayer::Credit() {
    UIHomeManager* hud = UIHomeManager::Instance();
    const LayerHomeManager* router = LayerHomeManager::Instance();
    const bool shopOpen = router && router->shopLayer && router->shopLayer->gameObject()->activeSelf();
    ObjectPoolManager* pool = ObjectPoolManager::Instance();
    // Goes from the newest cell to the oldest and skips those that no longer exist.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        ItemProp* cell = it->get();
        if (!cell) continue;
        const PropCredit::Result result = PropCredit::Credit(PropMeta{cell->type, cell->cfgId, cell->quality, cell->count});
        // Only ever set here, so one boundary among the rewards is enough; AfterClose reads and
        // resets it.
        if (result.starLevelBoundary) isCallbackDelay = true;
        // In the shop, ad cards fly to the shop's own counter; the shop plays that.
        const bool shopFlies = cell->type == PropType::AdCard && shopOpen;
        if (hud && result.flyInType != PropCredit::kNoFlyIn && !shopFlies)
            hud->ShowReward(result.flyInType, cell->transform()->localPosition());
        // The flight gives the cell back when it lands, so it must not be recycled here as well.
        if (cell->type == PropType::PartnerCard && hud) {
            FlyPartnerCard(*cell);
        } else if (pool) {
            pool->RecycleObj(cell->gameObject());
        } else {
            cell->gameObject()->SetActive(false);
        }
    }
}

// Needs the HUD, which Credit has checked before calling.
void RewardLayer::FlyPartnerCard(ItemProp& cell) {
    UIHomeManager* hud = UIHomeManager::Instance();
    engine::Transform* t = cell.transform();
    // Keeps the world position, so the cell does not jump when it leaves the list for the HUD's
    // node.
    if (hud->showNode) t->SetParent(hud->showNode.get(), true);
    // Without a partner button the target is the cell's own place, and it just shrinks there.
    const engine::Vector3 target = hud->btnPartner ? hud->btnPartner->transform()->position() : t->position();
    engine::Ref<ItemProp> ref(&cell);
    engine::DOTween::Sequence()
        .Append(engine::DOMove(t, target, kPartnerFlySeconds))
        .Join(engine::DOScale(t, kPartnerFlyScale, kPartnerFlySeconds))
        .AppendCallback([ref] {
            if (!ref) return;
            // Undoes the flight's shrink before the cell goes back to the pool.
            ref->transform()->set_localScale(engine::Vector3::one());
            if (ObjectPoolManager* pool = ObjectPoolManager::Instance()) pool->RecycleObj(ref->gameObject());
            else ref->gameObject()->SetActive(false);
        })
        .SetUpdate(true)
        .SetTarget(hud);
}

void RewardLayer::AfterClose() {
    HomeManager* home = HomeManager::Instance();
    if (home) home->RemoveMoveLock();
    if (GuideManager* guide = GuideManager::Instance(); guide && GuideManager::AtStep(GuideStep::CompleteCustomer)) guide->DoGuide();
    // After a star boundary the callback is left to the star level-up screen; running it here too
    // would take the next step twice.
    if (!isCallbackDelay && home) {
        engine::Ref<HomeManager> owner(home);
        engine::DOTween::DelayedCall(kCallBackDelay, [owner] {
            if (owner) owner->DoCallBack();
        }).SetTarget(home);
    }
    // Reset so that the next closing decides afresh.
    isCallbackDelay = false;
}
