/*
 * Checks how a text component measures its string and how layout uses the result. Each test starts
 * from one label of three short words in a 50 x 100 rectangle and then varies its text, wrapping,
 * font size or parent. Preferred sizes are read straight from the component, while sizes set by a
 * fitter or a column are read from the rectangle once the world has stepped a frame.
 */
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutUtility.h"
#include "support/UiTestSupport.h"
#include "support/World.h"

namespace {

using engine::ContentSizeFitter;
using engine::RectTransform;
using engine::Text;
using engine::Vector2;

// Built-in metrics at size 10: 'a' 6 wide, a space 3.2, lines 11.7 tall.
class TextTest : public ::testing::Test {
protected:
    // Members initialise in declaration order: the label needs the canvas and the text needs the
    // label, so these lines can't be reordered.
    test::World world;
    engine::Canvas* canvas = uitest::MakeCanvas("Canvas");
    RectTransform* rect = uitest::AddRect("label", canvas->gameObject(), {50, 100});
    Text* text = rect->gameObject()->AddComponent<Text>();

    void SetUp() override {
        text->set_fontSize(10);
        text->set_text("aaa aaa aaa");
    }
};

TEST_F(TextTest, PreferredWidthIsUnwrappedAndPreferredHeightWrapsAtTheCurrentWidth) {
    EXPECT_NEAR(text->preferredWidth(), 9 * 6 + 2 * 3.2f, 1e-3f);
    // At 50 wide two words fit on a line (36 + 3.2 = 39.2) but a third would reach 60.4, which
    // gives two lines. At 20 wide only one 18-wide word fits, which gives three.
    EXPECT_NEAR(text->preferredHeight(), 2 * 11.7f, 1e-3f);
    rect->set_sizeDelta(Vector2(20, 100));
    EXPECT_NEAR(text->preferredHeight(), 3 * 11.7f, 1e-3f);
    text->set_horizontalOverflow(engine::HorizontalWrapMode::Overflow);
    EXPECT_NEAR(text->preferredHeight(), 11.7f, 1e-3f);
    text->set_text("<b>a</b>");
    EXPECT_NEAR(text->preferredWidth(), 6 * 1.08f, 1e-3f);
    text->set_supportRichText(false);
    EXPECT_NEAR(text->preferredWidth(), 8 * 6, 1e-3f) << "markup counts as text when rich text is off";
}

TEST_F(TextTest, FitterSizesALabelToItsTextOnTheNextFrame) {
    auto* fitter = rect->gameObject()->AddComponent<ContentSizeFitter>();
    fitter->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    world.StepFrames(1);
    EXPECT_NEAR(rect->rect().width, 60.4f, 1e-3f);
    EXPECT_NEAR(rect->rect().height, 11.7f, 1e-3f);

    // The width comes from the longer line alone, 72 + 9.6 = 81.6, and the second line adds only
    // height.
    text->set_text("aaa aaa aaa aaa\naaa");
    world.StepFrames(1);
    EXPECT_NEAR(rect->rect().width, 12 * 6 + 3 * 3.2f, 1e-3f);
    EXPECT_NEAR(rect->rect().height, 2 * 11.7f, 1e-3f);
}

TEST_F(TextTest, BestFitShrinksToTheRectangleButPreferredSizesKeepTheFontSize) {
    text->set_text("aaaaaaaaaa");
    text->set_horizontalOverflow(engine::HorizontalWrapMode::Overflow);
    text->set_resizeTextForBestFit(true);
    text->set_resizeTextMinSize(4);
    text->set_resizeTextMaxSize(30);
    rect->set_sizeDelta(Vector2(40, 100));
    // Ten letters take 6 units of width per point of size: 40 / 6 is 6.67, which drops to the
    // whole size 6, while 400 would allow 66 and stops at the maximum of 30.
    EXPECT_FLOAT_EQ(text->drawnFontSize(), 6);
    rect->set_sizeDelta(Vector2(400, 100));
    EXPECT_FLOAT_EQ(text->drawnFontSize(), 30);
    EXPECT_NEAR(text->preferredWidth(), 60, 1e-3f);
}

TEST_F(TextTest, AColumnOfLabelsTakesTheirPreferredHeights) {
    RectTransform* column = uitest::AddRect("column", canvas->gameObject(), {200, 400});
    auto* layout = column->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
    layout->childControlHeight = true;
    layout->childControlWidth = true;
    // With this on, the column would share its spare height among the labels and they would end up
    // taller than they prefer.
    layout->childForceExpandHeight = false;
    rect->gameObject()->SetParent(column->gameObject(), false);
    RectTransform* second = uitest::AddRect("second", column->gameObject());
    second->gameObject()->AddComponent<Text>()->set_text("x");
    second->gameObject()->GetComponent<Text>()->set_fontSize(20);
    world.StepFrames(1);
    EXPECT_NEAR(rect->rect().height, 11.7f, 1e-3f);  // one line at 200 wide
    EXPECT_NEAR(second->rect().height, 23.4f, 1e-3f);
    EXPECT_NEAR(engine::LayoutUtility::GetPreferredHeight(*column), 35.1f, 1e-3f);

    text->set_fontSize(20);  // the column notices a label's new size by itself
    world.StepFrames(1);
    EXPECT_NEAR(rect->rect().height, 23.4f, 1e-3f);
}

}  // namespace
