/*
 * Opens a box or bag by revealing its items one at a time, then lays them all out and pays them
 * when the screen closes or is bought again. Init stores the caller's list and starts a chain of
 * delayed calls in which OpenCard takes one item, shows it and schedules the next. Each revealed
 * item lives on in a cell, and Credit pays from those cells, so they must exist until then. An
 * opening number and the isOpenAble flag stop delayed calls that belong to an earlier or finished
 * opening.
 */
#include "UI/BoxLayer.h"

#include <algorithm>

#include "Managers/AudioManager.h"
#include "Managers/HomeManager.h"
#include "Managers/LayerHomeManager.h"
#include "Managers/ObjectPoolManager.h"
#include "Managers/WeaponManager.h"
#include "UI/PropCredit.h"
#include "UI/ShopLayer.h"
#include "UI/UIHomeManager.h"
#include "engine/core/GameObject.h"
#include "engine/i18n/Localization.h"
#include "engine/tween/DOTween.h"

namespace {

constexpr int kEngineBagPictures = 5;  // engine bags follow the five partner boxes
constexpr float kBoxJumpScale = 1.15f;
constexpr float kRewardCellPitch = 254;
constexpr float kItemCellPitch = 210;

void Play(const engine::AudioClipPtr& clip) {
    AudioManager* audio = AudioManager::Instance();
    if (audio && clip) audio->PlaySound(clip);
}

void Click() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayClick();
}

void Show(const engine::Button* button, bool shown) {
    if (button) button->gameObject()->SetActive(shown);
}

void ShowPicture(engine::Image* image, const std::string& sprite) {
    if (image) image->set_sprite(sprite);
}

}  // namespace

// The price in diamonds, where rp 1 is a single opening and any other value the bulk price. Both
// kinds of bag share the last two lines. A result of 0 means there is no price, and ShowBtns then
// offers no further purchase.
int BoxLayer::Cost(int t, int idx, int rp) {
    const bool one = rp == 1;
    if (t == kPartnerBox) {
        if (idx <= 0) return 0;
        if (idx == 1) return one ? 200 : 1800;
        if (idx == 2) return one ? 600 : 5200;
        return one ? 300 : 2680;
    }
    if (t == kWeaponBox) return one ? 30 : 270;
    if (idx == 0) return one ? 80 : 0;
    return one ? 300 : 2680;
}

// Places cell i of n. Full rows start at a fixed left edge and the incomplete last row is centred.
// With four to a row and 6 reward cells, the last two have columns 0 and 1 and land at x = 254 x 0
// + 127 - 127 x 2 = -127 and at 127, with y = 100 - 305 = -205.
engine::Vector3 BoxLayer::CellPosition(bool isRewardCell, int i, int n) {
    const float pitch = isRewardCell ? kRewardCellPitch : kItemCellPitch;
    // The number of cells in complete rows. When n divides evenly, no cell takes the centred
    // branch.
    const int full = kRowLength * (n / kRowLength);
    const auto column = static_cast<float>(i % kRowLength);
    const float first = isRewardCell ? -380.f : -315.f;
    const float x = i < full ? first + pitch * column
                             : pitch * column + pitch / 2 - pitch / 2 * static_cast<float>(n - full);
    const auto row = static_cast<float>(i / kRowLength);
    const float y = isRewardCell ? 100.f - 305.f * row : 130.f - 250.f * row;
    return {x, y, 0};
}

void BoxLayer::Awake() {
    LayerBase::Awake();
    // The resting places are read once, before OnOpen and SlideIn move the buttons.
    if (btnSkip) skipX = btnSkip->transform()->localPosition().x;
    if (btnOk) okY = btnOk->transform()->localPosition().y;
    engine::Ref<BoxLayer> self(this);
    // Each action receives the layer as an argument and runs only while the layer still exists.
    const auto bind = [&self](engine::Button* button, auto action) {
        if (button) button->onClick.AddListener([self, action] {
            if (self) action(*self);
        });
    };
    bind(btnSkip.get(), [](BoxLayer& layer) { layer.DoSkip(); });
    bind(btnOk.get(), [](BoxLayer& layer) { layer.Close(true); });
    bind(btnRebuy.get(), [](BoxLayer& layer) { layer.Rebuy(); });
}

void BoxLayer::OnOpen() {
    if (btnSkip) engine::DOLocalMoveX(btnSkip->transform(), skipX - kSkipSlide, kMoveSeconds).SetTarget(this);
    if (titleNode) titleNode->set_localScale(engine::Vector3::zero());
    Show(btnOk.get(), false);
    Show(btnRebuy.get(), false);
    Show(btnBack.get(), false);
    if (boxNode) boxNode->SetActive(true);
    // Allows OpenCard to run; it is cleared by ShowResult and Credit.
    isOpenAble = true;
}

