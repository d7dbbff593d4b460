/*
 * Turns a table of names and build functions into the home scene's screens. The table is filled on
 * first use, and the entries defined here create nothing until their build function is called with
 * a parent and a router. That function makes the widgets, attaches the screen component and stores
 * its address in the router. Plain screens share one template, while screens with extra parts or
 * another structure have a function of their own. The prefab list is separate from the table and
 * is also filled once, on first use.
 */
#include "Scenes/HomeScreens.h"

#include "Home/StripSmith.h"
#include "Managers/LayerHomeManager.h"
#include "Scenes/AvatarStation.h"
#include "Scenes/BattleEffects.h"
#include "Scenes/BoxScreens.h"
#include "Scenes/CustomerScreens.h"
#include "Scenes/ForgeScreens.h"
#include "Scenes/GainsPrefab.h"
#include "Scenes/GuideScreens.h"
#include "Scenes/ItemPropPrefab.h"
#include "Scenes/PartnerFigureStations.h"
#include "Scenes/MonsterShotPrefab.h"
#include "Scenes/MachineScreens.h"
#include "Scenes/OfficeScreens.h"
#include "Scenes/PartnerScreens.h"
#include "Scenes/ScreenFrames.h"
#include "Scenes/SettingScreens.h"
#include "Scenes/SitePrefabs.h"
#include "Scenes/SlimeFieldStation.h"
#include "Scenes/TaskScreens.h"
#include "Scenes/TravelScreens.h"
#include "Scenes/WeaponScreens.h"
#include "UI/ProgressBar.h"
#include "UI/ProgressCropBar.h"
#include "UI/TxtPence.h"
#include "engine/audio/AudioClips.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UiBuilder.h"

namespace ui = engine::ui;
using ScreenFrames::Require;

