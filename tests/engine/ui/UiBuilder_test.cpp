/*
 * Builds widget trees from chained declarations and checks the engine objects that come out. A
 * declaration holds no scene objects until Build places it under a parent, or at the root when
 * given null; the result then finds parts by name or by path and hands out their components. The
 * tests follow that route for a whole screen with clicks, for anchors and sizes on a plain image,
 * and for composite widgets whose inner parts the builder makes itself.
 */
#include "engine/ui/UiBuilder.h"

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasSpace.h"
#include "engine/ui/GrayEffect.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "support/UiDriver.h"
#include "support/UiTestSupport.h"
#include "support/World.h"

namespace {

namespace ui = engine::ui;
using engine::RectTransform;
using engine::Vector2;

class UiBuilderTest : public ::testing::Test {
protected:
    // Declared first, so it is constructed before the world and destroyed after it. The driver
    // must come after the world, since its initialiser uses the world's engine and its callback
    // steps the world's frames.
    uitest::ScreenSizeGuard screenGuard;
    test::World world;
    test::UiDriver driver{world.engine(), [this](int frames) { world.StepFrames(frames); }};
};

TEST_F(UiBuilderTest, AShortDeclarationBuildsAWorkingScreen) {
    // Must come before Build, because the canvas is fitted to the screen while the tree is built.
    // At 540 pixels across a reference width of 1080, one canvas unit is half a pixel.
    engine::Screen::SetSize(540, 960);
    int shopClicks = 0;
    ui::Built screen =
        ui::Canvas("HomeCanvas")
            .Children({ui::Panel("HUD").Anchor(ui::TopStretch).Size(0, 200).Children({
                ui::Button("btnShop", "btn_shop").Anchor(ui::TopRight).At(-20, -30).Size(160, 120).Label("Shop", 36)
                    .OnClick([&] { ++shopClicks; }),
                ui::Text("txtPence", "1.2K").Anchor(ui::TopLeft).At(40, -40).Size(300, 60).FontSize(44),
                ui::Button("btnTask").Active(false),
            })})
            .Build(nullptr);

    ASSERT_NE(screen["btnShop"], nullptr);
    EXPECT_EQ(screen["HUD/btnShop"], screen["btnShop"]);
    EXPECT_EQ(screen["nothing"], nullptr);
    EXPECT_EQ(screen.Get<engine::Text>("txtPence")->fontSize(), 44);
    EXPECT_EQ(screen.Get<engine::Image>("btnShop")->sprite(), "btn_shop");
    EXPECT_EQ(test::UiDriver::TextOf("HomeCanvas/HUD/btnShop"), "Shop");

    // The canvas was fitted before its children were placed: the HUD spans the reference width
    // and the shop button's top-right corner sits 20 and 30 units in from the screen's.
    RectTransform* hud = screen.Get<RectTransform>("HUD");
    EXPECT_FLOAT_EQ(hud->rect().width, 1080);
    auto shop = engine::CanvasSpace::ScreenRect(*screen.Get<RectTransform>("btnShop"));
    ASSERT_TRUE(shop.has_value());
    // At half scale the 160 x 120 button is 80 x 60 pixels and its offsets of 20 and 30 become 10
    // and 15, so its lower left corner is at (450, 885).
    uitest::ExpectRect(*shop, 540 - 10 - 80, 960 - 15 - 60, 80, 60);

    EXPECT_TRUE(driver.Press("HomeCanvas/HUD/btnShop"));
    EXPECT_EQ(shopClicks, 1);
    EXPECT_FALSE(driver.Press("HomeCanvas/HUD/btnTask")) << "hidden";
    EXPECT_FALSE(driver.Press("HomeCanvas/HUD/missing"));
}

// A stretched axis spans the parent (400 x 200 here) unless a size is given after the anchor; an
// axis left unstretched keeps the default 100.
TEST_F(UiBuilderTest, AStretchedAxisSpansTheParentUnlessSizedAfterTheAnchor) {
    struct Case {
        const char* name;
        ui::Widget widget;
        Vector2 size;
    };
    // On a stretched axis the size is added to the parent's, so -20 on 400 gives 380 and 0 keeps
    // the full 200; on the other axis it is the size itself. Insets come off both ends: 400 - 10 -
    // 30 = 360 across and 200 - 20 - 40 = 140 up.
    const Case cases[] = {
        {"Stretch", ui::Image("part").Anchor(ui::Stretch), {400, 200}},
        {"TopStretch", ui::Image("part").Anchor(ui::TopStretch), {400, 100}},
        {"MiddleStretch", ui::Image("part").Anchor(ui::MiddleStretch), {400, 100}},
        {"BottomStretch", ui::Image("part").Anchor(ui::BottomStretch), {400, 100}},
        {"StretchLeft", ui::Image("part").Anchor(ui::StretchLeft), {100, 200}},
        {"StretchCenter", ui::Image("part").Anchor(ui::StretchCenter), {100, 200}},
        {"StretchRight", ui::Image("part").Anchor(ui::StretchRight), {100, 200}},
        {"StretchSizedSmaller", ui::Image("part").Anchor(ui::Stretch).Size(-20, -10), {380, 190}},
        {"BottomStretchSized", ui::Image("part").Anchor(ui::BottomStretch).Size(-40, 60), {360, 60}},
        {"StretchLeftSized", ui::Image("part").Anchor(ui::StretchLeft).Size(80, 0), {80, 200}},
        {"StretchInset", ui::Image("part").Anchor(ui::Stretch).Insets(10, 20, 30, 40), {360, 140}},
        {"CornerKeepsItsSize", ui::Image("part").Anchor(ui::TopLeft), {100, 100}},
    };
    engine::Canvas* canvas = uitest::MakeCanvas("Canvas");
    RectTransform* parent = uitest::AddRect("parent", canvas->gameObject(), {400, 200});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The widgets share one parent and the name "part", so each is looked up through the
        // result of its own Build.
        ui::Built built = c.widget.Build(parent->gameObject());
        const engine::Rect rect = built.Get<RectTransform>("part")->rect();
        EXPECT_FLOAT_EQ(rect.width, c.size.x);
        EXPECT_FLOAT_EQ(rect.height, c.size.y);
    }
}