// Starts an opening. The list is kept by pointer and emptied along the way, so it must outlive the
// screen's use of it. With isDelay the first card waits longer, and the list may be filled in the
// meantime.
void BoxLayer::Init(std::vector<PropMeta>& list, int t, int idx, int rp, bool isBuy, bool isDelay) {
    props = &list;
    ReturnCells();
    type = t;
    index = idx;
    repeat = rp;
    isShopping = isBuy;
    cost = Cost(t, idx, rp);
    // Every delayed call below carries this number and does nothing once a newer Init has raised
    // it.
    const int serial = ++serial_;
    engine::Ref<BoxLayer> self(this);
    const float hold = isDelay ? kDelayHold : 0.f;
    engine::DOTween::DelayedCall(hold, [self, serial] {
        if (!self || self->serial_ != serial) return;
        self->JumpBox();
        Play(self->boxClip);
    }).SetTarget(this);
    // The first card comes kOpenSeconds after the jump, whatever the hold was.
    engine::DOTween::DelayedCall(hold + kOpenSeconds, [self, serial] {
        if (self && self->serial_ == serial) self->OpenCard();
    }).SetTarget(this);

    const std::string* box = nullptr;
    // Boxes without a cover picture of their own use this one, so the cover of an earlier opening
    // does not stay on.
    const std::string* cover = &spriteNothing;
    const auto entry = [](const PictureList& pictures, int i) -> const std::string* {
        // An index outside the list gives null, and the image then keeps its present picture.
        return i >= 0 && i < static_cast<int>(pictures.size()) ? &pictures[static_cast<std::size_t>(i)] : nullptr;
    };
    if (t == kPartnerBox || t == kEngineBag) {
        // Engine bag 0 uses picture 5, the first after the partner boxes.
        const int picture = t == kPartnerBox ? idx : idx + kEngineBagPictures;
        box = entry(spriteBox, picture);
        cover = entry(spriteCover, picture);
    } else {
        // Picture 0 serves the remaining box type, so cloth bags are shifted by one.
        box = entry(spriteBg, t == kClothBag ? idx + 1 : 0);
    }
    if (box) ShowPicture(imgBoxes[0].get(), *box);
    if (cover) {
        ShowPicture(imgBoxes[1].get(), *cover);
        ShowPicture(imgBoxes[2].get(), *cover);
    }
}

void BoxLayer::JumpBox() {
    if (!boxNode) return;
    engine::Transform* box = boxNode->transform();
    box->set_localScale(engine::Vector3::one());
    engine::DOTween::Sequence()
        .Append(engine::DOScale(box, kBoxJumpScale, kMoveSeconds / 2))
        .Append(engine::DOScale(box, 1.f, kMoveSeconds / 2))
        .SetTarget(this);
}

// Makes a cell for the item and adds it to the list that fits the box type. On failure both lists
// keep their size, which is how OpenCard notices it.
void BoxLayer::Reveal(const PropMeta& item) {
    const bool bag = IsBag();
    const engine::Prefab* prefab = bag ? itemPropPrefab : itemBoxPrefab;
    if (!prefab || !cardNode) return;
    ObjectPoolManager* pool = ObjectPoolManager::Instance();
    engine::GameObject* cell = pool ? pool->GetObj(*prefab, cardNode.get()) : engine::Instantiate(*prefab, cardNode->gameObject());
    if (!cell) return;
    cell->SetActive(true);
    // A pooled cell may still carry the position of its last use.
    cell->transform()->set_localPosition(engine::Vector3::zero());
    if (bag) {
        if (auto* itemCell = cell->GetComponent<ItemProp>()) {
            itemCell->Init(item);
            propList.emplace_back(itemCell);
        }
    } else if (auto* rewardCell = cell->GetComponent<ItemBox>()) {
        rewardCell->Init(item);
        itemList.emplace_back(rewardCell);
    }
}

