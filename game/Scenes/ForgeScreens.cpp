/*
 * Describes two home screens, the forge with its cards and a popup with one panel per kind of
 * shortage, and returns each as a name with a build function. When called, that function lays out
 * a widget tree, builds it under the given parent, looks up the nodes by path and stores pointers
 * to them in the layer component. It then records the layer on the router and returns it. Node
 * names are thus a contract between the layout half and the wiring half: rename or move a node and
 * its path must change too. Much of the content starts empty, hidden or at zero fill, waiting for
 * the layer to set it.
 */
#include "Scenes/ForgeScreens.h"

#include <string>
#include <vector>

#include "Managers/LayerHomeManager.h"
#include "Scenes/ScreenFrames.h"
#include "UI/CardSmith.h"
#include "UI/ResourseFrame.h"
#include "UI/SmithLayer.h"
#include "engine/audio/AudioClips.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiBuilder.h"

namespace ui = engine::ui;
using ScreenFrames::Require;

namespace {

const engine::Color kForgeBg = engine::Color::FromRGBA32(0x2B, 0x22, 0x1E);
const engine::Color kAnvil = engine::Color::FromRGBA32(0x5A, 0x5E, 0x66);
const engine::Color kSlot = engine::Color(0, 0, 0, 0.35f);
const engine::Color kFill = engine::Color::FromRGBA32(0xF2, 0xC2, 0x3A);
const engine::Color kForgeBtn = engine::Color::FromRGBA32(0x4C, 0xB0, 0x4C);
const engine::Color kSideBtn = engine::Color::FromRGBA32(0x3C, 0x78, 0xB4);
const engine::Color kGiveUpBtn = engine::Color::FromRGBA32(0xB0, 0x5A, 0x3A);
const engine::Color kBack = engine::Color::FromRGBA32(0x46, 0x3C, 0x5A);
const engine::Color kGot = engine::Color::FromRGBA32(0x3C, 0xA0, 0x50);
const engine::Color kNew = engine::Color::FromRGBA32(0xE8, 0x2A, 0x2A);
const engine::Color kEffect3 = engine::Color::FromRGBA32(0xC4, 0x36, 0xFF, 0x90);
const engine::Color kEffect4 = engine::Color::FromRGBA32(0xFF, 0xAE, 0x40, 0x90);
const engine::Color kChosen = engine::Color::FromRGBA32(0xF2, 0xC2, 0x3A, 0x70);
const engine::Color kPopupText = engine::Color::FromRGBA32(0x3A, 0x2A, 0x1A);
const engine::Color kBurst = engine::Color::FromRGBA32(0xFF, 0xD0, 0x60, 0xB0);
constexpr float kCardW = 280;
constexpr float kCardH = 340;
constexpr float kExtraStep = 14;  // how far each extra back peeks out
// The sprite list runs from weapon_1 to weapon_50, so a picture with a higher number needs this
// raised.
constexpr int kWeaponSprites = 50;

// Numbers start at 1 while the list starts at 0: Numbered("weapon_quality_", 4) puts
// weapon_quality_1 at index 0 and weapon_quality_4 at index 3. A count of 0 gives an empty list.
std::vector<std::string> Numbered(const std::string& prefix, int n) {
    std::vector<std::string> names;
    for (int i = 1; i <= n; ++i) names.push_back(prefix + std::to_string(i));
    return names;
}

// A half-black cover that stretches over its parent and starts hidden. Each card holds three nodes
// with this same name, told apart only by the parent in their path.
ui::Widget Mask() { return ui::Image("mask").Anchor(ui::Stretch).Size(0, 0).Color(engine::Color(0, 0, 0, 0.5f)).Raycast(false).Active(false); }

// Card back number n is shifted up and right by n steps: 14 for the first and 28 for the second.
// It carries its own mask, so that it can be dimmed apart from the card face.
ui::Widget Extra(int n) {
    const float off = kExtraStep * static_cast<float>(n);
    return ui::Image("extra" + std::to_string(n)).Anchor(ui::Center).At(off, off).Size(kCardW, kCardH).Color(kBack)
        .Raycast(false).Active(false).Children({Mask()});
}

// Children run from the back of the pile to the front: the two glows, the farther back, the nearer
// back, then the face. Inside the face the mask follows the name, icon and strip but precedes
// newMark and got, which keeps those two badges after the dimming. The glows are 60 larger than
// the card, so 30 shows on each side. The index also picks the x position from
// SmithLayer::kCardXs, so it must stay within that table.
ui::Widget Card(int i) {
    return ui::Panel("Card" + std::to_string(i)).Anchor(ui::Center).At(SmithLayer::kCardXs[i], 0).Size(kCardW, kCardH)
        .Group(0).Children({
            ui::Image("effect3").Anchor(ui::Center).Size(kCardW + 60, kCardH + 60).Color(kEffect3).Raycast(false).Active(false),
            ui::Image("effect4").Anchor(ui::Center).Size(kCardW + 60, kCardH + 60).Color(kEffect4).Raycast(false).Active(false),
            Extra(2), Extra(1),
            ui::Image("weapon").Anchor(ui::Center).Size(kCardW, kCardH).Raycast(false).Children({
                ui::Text("txtRate", "", 30).Anchor(ui::TopRight).At(-10, -10).Size(110, 44).Color(engine::Color::white())
                    .Align(engine::TextAnchor::MiddleRight).Raycast(false),
                ui::Text("txtName", "", 30).Anchor(ui::Top).At(0, -50).Size(kCardW - 20, 50).Color(engine::Color::white()).Raycast(false),
                ui::Image("icon").Anchor(ui::Center).At(0, 10).Size(130, 130).Raycast(false),
                ui::Text("txtLevel", "", 28).Anchor(ui::Bottom).At(0, 75).Size(200, 40).Color(engine::Color::white()).Raycast(false),
                ui::Image("stripBg").Anchor(ui::Bottom).At(0, 32).Size(kCardW - 40, 36).Color(kSlot).Raycast(false).Children({
                    ui::Image("strip").Anchor(ui::Stretch).Size(0, 0).Color(kFill).Fill(engine::Image::FillMethod::Horizontal, 0).Raycast(false),
                    ui::Text("txtStrip", "0/0", 26).Anchor(ui::Stretch).Size(0, 0).Color(engine::Color::white()).Raycast(false),
                }),
                Mask(),
                ui::Image("newMark").Anchor(ui::TopLeft).At(44, -24).Size(80, 40).Color(kNew).Raycast(false).Active(false).Children({
                    ui::Text("txt", {}, 26).Term("ForgeNew").Anchor(ui::Stretch).Size(0, 0).Color(engine::Color::white()).Raycast(false),
                }),
                ui::Image("got").Anchor(ui::Center).Size(180, 70).Color(kGot).Raycast(false).Active(false).Children({
                    ui::Text("txt", {}, 36).Term("ForgeGot").Anchor(ui::Stretch).Size(0, 0).Color(engine::Color::white()).Raycast(false),
                }),
            }),
            ui::Panel("count").Anchor(ui::Center).At(0, CardSmith::kCountHiddenY).Size(200, 60).Group(0).Children({
                ui::Image("icon").Anchor(ui::Center).At(-40, 0).Size(44, 56).Raycast(false),
                ui::Text("txtCount", "", 40).Anchor(ui::Center).At(40, 0).Size(100, 60).Color(engine::Color::white())
                    .Align(engine::TextAnchor::MiddleLeft).Raycast(false),
            }),
        });
}

// The label and icon do not take raycasts, so a press anywhere on the face belongs to the button.
// The price node is always called txtPrice, which lets the caller fetch it by path and change it
// later.
ui::Widget PriceButton(const std::string& name, const std::string& labelTerm, const std::string& icon, const std::string& price,
                       float x, engine::Color colour) {
    return ui::Button(name).Anchor(ui::Center).At(x, 0).Size(340, 130).Color(colour).Children({
        ui::Text("txt", {}, 38).Term(labelTerm).Anchor(ui::Top).At(0, -8).Size(320, 60).Color(engine::Color::white()).Raycast(false),
        ui::Image("icon", icon).Anchor(ui::Bottom).At(-50, 30).Size(44, 44).Raycast(false),
        ui::Text("txtPrice", price, 34).Anchor(ui::Bottom).At(50, 30).Size(140, 48).Color(engine::Color::white())
            .Align(engine::TextAnchor::MiddleLeft).Raycast(false),
    });
}

// Toggles 0, 1 and 2 stand at -200, 0 and 200, labelled ×1, ×2 and ×3, and only the first starts
// on. The fixed start of -200 centres a row of three; another count would need a new start.
ui::Widget MultiToggle(int i) {
    return ui::Toggle("Toggle" + std::to_string(i), i == 0).Anchor(ui::Center).At(-200.f + 200.f * static_cast<float>(i), 0)
        .Size(150, 80).Color(kSlot).Children({
            ui::Text("txt", "×" + std::to_string(i + 1), 40).Anchor(ui::Stretch).Size(0, 0).Color(engine::Color::white()).Raycast(false),
        });
}

// Fills a card's fields from the nodes that Card laid out. The path prefix has no trailing slash,
// for example Mask/Panel/Cards/Card0. The fields point into the built tree, and the names here
// must match those in Card exactly.
void WireCard(CardSmith& card, const ui::Built& built, const std::string& at) {
    // The group is on the card's own object, so it is fetched directly and not by path.
    card.canvasGroup = card.gameObject()->GetComponent<engine::CanvasGroup>();
    card.weaponCard = Require(built, at + "/weapon").transform();
    card.frame = &Require<engine::Image>(built, at + "/weapon");
    card.icon = &Require<engine::Image>(built, at + "/weapon/icon");
    card.txtName = &Require<engine::Text>(built, at + "/weapon/txtName");
    card.txtLevel = &Require<engine::Text>(built, at + "/weapon/txtLevel");
    card.strip = &Require<engine::Image>(built, at + "/weapon/stripBg/strip");
    card.txtStrip = &Require<engine::Text>(built, at + "/weapon/stripBg/txtStrip");
    card.txtRate = &Require<engine::Text>(built, at + "/weapon/txtRate");
    // Index 0 is the nearer back, shifted by 14, and index 1 the farther one, shifted by 28.
    card.cardExtras = {&Require<engine::Image>(built, at + "/extra1"), &Require<engine::Image>(built, at + "/extra2")};
    card.countNode = Require(built, at + "/count").transform();
    card.countIcon = &Require<engine::Image>(built, at + "/count/icon");
    card.txtCount = &Require<engine::Text>(built, at + "/count/txtCount");
    // The face's mask comes first, so these indexes run one ahead of cardExtras: masks[1] covers
    // cardExtras[0].
    card.masks = {&Require<engine::Image>(built, at + "/weapon/mask"), &Require<engine::Image>(built, at + "/extra1/mask"),
                  &Require<engine::Image>(built, at + "/extra2/mask")};
    card.got = &Require(built, at + "/weapon/got");
    card.newMark = &Require(built, at + "/weapon/newMark");
    // Index 0 holds effect3 and index 1 holds effect4, so the index is the number in the name less
    // 3.
    card.effects = {&Require(built, at + "/effect3"), &Require(built, at + "/effect4")};
    card.qualitySprites = Numbered("weapon_quality_", 4);
    card.weaponSprites = Numbered("weapon_", kWeaponSprites);
    // The card keeps only the address, which stays valid because the template is a static object.
    card.iconPrefab = &ForgeScreens::CardIconTemplate();
    card.cardSound = engine::AudioClips::Current().Get("forge_card");
}

}  // namespace

