#include "Tools/PageView.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "support/UiDriver.h"
#include "support/World.h"

namespace {

namespace ui = engine::ui;
using engine::Vector2;

constexpr Vector2 kCentre(540, 960);
constexpr int kPages = 4;
constexpr float kPageWidth = 400;

// A 400-wide horizontal scroll view at the screen's centre with four 400-wide pages (and a hidden
// one among them that is no page), a toggle a page.
class PageViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.Build([this](engine::Scene&) {
            std::vector<ui::Widget> pages;
            std::vector<ui::Widget> dots;
            for (int i = 0; i < kPages; ++i) {
                const float at = static_cast<float>(i);
                pages.push_back(ui::Image("Page" + std::to_string(i))
                                    .Anchor(ui::StretchLeft)
                                    .At(kPageWidth * at, 0)
                                    .Size(kPageWidth, 0));
                if (i == 1) pages.push_back(ui::Image("Hidden").Active(false));
                dots.push_back(ui::Toggle("Dot" + std::to_string(i)).Anchor(ui::Bottom).At(60 * at, 100).Size(40, 40));
            }
            ui::Built screen =
                ui::Canvas("Canvas")
                    .Child(ui::ScrollView("Pages", false).Size(kPageWidth, 600).Children(std::move(pages)))
                    .Children(std::move(dots))
                    .Build(nullptr);
            scroll = screen.Get<engine::ScrollRect>("Pages");
            scroll->content->set_sizeDelta(Vector2(kPageWidth * kPages, 0));
            view = scroll->gameObject()->AddComponent<PageView>();
            for (int i = 0; i < kPages; ++i) {
                engine::Toggle* dot = screen.Get<engine::Toggle>("Dot" + std::to_string(i));
                dot->SetIsOnWithoutNotify(false);
                view->toggleArray.emplace_back(dot);
            }
        });
        world.StepFrames(1);
        view->Init();
    }
    float Position() { return scroll->horizontalNormalizedPosition(); }
    // Lets the view settle on its page.
    void Settle() { world.Step(1.f); }
    std::vector<bool> DotsOn() const {
        std::vector<bool> on;
        for (const auto& dot : view->toggleArray) on.push_back(dot->isOn());
        return on;
    }

    test::World world;
    test::UiDriver driver{world.engine(), [this](int frames) { world.StepFrames(frames); }};
    engine::ScrollRect* scroll = nullptr;
    PageView* view = nullptr;
};

TEST_F(PageViewTest, InitListsTheActivePagesAndSelectsTheFirst) {
    ASSERT_EQ(view->posList.size(), 4u);
    for (int k = 0; k < kPages; ++k) EXPECT_FLOAT_EQ(view->posList[k], k / 3.f) << k;
    EXPECT_FLOAT_EQ(view->rectWidth, kPageWidth);
    EXPECT_EQ(view->curIndex, 0);
    EXPECT_EQ(DotsOn(), (std::vector<bool>{true, false, false, false}));
    // Init again lists them afresh.
    view->Init();
    EXPECT_EQ(view->posList.size(), 4u);
}

TEST_F(PageViewTest, ContentNoWiderThanTheViewPutsEveryPageAtTheStart) {
    scroll->content->set_sizeDelta(Vector2(kPageWidth, 0));
    view->Init();
    ASSERT_EQ(view->posList.size(), 4u);
    for (float position : view->posList) EXPECT_FLOAT_EQ(position, 0);
}

TEST_F(PageViewTest, ItDoesNotSnapBeforeTheFirstDragEnds) {
    scroll->set_horizontalNormalizedPosition(0.5f);
    Settle();
    EXPECT_NEAR(Position(), 0.5f, 1e-4);
}

TEST_F(PageViewTest, PageToEasesThereAndSwitchesItsToggleOn) {
    view->pageTo(2);
    EXPECT_EQ(view->curIndex, 2);
    EXPECT_FLOAT_EQ(view->targethorizontal, 2 / 3.f);
    world.StepFrames(2);
    EXPECT_GT(Position(), 0.f);
    EXPECT_LT(Position(), 2 / 3.f - 0.01f);
    // At speed 4 the factor reaches 1 after a quarter of a second.
    world.Step(0.3f);
    EXPECT_NEAR(Position(), 2 / 3.f, 1e-4);
    EXPECT_EQ(DotsOn(), (std::vector<bool>{true, false, true, false}));
    // Pages that are not there are not gone to.
    view->pageTo(4);
    view->pageTo(-1);
    Settle();
    EXPECT_EQ(view->curIndex, 2);
    EXPECT_NEAR(Position(), 2 / 3.f, 1e-4);
}

TEST_F(PageViewTest, ADragPastTheThresholdTurnsOnePageElseItSnapsBack) {
    // A page is a third of the normalised range here; the content follows the pointer from where
    // the drag began, 10 pixels on, so a drag of dx moves the view by about (|dx| - 10) / 1200.
    struct Case {
        const char* name;
        float sensitivity;
        int startPage;
        float dragX;  // pointer movement; left moves to later pages
        int page;
    };
    const Case cases[] = {
        {"half a page with a low threshold", 0.6f, 0, -210, 1},
        {"half a page with a high threshold", 0.3f, 0, -210, 0},
        {"back from the second page", 0.6f, 1, 210, 0},
        {"not before the first page", 0.9f, 0, 210, 0},
        {"not past the last page", 0.9f, 3, -210, 3},
        {"two pages' drag still turns one", 0.5f, 0, -810, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view->sensitivity = c.sensitivity;
        view->pageTo(c.startPage);
        Settle();
        driver.Drag(kCentre, kCentre + Vector2(c.dragX, 0), 10);
        EXPECT_FALSE(view->isDrag);
        EXPECT_EQ(view->curIndex, c.page);
        Settle();
        EXPECT_NEAR(Position(), view->posList[c.page], 1e-4);
        EXPECT_TRUE(view->toggleArray[c.page]->isOn());
    }
}

}  // namespace