void BoxLayer::OpenCard() {
    if (!isOpenAble || !props || props->empty()) return;
    // Copied before the erase, which would leave a reference to the first element dangling.
    const PropMeta item = props->front();
    props->erase(props->begin());
    const std::size_t before = itemList.size() + propList.size();
    Reveal(item);
    // Without a new cell, back() below would give an older cell or read an empty list.
    if (itemList.size() + propList.size() == before) return;
    engine::GameObject* cell = IsBag() ? propList.back()->gameObject() : itemList.back()->gameObject();
    const float scale = IsBag() ? kBagCellScale : 1.f;
    engine::Transform* t = cell->transform();
    t->set_localScale(engine::Vector3::zero());
    engine::DOScale(t, scale, kMoveSeconds).SetTarget(this);
    JumpBox();
    Play(openClip);

    engine::Ref<BoxLayer> self(this);
    engine::Ref<engine::GameObject> shown(cell);
    const int serial = serial_;
    engine::DOTween::DelayedCall(kRevealSeconds, [self, shown, serial] {
        // Both tests are needed: a new opening changes the number, while a skip keeps the number
        // and only clears isOpenAble.
        if (!self || self->serial_ != serial || !self->isOpenAble) return;
        // The card is hidden and not returned, because ShowResult lays it out again and Credit
        // still has to read it.
        if (shown) shown->SetActive(false);
        if (self->props->empty()) {
            if (self->boxNode) self->boxNode->SetActive(false);
            self->ShowResult();
            return;
        }
        self->JumpBox();
        engine::DOTween::DelayedCall(kNextCardSeconds, [self, serial] {
            if (self && self->serial_ == serial) self->OpenCard();
        }).SetTarget(self.get());
    }).SetTarget(this);
}

void BoxLayer::DoSkip() {
    // Not before the first reveal: a delayed opening's list is still being drawn.
    if (!isOpenAble || !props || (itemList.empty() && propList.empty())) return;
    // The skipped items stay on the list until the screen closes.
    for (const PropMeta& item : *props) Reveal(item);
    // Every cell is hidden first, the one on display included, so that ShowResult can bring them
    // all in together.
    for (const auto& cell : itemList)
        if (cell) cell->gameObject()->SetActive(false);
    for (const auto& cell : propList)
        if (cell) cell->gameObject()->SetActive(false);
    if (boxNode) boxNode->SetActive(false);
    ShowResult();
    Play(openClip);
}

void BoxLayer::ShowResult() {
    if (!isOpenAble) return;
    // Makes this run once per opening and stops the pending reveals. It also unlocks Rebuy.
    isOpenAble = false;
    std::vector<engine::GameObject*> cells;
    if (IsBag()) {
        for (const auto& cell : propList)
            if (cell) cells.push_back(cell->gameObject());
    } else {
        // Sorted in a copy, so itemList keeps the order of drawing.
        std::vector<engine::Ref<ItemBox>> ordered = itemList;
        // A partner box shows its cards before its coins.
        if (type == kPartnerBox) {
            // Stable, so cards and coins each keep their own order: coins, card A, card B becomes
            // card A, card B, coins.
            std::stable_partition(ordered.begin(), ordered.end(), [](const engine::Ref<ItemBox>& cell) {
                return cell && cell->prop.type == PropType::PartnerCard;
            });
        }
        for (const auto& cell : ordered)
            if (cell) cells.push_back(cell->gameObject());
    }
    const bool rewardCells = !IsBag();
    const float pop = rewardCells ? 0.8f : 1.1f;
    const float rest = rewardCells ? 0.76f : 1.f;
    // Counted after empty references were dropped, so the layout leaves no gaps.
    const int n = static_cast<int>(cells.size());
    for (int i = 0; i < n; ++i) {
        engine::Transform* t = cells[static_cast<std::size_t>(i)]->transform();
        t->gameObject()->SetActive(true);
        t->set_localPosition(CellPosition(rewardCells, i, n));
        t->set_localScale(engine::Vector3::zero());
        // The cell overshoots slightly before it settles; reward cells go to 0.8 and rest at 0.76.
        engine::DOTween::Sequence()
            .Append(engine::DOScale(t, pop, kMoveSeconds))
            .Append(engine::DOScale(t, rest, kSettleSeconds))
            .SetTarget(this);
    }
    if (titleNode) engine::DOScale(titleNode.get(), 1.f, kMoveSeconds).SetTarget(this);
    if (btnSkip) engine::DOLocalMoveX(btnSkip->transform(), skipX, kMoveSeconds).SetTarget(this);
    ShowBtns();
}

void BoxLayer::SlideIn(engine::Button* button) {
    if (!button) return;
    Show(button, true);
    engine::Transform* t = button->transform();
    engine::Vector3 at = t->localPosition();
    // All the bottom buttons use the height of the ok button and start kButtonDrop below it; their
    // own x is kept.
    at.y = okY - kButtonDrop;
    t->set_localPosition(at);
    engine::DOLocalMoveY(t, okY, kMoveSeconds).SetTarget(this);
}

