#include "Scenes/CustomerScreens.h"

#include <string>

#include "Managers/LayerHomeManager.h"
#include "Scenes/ScreenFrames.h"
#include "Tools/Number.h"
#include "UI/ClaimButton.h"
#include "UI/CustomerLayer.h"
#include "UI/CustomerRewardLayer.h"
#include "engine/core/GameObject.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/GrayEffect.h"
#include "engine/ui/UiBuilder.h"

namespace ui = engine::ui;
using engine::BigDecimal;
using ScreenFrames::Require;

namespace {

const engine::Color kCard(0.98f, 0.94f, 0.84f);
const engine::Color kInk(0.2f, 0.16f, 0.12f);

// A reward card: its copper, pence and event exp rows.
ui::Widget Card(const std::string& name, float x) {
    const auto row = [](const std::string& row, const std::string& icon, float y) {
        return ui::Image(row, icon).Size(70, 70).At(-110, y).Children({
            ui::Text("txt", "0", 48).Size(220, 70).At(160, 0).Color(kInk),
        });
    };
    return ui::Image(name, "card_reward").Size(380, 460).At(x, 60).Color(kCard).Children({
        row("Copper", "icon_copper", 120),
        row("Pence", "icon_pence", 0),
        row("Exp", "icon_event_exp", -120),
    });
}

}  // namespace

HomeScreenEntry CustomerRewardScreen() {
    auto build = [](engine::GameObject& parent, LayerHomeManager& router) -> LayerBase& {
        const std::string tr = engine::Localization::Instance().Get("Claim");
        const ui::Built built =
            ScreenFrames::Frame(ScreenFrame::Popup, "CustomerRewardLayer", "CustomerPayout",
                                {Card("Card0", -210), Card("Card1", 210),
                                 ui::Panel("Tip").Size(900, 160).At(0, -380).Children({
                                     ui::Button("btnClaim", "btn_green").Size(360, 130).At(-210, 0).Label(tr),
                                     ui::Button("btnAd", "btn_yellow").Size(360, 130).At(210, 0).Children({
                                         ui::Image("iconAd", "icon_ad").Size(70, 70).At(-120, 0),
                                         ui::Text("txtAdCard", "", 36).Size(120, 50).At(120, 40).Color(kInk),
                                     }).Label(tr),
                                 })})
                .Build(&parent);
        auto& screen = ScreenFrames::Wire<CustomerRewardLayer>(ScreenFrame::Popup, built);
        for (std::size_t i = 0; i < 2; ++i) {
            const std::string card = "Mask/Panel/Card" + std::to_string(i);
            screen.txtCoppers[i] = &Require<engine::Text>(built, card + "/Copper/txt");
            screen.txtPences[i] = &Require<engine::Text>(built, card + "/Pence/txt");
            screen.txtExps[i] = &Require<engine::Text>(built, card + "/Exp/txt");
        }
        screen.btnClaim = &Require<engine::Button>(built, "Mask/Panel/Tip/btnClaim");
        engine::GameObject& ad = Require(built, "Mask/Panel/Tip/btnAd");
        auto* claim = ad.AddComponent<ClaimButton>();
        claim->button = ad.GetComponent<engine::Button>();
        claim->icon = &Require<engine::Image>(built, "Mask/Panel/Tip/btnAd/iconAd");
        claim->txtCard = &Require<engine::Text>(built, "Mask/Panel/Tip/btnAd/txtAdCard");
        claim->stateIcons = {"icon_ad", "icon_free", "icon_adcard", "icon_adcard"};
        screen.btnAd = claim;
        router.customerRewardLayer = &screen;
        return screen;
    };
    return {"CustomerRewardLayer", std::move(build)};
}

HomeScreenEntry CustomerCallScreen() {
    auto build = [](engine::GameObject& parent, LayerHomeManager& router) -> LayerBase& {
        const ui::Built built =
            ScreenFrames::Frame(ScreenFrame::Sheet, "CustomerLayer", "Customers",
                                {ui::Text("txtTime", "0s", 64).Size(600, 90).At(0, 170).Color(kInk),
                                 ui::Button("btnDiamond", "btn_green").Size(400, 150).At(-230, -60).Gray(0).Children({
                                     ui::Image("icon", "icon_diamond").Size(80, 80).At(-110, 0),
                                     ui::Text("txtCost", Number::Numdispose(BigDecimal(CustomerLayer::kCallDiamonds)), 52)
                                         .Size(200, 80).At(50, 0).Color(kInk),
                                 }),
                                 ui::Button("btn", "btn_yellow").Size(400, 150).At(230, -60).Gray(0).Children({
                                     ui::Panel("content").Size(400, 150).Children({
                                         ui::Image("iconAd", "icon_ad").Size(80, 80).At(0, 0),
                                         ui::Panel("adCard").Size(140, 60).At(120, 40).Children({
                                             ui::Image("icon", "icon_adcard").Size(50, 50).At(-40, 0),
                                             ui::Text("txt", "", 36).Size(80, 50).At(30, 0).Color(kInk),
                                         }),
                                     }),
                                     ui::Text("txtCd", "", 52).Size(360, 80).Color(kInk).Active(false),
                                 })})
                .Build(&parent);
        auto& screen = ScreenFrames::Wire<CustomerLayer>(ScreenFrame::Sheet, built);
        screen.txtTime = &Require<engine::Text>(built, "Mask/Panel/txtTime");
        screen.btnDiamond = &Require<engine::Button>(built, "Mask/Panel/btnDiamond");
        screen.diamondGray = &Require<engine::GrayEffect>(built, "Mask/Panel/btnDiamond");
        screen.btn = &Require<engine::Button>(built, "Mask/Panel/btn");
        screen.btnGray = &Require<engine::GrayEffect>(built, "Mask/Panel/btn");
        screen.txtCd = &Require<engine::Text>(built, "Mask/Panel/btn/txtCd");
        screen.btnContent = &Require(built, "Mask/Panel/btn/content");
        screen.iconAd = &Require<engine::Image>(built, "Mask/Panel/btn/content/iconAd");
        screen.adCardNode = &Require(built, "Mask/Panel/btn/content/adCard");
        screen.txtAdCard = &Require<engine::Text>(built, "Mask/Panel/btn/content/adCard/txt");
        screen.adSprites = {"icon_ad", "icon_free", "icon_adcard"};
        router.customerLayer = &screen;
        return screen;
    };
    return {"CustomerLayer", std::move(build)};
}
