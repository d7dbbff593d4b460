/*
 * Lays out the visitors' payment and call screens and the order office's screen. Each public
 * function returns an entry with a name and a build function; when run, that function makes the
 * framed widget tree, finds its parts by path to fill the screen's fields, and stores the screen
 * in its router field. The two payment screens share one template and so do the two call screens,
 * differing in type, texts, router field and, for payments, the currency icon. Renaming or moving
 * a widget means changing the matching path too.
 */
#include "Scenes/CustomerScreens.h"

#include <string>

#include "Managers/LayerHomeManager.h"
#include "Scenes/PartnerScreens.h"
#include "Scenes/ScreenFrames.h"
#include "Tools/Number.h"
#include "UI/AirplaneRewardLayer.h"
#include "UI/ClaimButton.h"
#include "UI/CustomerLayer.h"
#include "UI/CustomerRewardLayer.h"
#include "UI/OrderLayer.h"
#include "UI/TradeLayer.h"
#include "engine/core/GameObject.h"
#include "engine/ui/GrayEffect.h"
#include "engine/ui/UiBuilder.h"

namespace ui = engine::ui;
using engine::BigDecimal;
using ScreenFrames::Require;

namespace {

const engine::Color kCard(0.98f, 0.94f, 0.84f);
const engine::Color kInk(0.2f, 0.16f, 0.12f);
// The ad call shows only its icon and card count, so it has no picture whose name would show.
const engine::Color kAdButton = engine::Color::FromRGBA32(0xF2, 0xC1, 0x4E);

// A reward card: the visitor's currency, pence and event exp rows.
ui::Widget Card(const std::string& name, float x, const std::string& currencyIcon) {
    // The row's name is part of the path PayScreen looks up, such as "Card0/Pence/txt". The text
    // is placed relative to its icon: 160 right of an icon at -110 puts it at 50 in the card. Rows
    // are 120 apart and 70 high, leaving 50 between them.
    const auto row = [](const std::string& row, const std::string& icon, float y) {
        return ui::Image(row, icon).Size(70, 70).At(-110, y).Children({
            ui::Text("txt", "0", 48).Size(220, 70).At(160, 0).Color(kInk),
        });
    };
    return ui::Image(name, "").Size(380, 460).At(x, 60).Color(kCard).Children({
        row("Amount", currencyIcon, 120),
        row("Pence", "icon_pence", 0),
        row("Exp", "icon_event_exp", -120),
    });
}

// The ad button's parts: its icon and the ad-card count.
ui::Widget AdContent() {
    // Used by the call screens and the order office, which both look up "content/iconAd",
    // "content/adCard" and "content/adCard/txt", so a change of names here has to be followed in
    // both. The icon ends at 40 and the card count begins at 50, so the two can show side by side.
    return ui::Panel("content").Size(400, 150).Children({
        ui::Image("iconAd", "icon_ad").Size(80, 80).At(0, 0),
        ui::Panel("adCard").Size(140, 60).At(120, 40).Children({
            ui::Image("icon", "icon_adcard").Size(50, 50).At(-40, 0),
            ui::Text("txt", "", 36).Size(80, 50).At(30, 0).Color(kInk),
        }),
    });
}

// The payment screen of a visitor; both kinds are laid out alike.
template <class T>
HomeScreenEntry PayScreen(const char* name, const char* title, const char* currencyIcon,
                          engine::Ref<T> LayerHomeManager::*field) {
    // The captures copy the pointers, not the characters, so the texts must outlive the entry; the
    // callers pass string literals, which do. The router field is captured as a member pointer
    // because the router itself only arrives when the screen is built.
    auto build = [name, title, currencyIcon, field](engine::GameObject& parent, LayerHomeManager& router) -> LayerBase& {
        const ui::Built built =
            ScreenFrames::Frame(ScreenFrame::Popup, name, title,
                                {Card("Card0", -210, currencyIcon), Card("Card1", 210, currencyIcon),
                                 ui::Panel("Tip").Size(900, 160).At(0, -380).Children({
                                     ui::Button("btnClaim", "btn_green").Size(360, 130).At(-210, 0).Label({}).Term("Claim"),
                                     ui::Button("btnAd", "btn_yellow").Size(360, 130).At(210, 0).Children({
                                         ui::Image("iconAd", "icon_ad").Size(70, 70).At(-120, 0),
                                         ui::Text("txtAdCard", "", 36).Size(120, 50).At(120, 40).Color(kInk),
                                     }).Label({}).Term("Claim"),
                                 })})
                .Build(&parent);
        // Both screen types must offer the same field names for this template to compile, so a
        // field wired here has to exist in each of them.
        auto& screen = ScreenFrames::Wire<T>(ScreenFrame::Popup, built);
        // The index picks the card by name: 1 reads "Mask/Panel/Card1/Amount/txt" and the rest of
        // that card. The bound of 2 matches the two cards built above.
        for (std::size_t i = 0; i < 2; ++i) {
            const std::string card = "Mask/Panel/Card" + std::to_string(i);
            screen.txtAmounts[i] = &Require<engine::Text>(built, card + "/Amount/txt");
            screen.txtPences[i] = &Require<engine::Text>(built, card + "/Pence/txt");
            screen.txtExps[i] = &Require<engine::Text>(built, card + "/Exp/txt");
        }
        screen.btnClaim = &Require<engine::Button>(built, "Mask/Panel/Tip/btnClaim");
        engine::GameObject& ad = Require(built, "Mask/Panel/Tip/btnAd");
        // ClaimButton goes on the same object as the button it drives. The widget builder has
        // already put an engine::Button there, so the lookup on the next line finds it.
        auto* button = ad.AddComponent<ClaimButton>();
        button->button = ad.GetComponent<engine::Button>();
        button->icon = &Require<engine::Image>(built, "Mask/Panel/Tip/btnAd/iconAd");
        button->txtCard = &Require<engine::Text>(built, "Mask/Panel/Tip/btnAd/txtAdCard");
        // Four entries, the last two with the same picture: the position in the list carries the
        // meaning, so the repeated one must not be dropped. The call screens use a list of three
        // instead.
        button->stateIcons = {"icon_ad", "icon_free", "icon_adcard", "icon_adcard"};
        screen.btnAd = button;
        // Writes the field chosen by the caller, for example customerRewardLayer, once the screen
        // is fully wired.
        router.*field = &screen;
        return screen;
    };
    return {name, std::move(build)};
}

// The call screen of a visitor; both kinds are laid out alike.
template <class T>
HomeScreenEntry CallScreen(const char* name, const char* title, engine::Ref<T> LayerHomeManager::*field) {
    // Both buttons are built with Gray(0), which gives them the GrayEffect looked up further down;
    // without it those lookups would have nothing to find.
    auto build = [name, title, field](engine::GameObject& parent, LayerHomeManager& router) -> LayerBase& {
        const ui::Built built =
            ScreenFrames::Frame(ScreenFrame::Sheet, name, title,
                                {ui::Text("txtTime", "0s", 64).Size(600, 90).At(0, 170).Color(kInk),
                                 ui::Button("btnDiamond", "btn_green").Size(400, 150).At(-230, -60).Gray(0).Children({
                                     ui::Image("icon", "icon_diamond").Size(80, 80).At(-110, 0),
                                     ui::Text("txtCost", Number::Numdispose(BigDecimal(VisitorCallLayer::kCallDiamonds)), 52)
                                         .Size(200, 80).At(50, 0).Color(kInk),
                                 }),
                                 ui::Button("btn").Size(400, 150).At(230, -60).Color(kAdButton).Gray(0).Children({
                                     AdContent(),
                                     ui::Text("txtCd", "", 52).Size(360, 80).Color(kInk).Active(false),
                                 })})
                .Build(&parent);
        // The diamond price was already written as text during the build, from
        // VisitorCallLayer::kCallDiamonds. There is no field for it, so the screen isn't handed a
        // way to change it.
        auto& screen = ScreenFrames::Wire<T>(ScreenFrame::Sheet, built);
        screen.txtTime = &Require<engine::Text>(built, "Mask/Panel/txtTime");
        screen.btnDiamond = &Require<engine::Button>(built, "Mask/Panel/btnDiamond");
        // The button and its gray effect are two components of one object, hence the same path
        // twice.
        screen.diamondGray = &Require<engine::GrayEffect>(built, "Mask/Panel/btnDiamond");
        screen.btn = &Require<engine::Button>(built, "Mask/Panel/btn");
        screen.btnGray = &Require<engine::GrayEffect>(built, "Mask/Panel/btn");
        // The countdown and the button's content are siblings lying over each other, so one can be
        // shown while the other is hidden. The countdown starts hidden.
        screen.txtCd = &Require<engine::Text>(built, "Mask/Panel/btn/txtCd");
        screen.btnContent = &Require(built, "Mask/Panel/btn/content");
        screen.iconAd = &Require<engine::Image>(built, "Mask/Panel/btn/content/iconAd");
        // The card count lies inside the content node: hiding the content hides it as well, while
        // switching this node alone leaves the ad icon in view.
        screen.adCardNode = &Require(built, "Mask/Panel/btn/content/adCard");
        screen.txtAdCard = &Require<engine::Text>(built, "Mask/Panel/btn/content/adCard/txt");
        screen.adSprites = {"icon_ad", "icon_free", "icon_adcard"};
        router.*field = &screen;
        return screen;
    };
    return {name, std::move(build)};
}

}  // namespace

