/*
 * Draws the contents of gear bags and partner boxes and passes them to the box opening screen. The
 * two differ in when things are owned: a bag grants each piece and card as it is drawn, while a
 * box only lists its items in propList and credits nothing here. Both kinds of bag run through
 * OpenBag, steered by a ShopBag record, and each box goes through GenerateBoxReward, which first
 * fills partnerIdList with the partners it may draw. Both paths end by reporting the number opened
 * to the task managers.
 */
#include "UI/ShopLayer.h"

#include <algorithm>

#include "Data/CfgChapter.h"
#include "Data/CfgMachine.h"
#include "Home/Building.h"
#include "Home/RefineMachine.h"
#include "Managers/BuildManager.h"
#include "Managers/ClothManager.h"
#include "Managers/EmpireManager.h"
#include "Managers/FabManager.h"
#include "Managers/HomeManager.h"
#include "Managers/LayerHomeManager.h"
#include "Managers/PartnerManager.h"
#include "Managers/SaveManager.h"
#include "Managers/TaskManager.h"
#include "UI/PropCredit.h"
#include "engine/core/Random.h"
#include "engine/tween/DOTween.h"

namespace {

// By box kind.
constexpr std::array<int, ShopLayer::kBoxKinds> kMinCards{2, 3, 6, 1, 1};
// Inclusive upper ends: a box of kind 1 draws 3 to 6 cards.
constexpr std::array<int, ShopLayer::kBoxKinds> kMaxCards{2, 6, 14, 1, 1};
// This table and the next two cover kinds 0 to 2; kinds 3 and 4 give diamonds and must not index
// them.
constexpr std::array<int, 3> kCopper{100, 240, 700};
constexpr std::array<int, 3> kPenceMinutes{2, 4, 10};
constexpr std::array<int, 3> kBoxEmpireTask{11, 13, 9};
// The fixed number of cards for a box of kind 1 whose draw is delayed.
constexpr int kBattleBasicCards = 4;
constexpr int kMachines = 14;
constexpr int kFirstService = 17;
constexpr int kLastService = 26;
constexpr int kFirstTraveler = 27;
constexpr int kLastTraveler = 38;
constexpr int kCopperQuality = 2;
constexpr int kDiamondQuality = 1;

constexpr int kFirstClothKind = 17;  // the kinds a first cloth is drawn from
constexpr int kLastClothKind = 20;
// Counted from 1 like the card ids, so the draw subtracts 1 to get the array index.
constexpr int kFirstClothCardPart = 5;

PayMeta* Pay() {
    SaveManager* save = SaveManager::Instance();
    return save ? &save->payMeta : nullptr;
}

int Circulate() {
    const HomeManager* home = HomeManager::Instance();
    return home ? home->circulate : 0;
}

// Adds to the first item of that type (and id), or appends one; true when it appended.
bool Merge(std::vector<PropMeta>& list, PropType type, int cfgId, int quality, const BigDecimal& count) {
    // Quality is not compared, so an item already listed keeps its own and only its count grows.
    auto it = std::find_if(list.begin(), list.end(),
                           [&](const PropMeta& p) { return p.type == type && p.cfgId == cfgId; });
    if (it != list.end()) {
        it->count = it->count + count;
        return false;
    }
    list.push_back(PropMeta{type, cfgId, quality, count});
    return true;
}

bool IsNewMachine(const ChapterData* chapter, int machine) {
    return chapter && (machine == chapter->newMac1 || machine == chapter->newMac2 || machine == chapter->newMac3);
}

bool MachineBuilt(int machine) {
    // The lookup takes the partner's id, which is the machine number plus one, as in the partner
    // pool.
    const RefineMachine* refiner = PartnerManager::MachineOf(machine + 1);
    return refiner && refiner->stage >= BuildStage::Built;
}

}  // namespace

// What tells an engine bag from a cloth bag.
struct ShopBag {
    PropType piece;
    PropType card;
    int boxType;  // of the box opening screen
    std::array<int, ShopLayer::kBagGrades> empireTask;
    // A pointer to member, so the same code can advance either bag's counters in the pay record.
    SaveArray<int, 2> PayMeta::*queue;  // the pity counters, by grade
    bool FabManager::*changed;
    bool isCloth;  // a first cloth and the first cards follow the cloth rules
};

namespace {

const ShopBag kEngineBag{PropType::Engine, PropType::EngineCard, 3, {12, 15}, &PayMeta::engineQueue,
                         &FabManager::isEngineChanged, false};
const ShopBag kClothBag{PropType::Cloth, PropType::ClothCard, 1, {10, 14}, &PayMeta::clothQueue,
                        &FabManager::isClothChanged, true};

// Cards per bag by grade: three bags of grade 1 give 15 cards.
constexpr std::array<int, ShopLayer::kBagGrades> kBagCards{2, 5};

int ClothsOwned() {
    const ClothManager* cloths = ClothManager::Instance();
    return cloths ? static_cast<int>(cloths->cloths.size()) : 0;
}

// The gear owners keep their pieces and cards as records; a grant writes them the way a reward
// does and marks the record for the next save.
void Grant(const PropMeta& item, bool FabManager::*changed) {
    PropCredit::Credit(item);
    if (FabManager* fab = FabManager::Instance()) fab->*changed = true;
}

// Grade 0 gives quality 1 with a chance of 15% and otherwise 0. Grade 1 gives 3 at 13%, 2 at 28%
// (0.13 up to 0.41) and 1 for the remaining 59%. A counter that has reached kPity forces the best
// quality of the grade.
int DrawQuality(int grade, int counter) {
    const float r = engine::Random::value();
    const bool pity = counter >= ShopLayer::kPity;
    if (grade == 0) return pity || r < 0.15f ? 1 : 0;
    if (pity || r < 0.13f) return 3;
    return r < 0.41f ? 2 : 1;
}

}  // namespace