void BoxLayer::ShowBtns() {
    const HomeManager* home = HomeManager::Instance();
    // Another purchase is offered only after a bought opening with a price the player can pay, and
    // having exactly the cost is enough. Otherwise the ok button is shown alone.
    if (isShopping && cost > 0 && home && home->diamond >= cost) {
        if (txtBtn) txtBtn->set_text(engine::Localization::Instance().Get(repeat == 1 ? "Buy1More" : "Buy10More"));
        if (txtCost) txtCost->set_text(std::to_string(cost));
        SlideIn(btnRebuy.get());
        SlideIn(btnBack.get());
    } else {
        SlideIn(btnOk.get());
    }
}

void BoxLayer::Rebuy() {
    // Waits for the result view, and ignores a second press after the screen has been hidden
    // below.
    if (isOpenAble || !gameObject()->activeInHierarchy()) return;
    Click();
    // Hidden at once: the same containers open again in this screen. The presentation queue waits
    // for that opening's close, since a queued opening would draw into the list it shows.
    Credit(false);
    gameObject()->SetActive(false);
    // Charged after the current items were credited, so diamonds won in this opening are already
    // in the balance.
    if (HomeManager* home = HomeManager::Instance()) home->UpdateDiamond(-cost, 0);
    const LayerHomeManager* router = LayerHomeManager::Instance();
    ShopLayer* shop = router ? router->shopLayer.get() : nullptr;
    if (!shop) {
        // With no shop, no new opening will follow whose close could run the waiting queue, so it
        // is run here.
        if (HomeManager* home = HomeManager::Instance()) home->DoCallBack();
        return;
    }
    if (type == kEngineBag) shop->OpenEngineBag(index, repeat, true, false);
    else if (type == kClothBag) shop->OpenClothBag(index, repeat, true, false);
    else if (type == kPartnerBox) shop->OpenPartnerBox(index, repeat, true, false);
}

// OnClose takes no argument, so the choice travels through isShow_. This relies on OnClose running
// before LayerBase::Close returns. The flag then goes back to true for closes that arrive by
// another route.
void BoxLayer::Close(bool isShow) {
    isShow_ = isShow;
    LayerBase::Close();
    isShow_ = true;
}

void BoxLayer::OnClose() {
    Click();
    Credit(isShow_);
}

void BoxLayer::Recycle(engine::GameObject* cell) {
    // The reveal and the result view leave cells at other scales, and the next user of the cell
    // should not inherit them.
    cell->transform()->set_localScale(engine::Vector3::one());
    if (ObjectPoolManager* pool = ObjectPoolManager::Instance()) {
        cell->SetActive(true);  // the pool takes back only what is in use; a hidden reveal is too
        pool->RecycleObj(cell);
    } else {
        cell->SetActive(false);
    }
}

// Pays what the cells in itemList hold; bag cells are only returned. The cells are cleared at the
// end, so a second call pays nothing twice. With isShow false the items are still paid, but
// without the HUD's reward effect.
void BoxLayer::Credit(bool isShow) {
    UIHomeManager* hud = isShow ? UIHomeManager::Instance() : nullptr;
    for (const auto& cell : itemList) {
        if (!cell) continue;
        const PropMeta& item = cell->prop;
        switch (item.type) {
            case PropType::Copper:
            case PropType::Diamond:
            case PropType::Pence: {
                const PropCredit::Result result = PropCredit::Credit(item);
                // Uses the cell's place in the layout, so it must come before ReturnCells gives
                // the cell away.
                if (hud) hud->ShowReward(result.flyInType, cell->transform()->localPosition());
                break;
            }
            case PropType::PartnerCard: PropCredit::Credit(item); break;
            case PropType::WeaponCard:
                if (WeaponManager* weapons = WeaponManager::Instance()) weapons->AddCard(item.cfgId, static_cast<int>(item.count));
                break;
            default: break;  // shown, not credited
        }
    }
    ReturnCells();
    for (engine::Button* button : {btnOk.get(), btnRebuy.get(), btnBack.get()})
        if (button) button->transform()->set_localScale(engine::Vector3::one());
    // Empties the caller's list as well, including items that a skip left on it.
    if (props) props->clear();
    isOpenAble = false;
}

// Gives back both kinds of cell without paying for them, so Credit has to read the items first.
// Init also calls it, to start with empty lists.
void BoxLayer::ReturnCells() {
    for (const auto& cell : itemList)
        if (cell) Recycle(cell->gameObject());
    for (const auto& cell : propList)
        if (cell) Recycle(cell->gameObject());
    itemList.clear();
    propList.clear();
}
