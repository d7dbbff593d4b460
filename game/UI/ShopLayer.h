// The shop. Its content comes with its feature; until then it shows its title and closes.
//
// Its object is also where every reward container of the game is opened, shown or not: partner
// boxes, engine bags and cloth bags. An opening draws the contents of its containers into the
// shop's one working list, grants bag contents at once, hands that very list to the box opening
// screen (which takes the items off it as it reveals them, and credits a partner box's contents
// when it closes) and reports the opening to the task chain and the empire pass. The draw counts
// (the first-box rule and the bags' pity cycles) live in the "pay" record.
#pragma once

#include <array>
#include <vector>

#include "Managers/PropMeta.h"
#include "UI/LayerBase.h"

namespace engine {
class GameObject;
}  // namespace engine

struct ShopBag;

class ShopLayer : public LayerBase {
public:
    static constexpr int kTabs = 3;
    static constexpr int kBoxKinds = 5;
    static constexpr int kBagGrades = 2;
    static constexpr int kFreePartner = 2;  // every card of the boxes before the first daily box
    static constexpr float kBattleDrawDelay = 0.2f;
    static constexpr int kTravelerDiamonds = 600;
    static constexpr int kOpenBoxTask = 6;
    static constexpr int kPity = 9;  // a grade's counter at this forces its top quality
    static constexpr int kGearKinds = 24;
    static constexpr int kParts = 6;

    ShopLayer();

    // The tabs' red marks; entry 2 mirrors the HUD's shop mark.
    std::array<engine::Ref<engine::GameObject>, kTabs> markReds;
    // The contents of the current opening, in reveal order.
    std::vector<PropMeta> propList;
    // The partners the box being drawn can hold.
    std::vector<int> partnerIdList;

    // `repeat` boxes of kind `index` (0 daily, 1 basic, 2 service, 3 and 4 traveler). isBuy lets
    // the box screen offer the same again; isDelay is the first box home from a won battle: the
    // draw comes 0.2 s later, as a battle draw, and the box screen holds its opening.
    void OpenPartnerBox(int index, int repeat, bool isBuy, bool isDelay);
    // `repeat` bags of grade `index` (0 basic, 1 premium), granted at once.
    void OpenEngineBag(int index, int repeat, bool isBuy, bool isDelay);
    void OpenClothBag(int index, int repeat, bool isBuy, bool isDelay);
    // Adds the contents of one box of kind `index` to `list`, merging cards and coins.
    void GenerateBoxReward(int index, std::vector<PropMeta>& list, bool isBattle);

protected:
    void OnClose() override;

private:
    void OpenBag(const ShopBag& bag, int index, int repeat, bool isBuy, bool isDelay);
    void FillPartnerPool(int index);
    static void Report(int empireTask, int repeat);
};