namespace {

using Build = std::function<LayerBase&(engine::GameObject&, LayerHomeManager&)>;

// T is deduced from the router field, so the component attached to the frame has the type the
// field holds: passing &L::idleLayer is enough to choose the class. The field is a pointer to
// member, which lets the entry be made before any router exists; the router is supplied when the
// entry is built.
template <class T>
HomeScreenEntry Screen(std::string name, engine::Ref<T> LayerHomeManager::*field, ScreenFrame frame, std::string title) {
    // Everything is captured by value because the function outlives this call and may run more
    // than once.
    Build build = [name, field, frame, title](engine::GameObject& parent, LayerHomeManager& router) -> LayerBase& {
        T& screen = ScreenFrames::Wire<T>(frame, ScreenFrames::Frame(frame, name, title).Build(&parent));
        router.*field = &screen;
        return screen;
    };
    // Moving the name is fine here because the build function above already took its own copy.
    return {std::move(name), std::move(build)};
}

// Pack frames sit in an indexed container of the router, and a pointer to member can't name one
// element of it, so the shared template doesn't fit. The index gives both the object name and the
// slot: index 2 builds "PackFrame2" and fills packFrames[2]. It must stay from 0 to kPackFrames -
// 1.
HomeScreenEntry PackFrameScreen(int index) {
    const std::string name = "PackFrame" + std::to_string(index);
    Build build = [name, index](engine::GameObject& parent, LayerHomeManager& router) -> LayerBase& {
        auto& frame = ScreenFrames::Wire<PackFrame>(
            ScreenFrame::Popup, ScreenFrames::Frame(ScreenFrame::Popup, name, "OfferPack").Build(&parent));
        router.packFrames[static_cast<std::size_t>(index)] = &frame;
        return frame;
    };
    return {name, std::move(build)};
}

// The shop carries its tab marks.
HomeScreenEntry ShopScreen() {
    // The tabs go into the frame as extra children, so they have to be made before it. Their
    // centres are 300 apart and each is 260 wide, which leaves a gap of 40: tab 0 lies at -300,
    // tab 1 at 0 and tab 2 at 300.
    Build build = [](engine::GameObject& parent, LayerHomeManager& router) -> LayerBase& {
        std::vector<ui::Widget> tabs;
        for (int i = 0; i < ShopLayer::kTabs; ++i) {
            tabs.push_back(ui::Button("Tab" + std::to_string(i)).Anchor(ui::Bottom).At(-300.f + 300.f * static_cast<float>(i), 40)
                               .Size(260, 120).Children({ScreenFrames::RedMark("markRed")}));
        }
        // The built tree is kept in a variable because the marks are looked up in it after the
        // component is wired.
        const ui::Built built = ScreenFrames::Frame(ScreenFrame::Full, "ShopLayer", "Shop", std::move(tabs)).Build(&parent);
        auto& shop = ScreenFrames::Wire<ShopLayer>(ScreenFrame::Full, built);
        // The path repeats the names given to the tabs above and the frame's own nesting, such as
        // "Mask/Panel/Tab0/markRed"; renaming a part means changing both places.
        for (int i = 0; i < ShopLayer::kTabs; ++i)
            shop.markReds[static_cast<std::size_t>(i)] = &Require(built, "Mask/Panel/Tab" + std::to_string(i) + "/markRed");
        router.shopLayer = &shop;
        return shop;
    };
    return {"ShopLayer", std::move(build)};
}

// The reward popup: a title over rows of item cells on a backdrop that closes it when tapped.
HomeScreenEntry RewardScreen() {
    // This popup lays out its own tree instead of using a shared frame, so each reference that it
    // needs is set by hand below. The root is built inactive and the fields are filled while it is
    // hidden.
    Build build = [](engine::GameObject& parent, LayerHomeManager& router) -> LayerBase& {
        const ui::Built built =
            ui::Panel("RewardLayer").Anchor(ui::Stretch).Size(0, 0).Active(false).Children({
                ui::Button("Mask").Anchor(ui::Stretch).Size(0, 0).Color(engine::Color(0, 0, 0, 0)).Children({
                    ui::Text("Title", {}, 72).Term("Rewards").Anchor(ui::Center).At(0, 420)
                        .Size(900, 140).Color(engine::Color::white()),
                    ui::Panel("Content").Anchor(ui::Center).Size(0, 0),
                }),
            }).Build(&parent);
        auto* popup = built.root()->AddComponent<RewardLayer>();
        // One object serves as both backdrop and close button: its image has zero alpha, so it
        // covers the parent without being seen.
        popup->mask = &Require<engine::Image>(built, "Mask");
        popup->btnClose = &Require<engine::Button>(built, "Mask");
        popup->titleNode = Require(built, "Mask/Title").transform();
        // These two reuse references set just above, so they must come after them. With no panel
        // object in this tree, the title's transform stands in as the panel.
        popup->backdrop = popup->mask;
        popup->panel = popup->titleNode;
        popup->title = &Require<engine::Text>(built, "Mask/Title");
        popup->content = Require(built, "Mask/Content").transform();
        // Cells for the rewards come from this shared template; the content node starts empty.
        popup->itemPrefab = &ItemPropPrefab::Template();
        popup->showSound = engine::AudioClips::Current().Get("reward_show");
        popup->openSound = engine::AudioClips::Current().Get("reward_open");
        router.rewardLayer = popup;
        return *popup;
    };
    return {"RewardLayer", std::move(build)};
}

// Screens are built in the order of this list. A new screen needs an entry here, or its router
// field is not set by the table.
std::vector<HomeScreenEntry> MakeEntries() {
    using L = LayerHomeManager;
    using F = ScreenFrame;
    std::vector<HomeScreenEntry> entries{
        MachineScreen(),
        WokerLayerScreen(),
        OfficeLayerScreen(),
        GuideScreens::DialogScreen(),
        WeaponScreens::EquipScreen(),
        PartnerScreens::PartnerLayerScreen(),
        Screen("IdleLayer", &L::idleLayer, F::Popup, "CollectIdleRewards"),
        GuideScreens::ComicScreen(),
        Screen("ClothFrame", &L::clothFrame, F::Popup, "Cloth"),
        Screen("ClothDownFrame", &L::clothDownFrame, F::Popup, "Downgrade"),
        Screen("ClothComposeLayer", &L::clothComposeLayer, F::Full, "Fusion"),
        Screen("ClothReceiveFrame", &L::clothReceiveFrame, F::Popup, "Result"),
        Screen("EngineFrame", &L::engineFrame, F::Popup, "Engine"),
        Screen("EngineDownFrame", &L::engineDownFrame, F::Popup, "Downgrade"),
        Screen("EngineComposeLayer", &L::engineComposeLayer, F::Full, "Fusion"),
        Screen("EngineReceiveFrame", &L::engineReceiveFrame, F::Popup, "Result"),
        ForgeScreens::SmithLayerScreen(),
        PartnerScreens::PartnerFrameScreen(),
        Screen("ShortageLayer", &L::shortageLayer, F::Popup, "Shortage"),
        CustomerCallScreen(),
        TradeCallScreen(),
        OrderScreen(),
        RewardScreen(),
        TravelScreens::ChapterScreen(),
        TaskScreens::TaskLayerScreen(),
        TravelScreens::LevelUpScreen(),
        TravelScreens::LevelStarUpScreen(),
        GuideScreens::NewFeatureScreen(),
        Screen("NewPackLayer", &L::newPackLayer, F::Popup, "NewOffer"),
        Screen("NewEffectLayer", &L::newEffectLayer, F::Popup, "NewBoost"),
        TravelScreens::NewChapterScreen(),
        TravelScreens::NewUnlockScreen(),
        ShopScreen(),
        Screen("DropLayer", &L::dropLayer, F::Popup, "Drop"),
        Screen("AdBoxLayer", &L::adBoxLayer, F::Popup, "AdBox"),
        Screen("ProfitLayer", &L::profitLayer, F::Popup, "BoostMachineIncome"),
        Screen("OfflineLayer", &L::offlineLayer, F::Popup, "OfflineCashEarnings"),
        WeaponScreens::WeaponFrameScreen(),
        WeaponScreens::NewWeaponScreen(),
        CustomerRewardScreen(),
        AirplaneRewardScreen(),
        BoxScreens::BoxLayerScreen(),
        SettingPanelScreen(),
        SettingLayerScreen(),
        Screen("NoAdLayer", &L::noAdLayer, F::Popup, "NoAds"),
        Screen("VipLayer", &L::vipLayer, F::Popup, "Vip"),
        Screen("FundLayer", &L::fundLayer, F::Full, "Fund"),
        Screen("TechLayer", &L::techLayer, F::Full, "TechTree"),
        Screen("OrderEventLayer", &L::orderEventLayer, F::Full, "OrderEvent"),
        Screen("EmpireLayer", &L::empireLayer, F::Full, "EmpirePass"),
        Screen("ChallengeLayer", &L::challengeLayer, F::Full, "DailyChallenge"),
        Screen("DiamondFrame", &L::diamondFrame, F::Popup, "NotEnoughDiamonds"),
        ForgeScreens::ResourseFrameScreen(),
    };
    // The loop runs to the router's own constant, so changing that number changes the entries with
    // it.
    for (int i = 0; i < LayerHomeManager::kPackFrames; ++i) entries.push_back(PackFrameScreen(i));
    return entries;
}

}  // namespace