// The template's screen type is deduced from the member pointer, so the field named here also
// decides which component is wired.
HomeScreenEntry CustomerRewardScreen() {
    return PayScreen("CustomerRewardLayer", "CashEarnings", "icon_copper", &LayerHomeManager::customerRewardLayer);
}

HomeScreenEntry AirplaneRewardScreen() {
    return PayScreen("AirplaneRewardLayer", "TradeCashEarnings", "icon_leaf", &LayerHomeManager::airplaneRewardLayer);
}

// The second text is the title passed to the frame; the first names both the frame and the router
// entry.
HomeScreenEntry CustomerCallScreen() { return CallScreen("CustomerLayer", "NotifiTitle2", &LayerHomeManager::customerLayer); }

HomeScreenEntry TradeCallScreen() { return CallScreen("TradeLayer", "TradeOrders", &LayerHomeManager::tradeLayer); }

// Two large buttons side by side, one paid by ad and one by diamonds, with a partner card above
// the second. The diamond price comes from the same constant as on the call screens, so a new
// value shows on all three after a rebuild.
HomeScreenEntry OrderScreen() {
    auto build = [](engine::GameObject& parent, LayerHomeManager& router) -> LayerBase& {
        const ui::Built built =
            ScreenFrames::Frame(ScreenFrame::Sheet, "OrderLayer", "TradingHut",
                                {ui::Button("btnWorker", "").Size(420, 420).At(-230, 0).Gray(0).Children({
                                     ui::Text("title", {}, 40).Term("BuyCashier").Size(380, 100).At(0, 140).Color(kInk),
                                     ui::Text("txtWorkerTime", "", 52).Size(360, 80).At(0, -130).Color(kInk).Active(false),
                                     ui::Panel("cost").Size(400, 150).At(0, -120).Children({AdContent()}),
                                 }),
                                 ui::Button("btnHot", "").Size(420, 420).At(230, 0).Gray(0).Children({
                                     ui::Text("title", {}, 40).Term("HotSale").Size(380, 80).At(0, 150).Color(kInk),
                                     ui::Text("txtSpeakerMax", "", 44).Size(380, 70).At(0, 10).Color(kInk),
                                     ui::Text("txtSpeakerTime", "", 52).Size(360, 80).At(0, -130).Color(kInk).Active(false),
                                     ui::Panel("cost").Size(300, 100).At(0, -130).Children({
                                         ui::Image("icon", "icon_diamond").Size(70, 70).At(-70, 0),
                                         ui::Text("txt", Number::Numdispose(BigDecimal(VisitorCallLayer::kCallDiamonds)), 48)
                                             .Size(160, 70).At(50, 0).Color(kInk),
                                     }),
                                 }),
                                 PartnerScreens::CardPartnerWidget("cardPartner").At(230, 300).Scale(0.8f)})
                .Build(&parent);
        auto& screen = ScreenFrames::Wire<OrderLayer>(ScreenFrame::Sheet, built);
        // Each large button has a time text and a cost panel in the same lower area. The time
        // starts hidden and the cost shown, so showing one calls for hiding the other.
        screen.btnWorker = &Require<engine::Button>(built, "Mask/Panel/btnWorker");
        screen.workerGray = &Require<engine::GrayEffect>(built, "Mask/Panel/btnWorker");
        screen.txtWorkerTime = &Require<engine::Text>(built, "Mask/Panel/btnWorker/txtWorkerTime");
        // This is the outer panel, so switching it takes the ad icon and the card count inside it
        // along.
        screen.workerCostNode = &Require(built, "Mask/Panel/btnWorker/cost");
        screen.iconAd = &Require<engine::Image>(built, "Mask/Panel/btnWorker/cost/content/iconAd");
        screen.adCardNode = &Require(built, "Mask/Panel/btnWorker/cost/content/adCard");
        screen.txtAdCard = &Require<engine::Text>(built, "Mask/Panel/btnWorker/cost/content/adCard/txt");
        screen.btnHot = &Require<engine::Button>(built, "Mask/Panel/btnHot");
        screen.hotGray = &Require<engine::GrayEffect>(built, "Mask/Panel/btnHot");
        // PartnerScreens supplies both halves of the card: its widget went into the tree above,
        // and its component is wired here, which can only happen once the tree is built.
        screen.cardPartner = &PartnerScreens::WireCardPartner(Require(built, "Mask/Panel/cardPartner"));
        screen.txtSpeakerMax = &Require<engine::Text>(built, "Mask/Panel/btnHot/txtSpeakerMax");
        screen.txtSpeakerTime = &Require<engine::Text>(built, "Mask/Panel/btnHot/txtSpeakerTime");
        // The hot sale's counterpart of workerCostNode, holding a diamond icon and price instead
        // of the ad parts.
        screen.costNode = &Require(built, "Mask/Panel/btnHot/cost");
        // The same three pictures in the same order as on the call screens, because this button
        // reuses their ad content.
        screen.adSprites = {"icon_ad", "icon_free", "icon_adcard"};
        router.orderLayer = &screen;
        return screen;
    };
    return {"OrderLayer", std::move(build)};
}
