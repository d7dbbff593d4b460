/*
 * Runs tweens on interface widgets, sprites and transforms through 30 frames a second and checks
 * the values they write and when they stop. A helper makes an object with a rect transform, a test
 * adds the widget it needs, starts a tween and steps the world. Besides reaching their ends,
 * widget tweens must follow the life of their object: switching it off kills them, and destroying
 * it stops them without completing. Punches and shakes are measured as offsets from the start, and
 * the typewriter by what the text component shows after each frame.
 */
#include "engine/core/SceneObjects.h"
#include "engine/tween/WidgetTweens.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/TweenTestSupport.h"

namespace {

using namespace engine;
using tween_test::Near;

class WidgetTweenTest : public tween_test::TweenFixture {
protected:
    // The rect transform is in place before a widget is added, so tests can fetch it by type right
    // away.
    GameObject* Widget(const char* name = "Widget") {
        GameObject* object = GameObject::Create(name);
        object->AddComponent<RectTransform>();
        return object;
    }
};

// --- fades and colours ------------------------------------------------------------------------

struct ColourCase {
    const char* name;
    // Makes the widget on the object, starts the tween and reads the colour it changes.
    std::function<Tween(GameObject*)> start;
    // Gives a full colour even for a widget that has only an alpha, which its case wraps in white,
    // so that one test body can compare all four channels.
    std::function<Color(GameObject*)> read;
    Color end;