TEST_F(UiBuilderTest, CompositeWidgetsAndSettings) {
    engine::Canvas* canvas = uitest::MakeCanvas("Canvas");
    ui::Built built = ui::Panel("root").Anchor(ui::Stretch).Insets(10, 20, 30, 40).Group(0.5f, false).Gray(1).Children({
        ui::ScrollView("list").Size(400, 600).ContentWith<engine::VerticalLayoutGroup>().Children({
            ui::Toggle("opt", true),
            ui::Text("row", "hello").Outline(engine::Color::black()),
        }),
        ui::Slider("volume", 0.3f).Size(300, 40),
        ui::Image("popup").Sorting(7),
    }).Build(canvas->gameObject());

    RectTransform* root = built.Get<RectTransform>("root");
    // The insets leave 1080 - 40 by 1920 - 60, and the rectangle is measured from its central
    // pivot, which puts the corner at minus half of each.
    uitest::ExpectRect(root->rect(), -520, -930, 1040, 1860);
    EXPECT_FLOAT_EQ(built.Get<engine::CanvasGroup>("root")->alpha, 0.5f);
    EXPECT_FALSE(built.Get<engine::CanvasGroup>("root")->interactable);
    EXPECT_EQ(built.Get<engine::GrayEffect>("root")->factor(), 1);

    auto* scroll = built.Get<engine::ScrollRect>("list");
    ASSERT_NE(scroll, nullptr);
    // Children declared on a scroll view go into its content object, not directly under the view,
    // and ContentWith puts the layout group on that same object.
    EXPECT_EQ(built["opt"]->parent(), scroll->content->gameObject());
    EXPECT_NE(scroll->content->GetComponent<engine::VerticalLayoutGroup>(), nullptr);
    EXPECT_EQ(scroll->viewport->gameObject(), built["list/Viewport"]);
    EXPECT_TRUE(built.Get<engine::Toggle>("opt")->isOn());
    EXPECT_NE(built["row"]->GetComponent<engine::Outline>(), nullptr);
    EXPECT_FLOAT_EQ(built.Get<engine::Slider>("volume")->value(), 0.3f);
    // The slider shows its value by moving the fill's right anchor, so 0.3 of the range is 0.3 of
    // the width at any size.
    EXPECT_FLOAT_EQ(built["volume/Fill"]->GetComponent<RectTransform>()->anchorMax().x, 0.3f);
    // Sorting gives the widget a nested canvas of its own, and the order counts apart from the
    // parent canvas only with overrideSorting on.
    auto* popupCanvas = built.Get<engine::Canvas>("popup");
    ASSERT_NE(popupCanvas, nullptr);
    EXPECT_TRUE(popupCanvas->overrideSorting);
    EXPECT_EQ(popupCanvas->sortingOrder, 7);
}

}  // namespace