void ShopLayer::OpenEngineBag(int index, int repeat, bool isBuy, bool isDelay) { OpenBag(kEngineBag, index, repeat, isBuy, isDelay); }
void ShopLayer::OpenClothBag(int index, int repeat, bool isBuy, bool isDelay) { OpenBag(kClothBag, index, repeat, isBuy, isDelay); }

void ShopLayer::OpenBag(const ShopBag& bag, int index, int repeat, bool isBuy, bool isDelay) {
    if (index < 0 || index >= kBagGrades || repeat < 1) return;
    propList.clear();
    const auto grade = static_cast<std::size_t>(index);
    // Cards are tallied over all the bags opened together, so each part ends up as one item with a
    // count.
    std::array<int, kParts> cards{};
    PayMeta* pay = Pay();
    // Stands in for the saved counter when there is no save manager; the count then starts at 0
    // and lasts for this call.
    int unsaved = 0;
    int* counter = &unsaved;
    if (pay) {
        SaveArray<int, 2>& queue = pay->*bag.queue;
        // A save without these counters gets both grades at zero. This has to come before the
        // pointer is taken below, as replacing the array would leave that pointer dangling.
        if (!queue || queue->size() < kBagGrades) queue = std::vector<int>(kBagGrades, 0);
        counter = &(*queue)[grade];
    }
    for (int i = 0; i < repeat; ++i) {
        // The counter runs from 0 to kPity. At kPity the draw is forced, and the increment that
        // follows carries it past the limit and back to 0.
        const int quality = DrawQuality(index, *counter);
        // Every tenth bag of a grade is forced; a top quality drawn on its own does not restart the count.
        if (++*counter > kPity) *counter = 0;
        int cfgId = engine::Random::Range(1, kGearKinds + 1);
        // The number of cloths is asked again for each bag, so the narrower range applies just
        // while none is owned. Without a cloth manager the count is 0 and the range stays narrow.
        if (bag.isCloth && ClothsOwned() == 0) cfgId = engine::Random::Range(kFirstClothKind, kLastClothKind + 1);
        const PropMeta piece{bag.piece, cfgId, quality, BigDecimal(1)};
        Grant(piece, bag.changed);
        propList.push_back(piece);
        for (int c = 0; c < kBagCards[grade]; ++c) {
            int part = engine::Random::Range(0, kParts);
            // While fewer than two cloths are owned, the first card of each cloth bag is fixed to
            // part 5, index 4; the bag's other cards stay random.
            if (bag.isCloth && c == 0 && ClothsOwned() < 2) part = kFirstClothCardPart - 1;
            ++cards[static_cast<std::size_t>(part)];
        }
    }
    // Turns the tally into items, after the pieces in the list: two cards of part 3 and one of
    // part 5 give two items, with counts 2 and 1. Parts that were not drawn are left out.
    for (int part = 1; part <= kParts; ++part) {
        const int count = cards[static_cast<std::size_t>(part - 1)];
        if (count <= 0) continue;
        const PropMeta item{bag.card, part, 0, BigDecimal(count)};
        propList.push_back(item);
        Grant(item, bag.changed);
    }
    if (LayerHomeManager* router = LayerHomeManager::Instance())
        router->OpenBoxLayer(propList, bag.boxType, index, repeat, isBuy, isDelay);
    Report(bag.empireTask[grade], repeat);
}

ShopLayer::ShopLayer() {
    resIndex = 3;
    propList.reserve(10);
    partnerIdList.reserve(20);
}

void ShopLayer::OnClose() {
    propList.clear();
    partnerIdList.clear();
}

void ShopLayer::Report(int empireTask, int repeat) {
    // Zero means that the box has no such task, as for kinds 3 and 4.
    if (empireTask <= 0) return;
    if (EmpireManager* empire = EmpireManager::Instance()) empire->CheckTask(empireTask, repeat);
}