    friend void PrintTo(const ColourCase& c, std::ostream* os) { *os << c.name; }
};

class WidgetColourTest : public WidgetTweenTest, public ::testing::WithParamInterface<ColourCase> {};

// Runs for each widget type alike. The case adds its own component to the object, and the object
// is then enough to find the tween again.
TEST_P(WidgetColourTest, ReachesItsEndAtItsDurationAndIsFoundByItsWidget) {
    const ColourCase& c = GetParam();
    GameObject* object = Widget();
    Tween tween = c.start(object);
    ASSERT_TRUE(tween.IsActive());
    world.StepFrames(15);
    const Color half = c.read(object);
    // Only the bounds are checked, which leaves the ease free. It does require each case to start
    // at alpha 1 and end below it.
    EXPECT_GT(half.a, c.end.a);
    EXPECT_LT(half.a, 1.f);
    world.StepFrames(15);
    const Color end = c.read(object);
    EXPECT_EQ(end.r, c.end.r);
    EXPECT_EQ(end.g, c.end.g);
    EXPECT_EQ(end.b, c.end.b);
    EXPECT_EQ(end.a, c.end.a);
    EXPECT_FALSE(tween.IsActive());

    // Found by target: a second one is killed through its widget.
    Tween again = c.start(object);
    // Exactly one, because the first tween has ended and no longer counts. The tween targets the
    // widget, and the search from the object goes through its components.
    EXPECT_EQ(KillTweensOf(object), 1);
    EXPECT_FALSE(again.IsActive());
}

const Color kRed(1.f, 0.f, 0.f, 1.f);

INSTANTIATE_TEST_SUITE_P(
    Widgets, WidgetColourTest,
    ::testing::Values(
        ColourCase{"ImageFadeKeepsItsTint",
                   [](GameObject* o) {
                       auto* image = o->AddComponent<Image>();
                       // Three different channels, none of them 0 or 1, so a fade that wrote
                       // black, white or a swapped channel would fail the exact comparison.
                       image->color = Color(0.2f, 0.4f, 0.6f, 1.f);
                       return DOFade(image, 0.25f, 1.f);
                   },
                   [](GameObject* o) { return o->GetComponent<Image>()->color; }, Color(0.2f, 0.4f, 0.6f, 0.25f)},
        ColourCase{"TextColour",
                   [](GameObject* o) { return DOColor(o->AddComponent<Text>(), Color(1.f, 0.f, 0.f, 0.5f), 1.f); },
                   [](GameObject* o) { return o->GetComponent<Text>()->color; }, Color(1.f, 0.f, 0.f, 0.5f)},
        ColourCase{"CanvasGroupFade", [](GameObject* o) { return DOFade(o->AddComponent<CanvasGroup>(), 0.f, 1.f); },
                   [](GameObject* o) { return Color(1, 1, 1, o->GetComponent<CanvasGroup>()->alpha); },
                   Color(1, 1, 1, 0)},
        ColourCase{"SpriteFadeKeepsItsTint",
                   [](GameObject* o) {
                       auto* sprite = o->AddComponent<SpriteRenderer>();
                       sprite->color = kRed;
                       return DOFade(sprite, 0.f, 1.f);
                   },
                   [](GameObject* o) { return o->GetComponent<SpriteRenderer>()->color; }, Color(1, 0, 0, 0)},
        ColourCase{"SpriteColour",
                   [](GameObject* o) {
                       return DOColor(o->AddComponent<SpriteRenderer>(), Color(0.f, 1.f, 0.f, 0.f), 1.f);
                   },
                   [](GameObject* o) { return o->GetComponent<SpriteRenderer>()->color; }, Color(0, 1, 0, 0)}),
    [](const auto& info) { return std::string(info.param.name); });

// --- fill, anchored position, size -----------------------------------------------------------

TEST_F(WidgetTweenTest, FillAnchoredPositionAndSizeReachTheirEnds) {
    GameObject* object = Widget();
    auto* image = object->AddComponent<Image>();
    image->set_fillAmount(0.f);
    auto* rect = object->GetComponent<RectTransform>();
    rect->set_anchoredPosition(Vector2(10.f, 20.f));
    rect->set_sizeDelta(Vector2(100.f, 50.f));

    DOFillAmount(image, 0.75f, 1.f).SetEase(Ease::Linear);
    DOSizeDelta(rect, Vector2(300.f, 10.f), 1.f);
    world.StepFrames(15);
    // Half of the way from 0 to 0.75, as the ease is linear; the size is not checked here because
    // it runs with the default ease.
    EXPECT_NEAR(image->fillAmount(), 0.375f, 1e-4f);
    world.StepFrames(15);
    EXPECT_EQ(image->fillAmount(), 0.75f);
    EXPECT_EQ(rect->sizeDelta().x, 300.f);
    EXPECT_EQ(rect->sizeDelta().y, 10.f);

    DOAnchorPos(rect, Vector2(-40.f, 60.f), 0.5f);
    world.StepFrames(15);
    EXPECT_EQ(rect->anchoredPosition().x, -40.f);
    EXPECT_EQ(rect->anchoredPosition().y, 60.f);
}

// Both tweens write one two-part value. The y tween is done after 15 frames, and the x tween must
// then carry its -50 along unchanged until it ends on frame 30.
TEST_F(WidgetTweenTest, OneAxisOfTheAnchoredPositionLeavesTheOtherToOthers) {
    auto* rect = Widget()->GetComponent<RectTransform>();
    DOAnchorPosX(rect, 100.f, 1.f).SetEase(Ease::Linear);
    DOAnchorPosY(rect, -50.f, 0.5f).SetEase(Ease::Linear);
    world.StepFrames(15);
    EXPECT_NEAR(rect->anchoredPosition().x, 50.f, 1e-3f);
    EXPECT_EQ(rect->anchoredPosition().y, -50.f);
    world.StepFrames(15);
    EXPECT_EQ(rect->anchoredPosition().x, 100.f);
    EXPECT_EQ(rect->anchoredPosition().y, -50.f);
}

// --- the widget's life -----------------------------------------------------------------------

TEST_F(WidgetTweenTest, RecyclingTheObjectKillsItsWidgetTweensButNotItsMoves) {
    // A pooled object may be switched off and on again within one frame, so the kill has to come
    // from the switching itself; a check once a frame would see an active object and miss it.
    GameObject* object = Widget("Coin");
    auto* image = object->AddComponent<Image>();
    int killed = 0;
    int completed = 0;
    Tween fade = DOFade(image, 0.f, 1.f).OnKill([&] { ++killed; }).OnComplete([&] { ++completed; });
    // Bound to the transform and not to a widget, so it outlives the recycling and still reaches
    // 5.
    Tween move = DOMoveX(object->transform(), 5.f, 1.f);
    world.StepFrames(10);
    const float alpha = image->color.a;

    // Recycled and taken back in the same frame: the fade of its last use is gone all the same.
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_FALSE(fade.IsActive());
    // Recycling counts as a kill and not as an end: the kill callback fires, and the completion
    // stays at 0 through the 30 frames that follow.
    EXPECT_EQ(killed, 1);
    EXPECT_TRUE(move.IsActive());
    world.StepFrames(30);
    EXPECT_EQ(image->color.a, alpha);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(object->transform()->position().x, 5.f);

    // A new use tweens as before.
    Tween again = DOFade(image, 0.f, 0.5f);
    world.StepFrames(15);
    EXPECT_EQ(image->color.a, 0.f);
    EXPECT_FALSE(again.IsActive());
}

// The child is not switched off itself, only through its parent, and its fade must still die
// within the call.
TEST_F(WidgetTweenTest, DisablingAParentKillsTheTweensBelowIt) {
    GameObject* screen = Widget("Screen");
    GameObject* icon = GameObject::Create("Icon", screen);
    icon->AddComponent<RectTransform>();
    Tween fade = DOFade(icon->AddComponent<Image>(), 0.f, 1.f);
    screen->SetActive(false);
    EXPECT_FALSE(fade.IsActive());
}

// Once appended, the fade is run by the sequence, and recycling must not take it out from within.
// The fade therefore goes on after the switch and ends on frame 30, together with its sequence.
TEST_F(WidgetTweenTest, AWidgetTweenInsideASequenceBelongsToTheSequence) {
    GameObject* object = Widget();
    auto* group = object->AddComponent<CanvasGroup>();
    Sequence pop = DOTween::Sequence().Append(DOFade(group, 0.f, 1.f).SetEase(Ease::Linear));
    world.StepFrames(15);
    object->SetActive(false);
    object->SetActive(true);
    world.StepFrames(15);
    EXPECT_EQ(group->alpha, 0.f);
    EXPECT_FALSE(pop.IsActive());
}

TEST_F(WidgetTweenTest, ADestroyedWidgetStopsItsTweenSilently) {
    GameObject* object = Widget();
    int completed = 0;
    Tween fade = DOFade(object->AddComponent<CanvasGroup>(), 0.f, 1.f).OnComplete([&] { ++completed; });
    world.StepFrames(5);
    Destroy(object);
    // Runs past frame 30, where the fade would have completed had its widget lived.
    world.StepFrames(40);
    EXPECT_FALSE(fade.IsActive());
    EXPECT_EQ(completed, 0);
}

TEST_F(WidgetTweenTest, NullWidgetsMakeNoTween) {
    // The cast picks the overload: DOFade exists for several widget types, and a bare null pointer
    // would be ambiguous.
    EXPECT_FALSE(DOFade(static_cast<Image*>(nullptr), 0.f, 1.f).IsActive());
    EXPECT_FALSE(DOAnchorPosX(nullptr, 0.f, 1.f).IsActive());
    EXPECT_FALSE(DOText(nullptr, "hi", 1.f).IsActive());
    EXPECT_FALSE(DOShakePosition(nullptr, 1.f, Vector3::one()).IsActive());
    EXPECT_EQ(DOTween::TotalCount(), 0);
}

// --- punch and shake -------------------------------------------------------------------------

TEST_F(WidgetTweenTest, PunchGoesTowardsItSpringsBackByItsElasticityAndEndsAtTheStart) {
    // Elasticity says how far the punch swings past the start on its way back: with 0 it stays on
    // the punched side, with 1 it must go at least 2 below the start.
    for (float elasticity : {0.f, 1.f}) {
        SCOPED_TRACE(elasticity);
        Transform* t = Spawn(Vector3(1.f, 2.f, 3.f));
        DOPunchPosition(t, Vector3(10.f, 0.f, 0.f), 1.f, 4, elasticity);
        float highest = 1.f;
        float lowest = 1.f;
        // Stops one frame short of the end, so that the extremes come from the motion alone and
        // the return can be checked by itself.
        for (int frame = 0; frame < 29; ++frame) {
            world.StepFrames(1);
            highest = std::max(highest, t->localPosition().x);
            lowest = std::min(lowest, t->localPosition().x);
            EXPECT_EQ(t->localPosition().y, 2.f);
        }
        // More than half of the punch of 10 is enough, since the frames may fall beside the peak.
        EXPECT_GT(highest, 1.f + 5.f);
        if (elasticity == 0.f) EXPECT_GE(lowest, 1.f);
        else EXPECT_LT(lowest, 1.f - 2.f);
        world.StepFrames(1);
        // The tolerance of 0 demands the exact start; a small error left by each punch would add
        // up on an object that is punched often.
        EXPECT_TRUE(Near(t->localPosition(), Vector3(1.f, 2.f, 3.f), 0.f));
    }
}

TEST_F(WidgetTweenTest, PunchedScaleAndRotationComeBack) {
    Transform* t = Spawn();
    // A start other than 1 shows that the punch returns to the scale it found and not to a
    // default.
    t->set_localScale(Vector3(2.f, 2.f, 2.f));
    DOPunchScale(t, Vector3(0.5f, 0.5f, 0.5f), 0.4f);
    DOPunchRotation(t, Vector3(0.f, 0.f, 30.f), 0.4f);
    world.StepFrames(2);
    EXPECT_GT(t->localScale().x, 2.f);
    EXPECT_GT(Quaternion::Angle(t->localRotation(), Quaternion::identity()), 1.f);
    // The punches last 12 frames, so these 14 in all end two frames after them and also show that
    // nothing moves later.
    world.StepFrames(12);
    EXPECT_TRUE(Near(t->localScale(), Vector3(2.f, 2.f, 2.f), 0.f));
    EXPECT_TRUE(Near(t->localRotation(), Quaternion::identity()));
}

struct ShakeRun {
    float largest = 0;          // distance from the start
    float largestLastFifth = 0;
    float z = 0;
    // The offset from the start after each frame, not the position, so that runs can be compared
    // directly.
    std::vector<Vector3> path;
};

class ShakeTest : public WidgetTweenTest {
protected:
    ShakeRun Shake(unsigned seed, bool fadeOut, float randomness = 90.f) {
        // Seeding comes before the tween is made, so that whatever it draws from the shared
        // generator starts from the same state. This lets each run stand alone, whatever ran
        // before it.
        Random::InitState(seed);
        Transform* t = Spawn(Vector3(5.f, 5.f, 5.f));
        DOShakePosition(t, 1.f, Vector3(12.f, 12.f, 0.f), 15, randomness, fadeOut);
        ShakeRun run;
        for (int frame = 1; frame <= 29; ++frame) {
            world.StepFrames(1);
            const Vector3 offset = t->localPosition() - Vector3(5.f, 5.f, 5.f);
            run.path.push_back(offset);
            run.largest = std::max(run.largest, offset.magnitude());
            // Frame 24 of 30 is 0.8 of the time, so this covers the last fifth up to the frame
            // before the return.
            if (frame >= 24) run.largestLastFifth = std::max(run.largestLastFifth, offset.magnitude());
            run.z = std::max(run.z, std::abs(offset.z));
        }
        world.StepFrames(1);
        EXPECT_TRUE(Near(t->localPosition(), Vector3(5.f, 5.f, 5.f), 0.f));
        return run;
    }
};

TEST_F(ShakeTest, StaysWithinItsStrengthOnItsAxesAndEndsAtTheStart) {
    const ShakeRun run = Shake(7, false);
    EXPECT_GT(run.largest, 6.f);
    // The strength limits the length of the offset, not each axis: with 12 on both axes at once it
    // would be about 17. The factor leaves room for rounding.
    EXPECT_LE(run.largest, 12.f * 1.001f);
    EXPECT_EQ(run.z, 0.f);
}

TEST_F(ShakeTest, FadingOutShrinksTheLastSwings) {
    // Both runs share a seed, so the fade is the only difference between them.
    const ShakeRun steady = Shake(7, false);
    const ShakeRun fading = Shake(7, true);
    EXPECT_LT(fading.largestLastFifth, steady.largestLastFifth * 0.5f);
}

TEST_F(ShakeTest, TheSameSeedShakesTheSameWayAndWithoutRandomnessItSwingsOnOneLine) {
    EXPECT_EQ(Shake(3, true).path, Shake(3, true).path);
    EXPECT_NE(Shake(3, true).path, Shake(4, true).path);
    const ShakeRun line = Shake(9, false, 0.f);
    const Vector3 direction = line.path[1].normalized();
    // The sign of the product is dropped because the swings go both ways along the line. Offsets
    // close to zero are passed over, as rounding decides their direction.
    for (const Vector3& offset : line.path) {
        if (offset.magnitude() > 0.1f) {
            EXPECT_NEAR(std::abs(Vector3::Dot(offset.normalized(), direction)), 1.f, 1e-3f);
        }
    }
}

// A shake works on a plain transform but dies with the recycling all the same, unlike a move.
TEST_F(ShakeTest, RecyclingTheObjectStopsTheShake) {
    Transform* t = Spawn();
    Tween shake = DOShakeRotation(t, 1.f, Vector3(0.f, 0.f, 20.f));
    world.StepFrames(3);
    t->gameObject()->SetActive(false);
    EXPECT_FALSE(shake.IsActive());
}

// --- the typewriter --------------------------------------------------------------------------

TEST_F(WidgetTweenTest, TypewriterRevealsRichTextWithoutEverShowingAHalfTag) {
    auto* text = Widget()->AddComponent<Text>();
    const std::string line = "Hi <color=#FF0000>red <b>bold</b></color> 岛<sprite index=2>!";
    // Counts what a reader sees: 3 for "Hi ", 4 for "red ", 4 for "bold", then a space, one
    // character of several bytes, one sprite and the exclamation mark, 15 in all. Tags count for
    // nothing.
    const int length = VisibleCharacterCount(line, true);
    ASSERT_EQ(length, 15);
    DOText(text, line, 1.5f);
    int previous = 0;
    for (int frame = 1; frame <= 45; ++frame) {
        world.StepFrames(1);
        int shown = 0;
        for (const RichSpan& span : text->spans()) {
            // The spans are the text after its tags are read, so a bracket left in one means that
            // a tag was cut in two and shown as characters.
            EXPECT_EQ(span.text.find('<'), std::string::npos) << text->text();
            shown += span.sprite >= 0 ? 1 : VisibleCharacterCount(span.text, false);
        }
        // Fifteen characters over 45 frames make one every three frames. The tolerance of one
        // allows for rounding either way, while the next check forbids going back.
        EXPECT_NEAR(shown, length * frame / 45.0, 1.0) << text->text();
        EXPECT_GE(shown, previous);
        previous = shown;
    }
    EXPECT_EQ(text->text(), line);
}

TEST_F(WidgetTweenTest, TypewriterAtARateAndCompletedAtOnce) {
    auto* text = Widget()->AddComponent<Text>();
    Tween typing = DOTextAtRate(text, "<b>abcdefghij</b>", 10.f);
    // The rate applies to visible characters: ten letters at 10 a second take 1 second, with the
    // tags left out.
    EXPECT_FLOAT_EQ(typing.Duration(), 1.f);
    world.StepFrames(15);
    // Half of the letters are shown, and the closing tag is already supplied so that the bold is
    // not left open.
    EXPECT_EQ(text->text(), "<b>abcde</b>");
    typing.Complete();
    EXPECT_EQ(text->text(), "<b>abcdefghij</b>");
    EXPECT_FALSE(typing.IsActive());
}

TEST_F(WidgetTweenTest, TypewriterOfPlainTextShowsMarkupAsCharacters) {
    auto* text = Widget()->AddComponent<Text>();
    // Switched off before the tween is made. The tag then counts as three ordinary characters, so
    // 5 characters take 15 frames, and after 6 frames the first two are shown.
    text->set_supportRichText(false);
    DOText(text, "<b>ab", 0.5f);
    world.StepFrames(6);
    EXPECT_EQ(text->text(), "<b");
}

}  // namespace
