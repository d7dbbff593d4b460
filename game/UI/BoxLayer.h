// The box opening screen. A container opening (the shop's partner boxes and bags) hands it the
// shop's working list: the box jumps open, the items are taken off the front of that list and
// revealed one at a time (skip reveals the rest at once), and a result grid lists them all. Its
// close credits the reward cells (copper, diamonds and pence with their fly-ins, partner and
// weapon cards); a bag's items were granted when drawn and are only shown. An opening bought in
// the shop can be bought again from here while the wallet holds its price. The screen is not
// counted, may take a new opening while it shows one, and its close runs the next presentation
// step, which is how several openings and screens are chained.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "Managers/PropMeta.h"
#include "UI/ItemBox.h"
#include "UI/ItemProp.h"
#include "UI/ItemPropLook.h"
#include "UI/LayerBase.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Prefab.h"
#include "engine/ui/Button.h"

class BoxLayer : public LayerBase {
public:
    // Screen types.
    static constexpr int kPartnerBox = 0;
    static constexpr int kClothBag = 1;
    static constexpr int kWeaponBox = 2;
    static constexpr int kEngineBag = 3;

    static constexpr float kDelayHold = 0.5f;
    static constexpr float kOpenSeconds = 1.1666666f;
    static constexpr float kRevealSeconds = 0.5f;
    static constexpr float kNextCardSeconds = 0.16666667f;
    static constexpr float kMoveSeconds = 0.2f;
    static constexpr float kSettleSeconds = 0.1f;
    static constexpr float kSkipSlide = 420;
    static constexpr float kButtonDrop = 350;
    static constexpr float kBagCellScale = 1.2f;
    static constexpr int kRowLength = 4;

    std::vector<PropMeta>* props = nullptr;  // not yet revealed: the opening's own list
    std::vector<engine::Ref<ItemBox>> itemList;
    std::vector<engine::Ref<ItemProp>> propList;
    int type = 0;
    int index = 0;
    int repeat = 0;
    bool isShopping = false;
    int cost = 0;
    bool isOpenAble = false;

    engine::Ref<engine::Transform> titleNode;
    engine::Ref<engine::Button> btnSkip;
    engine::Ref<engine::Button> btnOk;
    engine::Ref<engine::Button> btnRebuy;
    engine::Ref<engine::Button> btnBack;
    engine::Ref<engine::GameObject> boxNode;
    std::array<engine::Ref<engine::Image>, 3> imgBoxes;  // the box and its two cover halves
    PictureList spriteBox;    // partner boxes 0-4, engine bags 5-6
    PictureList spriteCover;  // the same
    PictureList spriteBg;     // 0 the weapon box, 1-2 the cloth bags
    std::string spriteNothing;
    engine::Ref<engine::Transform> cardNode;
    const engine::Prefab* itemBoxPrefab = nullptr;
    const engine::Prefab* itemPropPrefab = nullptr;
    engine::Ref<engine::Text> txtBtn;
    engine::Ref<engine::Text> txtCost;
    float skipX = 0;
    float okY = 0;
    engine::AudioClipPtr boxClip;
    engine::AudioClipPtr openClip;

    BoxLayer() {
        counted = false;
        callBackOnClose = true;
        motion = ScreenMotionKind::None;
        itemList.reserve(10);
        propList.reserve(10);
    }

    void Init(std::vector<PropMeta>& list, int t, int idx, int rp, bool isBuy, bool isDelay);
    void OpenCard();
    void DoSkip();
    void ShowResult();
    void ShowBtns();
    void Rebuy();
    // Credits the reward cells (with their fly-ins when isShow), hides the screen and runs the
    // next presentation step.
    void Close(bool isShow);

    // The diamonds buying the same again costs; 0 when it is never offered.
    static int Cost(int t, int idx, int rp);
    // Where cell i of n of the result grid stands.
    static engine::Vector3 CellPosition(bool isRewardCell, int i, int n);
    bool IsBag() const { return type == kClothBag || type == kEngineBag; }

protected:
    void Awake() override;
    void OnOpen() override;
    void OnClose() override;
    // Until its result shows an opening is not left half revealed.
    bool CanClose() const override { return !isOpenAble || !props; }

private:
    void Reveal(const PropMeta& item);
    void Credit(bool isShow);
    void Recycle(engine::GameObject* cell);
    void ReturnCells();
    void SlideIn(engine::Button* button);
    void JumpBox();

    bool isShow_ = true;
    // Names the opening the pending reveal steps belong to: a newer opening voids them.
    int serial_ = 0;
};