void ShopLayer::OpenPartnerBox(int index, int repeat, bool isBuy, bool isDelay) {
    if (index < 0 || index >= kBoxKinds || repeat < 1) return;
    propList.clear();
    partnerIdList.clear();
    if (isDelay) {
        engine::Ref<ShopLayer> self(this);
        // With isDelay the list is still empty when the box screen is opened below, and it is
        // filled once the delay has passed. The call is tied to this screen and checks that it
        // still exists.
        engine::DOTween::DelayedCall(kBattleDrawDelay, [self, index, repeat] {
            if (!self) return;
            for (int i = 0; i < repeat; ++i) self->GenerateBoxReward(index, self->propList, true);
        }).SetTarget(this);
    } else {
        for (int i = 0; i < repeat; ++i) GenerateBoxReward(index, propList, false);
    }
    if (LayerHomeManager* router = LayerHomeManager::Instance()) router->OpenBoxLayer(propList, 0, index, repeat, isBuy, isDelay);
    if (TaskManager* tasks = TaskManager::Instance()) tasks->CheckTask(kOpenBoxTask, repeat);
    Report(index < static_cast<int>(kBoxEmpireTask.size()) ? kBoxEmpireTask[static_cast<std::size_t>(index)] : 0, repeat);
}

// The pool depends on the box kind: 0 and 1 take machine partners, ids 2 to 15, 2 takes ids 17 to
// 26, and the rest take 27 to 38. The last two groups hold their first id without a condition, so
// only the machine pool can come out empty, and then the box has no cards.
void ShopLayer::FillPartnerPool(int index) {
    partnerIdList.clear();
    const int circulate = Circulate();
    if (index <= 1) {
        const ChapterData* chapter = CfgChapter::Instance().GetData(circulate + 1);
        for (int m = 1; m <= kMachines; ++m) {
            // A machine new on this island brings its partner only once it stands.
            if (CfgMachine::Instance().GetRequireStar(circulate, m, 0) > 0 && (!IsNewMachine(chapter, m) || MachineBuilt(m)))
                partnerIdList.push_back(m + 1);
        }
    } else if (index == 2) {
        partnerIdList.push_back(kFirstService);
        for (int id = kFirstService + 1; id <= kLastService; ++id) {
            if (CfgChapter::Instance().CheckPartnerEnabled(id, circulate)) partnerIdList.push_back(id);
        }
    } else {
        partnerIdList.push_back(kFirstTraveler);
        PartnerManager* partners = PartnerManager::Instance();
        for (int id = kFirstTraveler + 1; id <= kLastTraveler; ++id) {
            // Without a partner manager no further partner qualifies and the pool stays at its
            // first id.
            const PartnerMeta* partner = partners ? partners->GetPartnerByDuty(id) : nullptr;
            if (partner && partner->level > 0) partnerIdList.push_back(id);
        }
    }
}

void ShopLayer::GenerateBoxReward(int index, std::vector<PropMeta>& list, bool isBattle) {
    if (index < 0 || index >= kBoxKinds) return;
    const auto kind = static_cast<std::size_t>(index);
    PayMeta* pay = Pay();
    FillPartnerPool(index);
    if (!partnerIdList.empty()) {
        // The upper end of Range is exclusive, hence the plus one.
        const int draws = isBattle && index == 1 ? kBattleBasicCards : engine::Random::Range(kMinCards[kind], kMaxCards[kind] + 1);
        // Once three partners are new in this box, its other cards repeat them.
        std::vector<int> kinds;
        for (int i = 0; i < draws; ++i) {
            const std::vector<int>& source = kinds.size() > 2 ? kinds : partnerIdList;
            int id = source[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(source.size())))];
            // Until a box of kind 0 has been counted, or when there is no save, every card becomes
            // the same partner. The first such box thus lists one item with a count of 2.
            if (!pay || pay->boxFreeNum == 0) id = kFreePartner;
            // The list is shared by all boxes opened together, so a partner from an earlier box
            // merges into its item and does not count as new in this one.
            if (Merge(list, PropType::PartnerCard, id, PartnerManager::QualityOf(id), BigDecimal(1))) kinds.push_back(id);
        }
    }
    // Returns before the copper and pence tables, which have no entry for these kinds. The
    // diamonds are appended without merging, so each box opened adds its own item.
    if (index >= 3) {
        list.push_back(PropMeta{PropType::Diamond, 0, kDiamondQuality, BigDecimal(kTravelerDiamonds)});
        return;
    }
    const bool isCopper = engine::Random::Range(0, 2) == 1;
    const float r = engine::Random::value();
    // The amount is tripled at 10%, doubled at 40% and single at 50%: doubled copper from a box of
    // kind 1 is 2 * 240 = 480.
    const int multiplier = r < 0.1f ? 3 : r < 0.5f ? 2 : 1;
    if (isCopper) {
        Merge(list, PropType::Copper, 0, kCopperQuality, BigDecimal(multiplier * kCopper[kind]));
    } else {
        const BuildManager* build = BuildManager::Instance();
        const BigDecimal profit = build ? build->GetProgressProfit() : BigDecimal();
        // A tripled box of kind 2 gives 10 * 3 = 30 times the progress profit.
        Merge(list, PropType::Pence, 0, 0, profit * BigDecimal(kPenceMinutes[kind] * multiplier));
    }
    // Counted after the cards are drawn, so the whole box sees the old value. When two first boxes
    // are opened together, the second already draws freely.
    if (index == 0 && pay) ++pay->boxFreeNum;
}