namespace ForgeScreens {

const engine::Prefab& CardIconTemplate() {
    // Made on the first call and shared by all later ones, so every card points at the same
    // template.
    static const engine::Prefab prefab("ForgeCardIcon", [](engine::GameObject& root) {
        root.AddComponent<engine::RectTransform>()->set_sizeDelta({CardSmith::kIconSize, CardSmith::kIconSize});
        // The icons must not catch presses meant for the controls beneath them.
        root.AddComponent<engine::Image>()->raycastTarget = false;
    });
    return prefab;
}

HomeScreenEntry SmithLayerScreen() {
    auto build = [](engine::GameObject& parent, LayerHomeManager& router) -> LayerBase& {
        std::vector<ui::Widget> cards;
        // Light is put in the list before the cards. It measures 320 by 380, and the inset of 12
        // leaves an inner area of 296 by 356, still slightly larger than a card.
        cards.push_back(ui::Image("Light").Anchor(ui::Center).Size(kCardW + 40, kCardH + 40).Raycast(false).Active(false).Children({
            ui::Image("inner").Anchor(ui::Stretch).Insets(12, 12, 12, 12).Color(engine::Color::white()).Raycast(false),
        }));
        // These indexes become the names Card0, Card1 and so on, which the wiring loop below
        // rebuilds with the same bound.
        for (int i = 0; i < SmithMeta::kCards; ++i) cards.push_back(Card(i));
        // Added after the cards, at the other end of the list from Light. It is square on purpose
        // of its numbers: the card width is used both ways, giving 400 by 400.
        cards.push_back(ui::Image("ForgeEffect").Anchor(ui::Center).Size(kCardW + 120, kCardW + 120).Color(kBurst)
                            .Raycast(false).Active(false));
        std::vector<ui::Widget> toggles;
        for (int i = 0; i < ForgeRules::kMaxMulti; ++i) toggles.push_back(MultiToggle(i));
        // Prices, the round text and the fills are starting values only. btnForge and btnContinue
        // share x = 180, and btnRefresh and btnGiveup share x = -220, so each pair overlaps until
        // one of the two is hidden. Between the pairs there is a gap of 60, as the buttons are 340
        // wide and their edges lie at -50 and 10.
        const ui::Built built = ScreenFrames::Frame(ScreenFrame::Full, "SmithLayer", "Forge", {
            ui::Panel("Progress").Anchor(ui::Top).At(0, -300).Size(800, 70).Group(1).Children({
                ui::Text("txtLabel", {}, 32).Term("ForgeRound").Anchor(ui::Left).At(0, 0).Size(140, 60)
                    .Color(engine::Color::white()).Raycast(false),
                ui::Image("bg").Anchor(ui::Stretch).Insets(150, 0, 0, 0).Color(kSlot).Raycast(false).Children({
                    ui::Image("fill").Anchor(ui::Stretch).Size(0, 0).Color(kFill).Fill(engine::Image::FillMethod::Horizontal, 0).Raycast(false),
                    ui::Text("txtRound", "1/20", 36).Anchor(ui::Stretch).Size(0, 0).Color(engine::Color::white()).Raycast(false),
                }),
            }),
            ui::Panel("Anvil").Anchor(ui::Center).At(0, 480).Size(560, 240).Group(1).Children({
                ui::Image("top").Anchor(ui::Top).Size(560, 110).Color(kAnvil).Raycast(false),
                ui::Image("foot").Anchor(ui::Bottom).Size(260, 140).Color(kAnvil).Raycast(false),
            }),
            ui::Panel("Cards").Anchor(ui::Center).At(0, 60).Size(1000, 480).Children(std::move(cards)),
            ui::Panel("Timer").Anchor(ui::Center).At(0, -320).Size(600, 60).Active(false).Children({
                ui::Text("txtLabel", {}, 32).Term("ForgeRefresh").Anchor(ui::Center).At(-120, 0).Size(320, 60)
                    .Color(engine::Color::white()).Align(engine::TextAnchor::MiddleRight).Raycast(false),
                ui::Text("txtTime", "", 36).Anchor(ui::Center).At(150, 0).Size(200, 60).Color(kFill)
                    .Align(engine::TextAnchor::MiddleLeft).Raycast(false),
            }),
            ui::Panel("Buttons").Anchor(ui::Center).At(0, -600).Size(1000, 400).Group(0).Children({
                ui::Panel("Toggles").Anchor(ui::Center).At(0, 170).Size(600, 80).Children(std::move(toggles)),
                PriceButton("btnForge", "Forge", "Item/icon_smith", "100", 180, kForgeBtn),
                PriceButton("btnContinue", "ForgeAgain", "Item/icon_diamond", "150", 180, kForgeBtn),
                PriceButton("btnRefresh", "ForgeSkip", "Item/icon_smith", std::to_string(ForgeRules::kSkipPrice), -220, kSideBtn),
                ui::Button("btnGiveup").Anchor(ui::Center).At(-220, 0).Size(340, 130).Color(kGiveUpBtn).Label({}, 38).Term("ForgeGiveUp"),
            }),
        }).Build(&parent);
        // The panel and its title belong to the frame and are not in the list above, so they are
        // recoloured once the tree exists.
        Require<engine::Image>(built, "Mask/Panel").color = kForgeBg;
        Require<engine::Text>(built, "Mask/Panel/Title").color = engine::Color::white();
        // The frame kind must be the one given to Frame above. The layer returned here receives
        // all the pointers that follow.
        auto& forge = ScreenFrames::Wire<SmithLayer>(ScreenFrame::Full, built);
        const std::string at = "Mask/Panel/";
        forge.anvil = Require(built, at + "Anvil").transform();
        // The transform and the CanvasGroup of one node are kept side by side, so the layer can
        // move it and fade it separately. Progress and Buttons are treated the same way.
        forge.anvilGroup = &Require<engine::CanvasGroup>(built, at + "Anvil");
        forge.progressNode = Require(built, at + "Progress").transform();
        forge.progressGroup = &Require<engine::CanvasGroup>(built, at + "Progress");
        forge.progress = &Require<engine::Image>(built, at + "Progress/bg/fill");
        forge.txtRound = &Require<engine::Text>(built, at + "Progress/bg/txtRound");
        forge.btnGroup = Require(built, at + "Buttons").transform();
        forge.btnCanvas = &Require<engine::CanvasGroup>(built, at + "Buttons");
        forge.btnForge = &Require<engine::Button>(built, at + "Buttons/btnForge");
        forge.txtForgePrice = &Require<engine::Text>(built, at + "Buttons/btnForge/txtPrice");
        forge.btnContinue = &Require<engine::Button>(built, at + "Buttons/btnContinue");
        // The forge and continue prices are wired for later changes. The refresh price is not, as
        // its text comes from ForgeRules::kSkipPrice when the tree is built.
        forge.txtContinuePrice = &Require<engine::Text>(built, at + "Buttons/btnContinue/txtPrice");
        forge.btnRefresh = &Require<engine::Button>(built, at + "Buttons/btnRefresh");
        forge.btnGiveup = &Require<engine::Button>(built, at + "Buttons/btnGiveup");
        engine::GameObject& toggleNode = Require(built, at + "Buttons/Toggles");
        forge.toggleNode = &toggleNode;
        // The group has to exist before the loop, which makes each toggle join it so that the
        // multipliers exclude one another.
        auto* group = toggleNode.AddComponent<engine::ToggleGroup>();
        for (int i = 0; i < ForgeRules::kMaxMulti; ++i) {
            auto& toggle = Require<engine::Toggle>(built, at + "Buttons/Toggles/Toggle" + std::to_string(i));
            toggle.set_group(group);
            // Index i stands for the multiplier i + 1, as on the label, so toggles[0] is ×1.
            forge.toggles[static_cast<std::size_t>(i)] = &toggle;
            // The chosen multiplier glows under its label.
            Require<engine::Image>(built, at + "Buttons/Toggles/Toggle" + std::to_string(i) + "/Checkmark").color = kChosen;
        }
        forge.light = &Require<engine::Image>(built, at + "Cards/Light");
        forge.lightInner = &Require<engine::Image>(built, at + "Cards/Light/inner");
        // Kept as a whole object and not as an Image, since it starts inactive and is shown by
        // switching the object on.
        forge.forgeEffect = &Require(built, at + "Cards/ForgeEffect");
        forge.timer = Require(built, at + "Timer").transform();
        forge.txtTime = &Require<engine::Text>(built, at + "Timer/txtTime");
        for (int i = 0; i < SmithMeta::kCards; ++i) {
            const std::string card = at + "Cards/Card" + std::to_string(i);
            // The layout creates only widgets, so the card component is added here, after the
            // build, and wired at once. Slot i in the layer is the node Card plus i, at
            // kCardXs[i].
            auto* smith = Require(built, card).AddComponent<CardSmith>();
            WireCard(*smith, built, card);
            forge.cards[static_cast<std::size_t>(i)] = smith;
        }
        engine::AudioClips& clips = engine::AudioClips::Current();
        forge.openSound = clips.Get("forge_open");
        forge.closeSound = clips.Get("forge_close");
        forge.lightSound = clips.Get("forge_light");
        forge.winSound = clips.Get("forge_win");
        forge.cancelSound = clips.Get("forge_cancel");
        // Set last, so the router gets the layer with its fields already filled.
        router.smithLayer = &forge;
        return forge;
    };
    // Nothing is built yet: the entry only carries the function. It captures nothing, so it can
    // outlive this call.
    return {"SmithLayer", std::move(build)};
}

HomeScreenEntry ResourseFrameScreen() {
    auto build = [](engine::GameObject& parent, LayerHomeManager& router) -> LayerBase& {
        // This list and the next are read with the same index: 1 pairs ShortTickets with
        // Item/icon_smith. If kContents grows, extend both, because entries left out would be null
        // pointers.
        const char* lines[ResourseFrame::kContents] = {"ShortResource", "ShortTickets", "ShortHonor"};
        const char* icons[ResourseFrame::kContents] = {"Item/icon_pence", "Item/icon_smith", "Item/icon_honor"};
        std::vector<ui::Widget> contents;
        for (int i = 0; i < ResourseFrame::kContents; ++i) {
            // The panels lie on the same spot and all start hidden, so one has to be switched on
            // for the popup to show a message.
            contents.push_back(ui::Panel("Content" + std::to_string(i)).Anchor(ui::Center).Size(800, 600).Active(false).Children({
                ui::Image("icon", icons[i]).Anchor(ui::Center).At(0, 120).Size(200, 200).Raycast(false),
                ui::Text("txt", {}, 40).Term(lines[i]).Anchor(ui::Center).At(0, -120).Size(760, 200).Color(kPopupText).Raycast(false),
            }));
        }
        // The list is moved into the frame and must not be used after this line.
        const ui::Built built = ScreenFrames::Frame(ScreenFrame::Popup, "ResourseFrame", "Resource", std::move(contents)).Build(&parent);
        auto& frame = ScreenFrames::Wire<ResourseFrame>(ScreenFrame::Popup, built);
        // Stored under the index used for the text and icon, so contents[2] is the ShortHonor
        // panel.
        for (int i = 0; i < ResourseFrame::kContents; ++i)
            frame.contents[static_cast<std::size_t>(i)] = &Require(built, "Mask/Panel/Content" + std::to_string(i));
        router.resourseFrame = &frame;
        return frame;
    };
    return {"ResourseFrame", std::move(build)};
}

}  // namespace ForgeScreens