// Filled on the first call and kept until the program ends, so callers may hold the reference.
// Entries store no router or parent, which lets the same table serve several routers.
const std::vector<HomeScreenEntry>& HomeScreenEntries() {
    static const std::vector<HomeScreenEntry> entries = MakeEntries();
    return entries;
}

// Each call builds a complete new set of screens; a second call with the same router would point
// its fields at the newer set and leave the earlier objects under their parent.
void BuildHomeScreens(engine::GameObject& parent, LayerHomeManager& router) {
    for (const HomeScreenEntry& entry : HomeScreenEntries()) entry.build(parent, router);
}

// The list holds plain pointers and owns nothing, so the templates have to live as long as it
// does. Duplicates are not filtered: a prefab added twice appears twice.
const std::vector<const engine::Prefab*>& HomePrefabs() {
    static const std::vector<const engine::Prefab*> prefabs = [] {
        std::vector<const engine::Prefab*> all = GainsPrefab::All();
        for (const engine::Prefab* prefab : SitePrefabs::All()) all.push_back(prefab);
        for (const engine::Prefab* prefab : MonsterShotPrefab::All()) all.push_back(prefab);
        all.insert(all.end(), {&PartnerFigures::Partner(), &PartnerFigures::Traveler(), &BattleEffects::Beam()});
        all.insert(all.end(), {&SitePrefabs::BlueprintBubble(), &SitePrefabs::ConstructionBubble(), &PenceBuildPrefab(),
                               &SlimePrefab(), &TxtPence::Template(), &ProgressBar::Template(),
                               &ProgressCropBar::Template(), &ItemPropPrefab::Template(),
                               &TaskScreens::ItemTaskTemplate(), &PartnerScreens::ItemPartnerTemplate(),
                               &StripSmith::Template(), &ForgeScreens::CardIconTemplate(),
                               &WeaponScreens::CardWeaponTemplate(), &BoxScreens::ItemBoxTemplate()});
        return all;
    }();
    return prefabs;
}
