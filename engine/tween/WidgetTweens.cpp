/*
 * Builds tweens that write one property of a widget or sprite through a getter and setter that
 * capture its plain pointer. The public functions answer a null widget with an empty Tween;
 * otherwise they hand the pair to DOTween and pass the result through OnWidget, which sets the
 * target and links the tween to the widget's object. A new tween here must go through OnWidget
 * too, or its lambdas would run with no target to check. The typewriter tweens a character count
 * and turns that into text in its setter.
 */
#include "engine/tween/WidgetTweens.h"

#include <memory>

#include "engine/core/Component.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/TweenLink.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// The getters and setters may hold the widget's plain pointer: the runner checks that the
// target lives before every step.
Tween OnWidget(Component* widget, Tween tween) {
    // When the runner finds no data for the id, the tween goes back unchanged, with neither target
    // nor link.
    if (TweenData* data = TweenRunner::Current().Find(tween.id())) {
        data->target = widget->handle();
        TweenLink::Add(widget->gameObject(), tween.id());
    }
    return tween;
}

// Fits any widget with a `color` member. A fade takes just `to.a`, though the getter and setter
// still carry whole colours.
template <class Widget>
Tween Colour(Widget* widget, Color to, float duration, bool alphaOnly) {
    if (!widget) return {};
    auto get = [widget] { return widget->color; };
    auto set = [widget](Color c) { widget->color = c; };
    return OnWidget(widget, alphaOnly ? DOFade(get, set, to.a, duration) : DOColor(get, set, to, duration));
}

// `axis` is 0 for x and 1 for y.
Tween AnchoredAxis(RectTransform* rect, int axis, float to, float duration) {
    if (!rect) return {};
    return OnWidget(rect, DOTween::To([rect, axis] { return rect->anchoredPosition()[axis]; },
                                      [rect, axis](float value) {
                                          // The position is read again at each step, so the other
                                          // axis keeps what others wrote meanwhile: an x tween and
                                          // a y tween can run on one rectangle together.
                                          Vector2 at = rect->anchoredPosition();
                                          at[axis] = value;
                                          rect->set_anchoredPosition(at);
                                      },
                                      to, duration));
}

}  // namespace

Tween DOFade(Graphic* graphic, float alpha, float d) { return Colour(graphic, Color(0, 0, 0, alpha), d, true); }
Tween DOColor(Graphic* graphic, Color to, float d) { return Colour(graphic, to, d, false); }
Tween DOFade(SpriteRenderer* sprite, float alpha, float d) { return Colour(sprite, Color(0, 0, 0, alpha), d, true); }
Tween DOColor(SpriteRenderer* sprite, Color to, float d) { return Colour(sprite, to, d, false); }

Tween DOFade(CanvasGroup* group, float alpha, float d) {
    if (!group) return {};
    return OnWidget(group, DOTween::To([group] { return group->alpha; }, [group](float a) { group->alpha = a; }, alpha, d));
}

Tween DOFillAmount(Image* image, float to, float d) {
    if (!image) return {};
    return OnWidget(image, DOTween::To([image] { return image->fillAmount(); },
                                       [image](float amount) { image->set_fillAmount(amount); }, to, d));
}

Tween DOAnchorPos(RectTransform* rect, Vector2 to, float d) {
    if (!rect) return {};
    return OnWidget(rect, DOTween::To([rect] { return rect->anchoredPosition(); },
                                      [rect](Vector2 at) { rect->set_anchoredPosition(at); }, to, d));
}
Tween DOAnchorPosX(RectTransform* rect, float to, float d) { return AnchoredAxis(rect, 0, to, d); }
Tween DOAnchorPosY(RectTransform* rect, float to, float d) { return AnchoredAxis(rect, 1, to, d); }

Tween DOSizeDelta(RectTransform* rect, Vector2 to, float d) {
    if (!rect) return {};
    return OnWidget(rect, DOTween::To([rect] { return rect->sizeDelta(); },
                                      [rect](Vector2 size) { rect->set_sizeDelta(size); }, to, d));
}

Tween DOText(Text* text, std::string richText, float duration) {
    if (!text) return {};
    const bool rich = text->supportRichText();
    // Counted before `richText` is moved into the setter below.
    const int length = VisibleCharacterCount(richText, rich);
    // The text is laid out again only when another character shows.
    auto shown = std::make_shared<int>(-1);
    // The getter gives a constant 0, so typing starts from nothing whatever the Text holds.
    // `shown` is shared because a std::function copies its lambda; its -1 makes the first write, n
    // = 0, differ and clear the text.
    Tween typing = DOTween::To([] { return 0.f; },
                               [text, full = std::move(richText), rich, shown](float count) {
                                   // Truncated, so a character shows once its count is reached in
                                   // full: 10 characters over 2 s stand at 1.5 after 0.3 s and
                                   // show 1.
                                   const int n = static_cast<int>(count);
                                   if (n == *shown) return;
                                   *shown = n;
                                   text->set_text(FirstVisibleCharacters(full, n, rich));
                               },
                               static_cast<float>(length), duration);
    return OnWidget(text, typing.SetEase(Ease::Linear));
}

Tween DOTextAtRate(Text* text, std::string richText, float charactersPerSecond) {
    if (!text) return {};
    const int length = VisibleCharacterCount(richText, text->supportRichText());
    // 45 characters at 30 per second take 1.5 s; a rate of zero or less gives duration 0 instead
    // of a division by zero.
    const float duration = charactersPerSecond > 0.f ? static_cast<float>(length) / charactersPerSecond : 0.f;
    return DOText(text, std::move(richText), duration);
}

}  // namespace engine
