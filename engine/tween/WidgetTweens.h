// Tweens of widgets and sprites: the fade and colour of an Image or Text (any Graphic), of a
// CanvasGroup and of a SpriteRenderer; an Image's fill; a RectTransform's anchored position (or
// one axis of it) and size; and the typewriter, which reveals a Text character by character.
//
// Each targets its widget, so DOKill(widget) finds and kills it, and each is linked to the
// widget's object (TweenLink.h): destroying the object or disabling it, which is how a pool
// recycles it, kills the tween. Start values are read when the tween starts, as with every tween.
// A null widget makes no tween.
#pragma once

#include <string>

#include "engine/core/math/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;
class SpriteRenderer;
class Text;

Tween DOFade(Graphic* graphic, float alpha, float duration);
Tween DOColor(Graphic* graphic, Color to, float duration);
Tween DOFade(CanvasGroup* group, float alpha, float duration);
Tween DOFade(SpriteRenderer* sprite, float alpha, float duration);
Tween DOColor(SpriteRenderer* sprite, Color to, float duration);
Tween DOFillAmount(Image* image, float to, float duration);

Tween DOAnchorPos(RectTransform* rect, Vector2 to, float duration);
Tween DOAnchorPosX(RectTransform* rect, float to, float duration);
Tween DOAnchorPosY(RectTransform* rect, float to, float duration);
Tween DOSizeDelta(RectTransform* rect, Vector2 to, float duration);

// The typewriter: from nothing to the whole of `richText`, one visible character at a time
// (rich text tags are never cut; they are read as the Text reads them), linear unless eased.
// DOText takes `duration` seconds; DOTextAtRate shows `charactersPerSecond`. Complete() on the
// tween shows the whole text at once.
Tween DOText(Text* text, std::string richText, float duration);
Tween DOTextAtRate(Text* text, std::string richText, float charactersPerSecond);

}  // namespace engine
