// Rich text markup: splits a text into spans of one style. Understood tags:
//   <b>...</b>                       bold
//   <color=#RRGGBB>, <color=#RRGGBBAA> or a colour name (red, green, ...) ... </color>
//   <size=N>...</size>               font size in canvas units
//   <sprite index=N>                 an inline sprite (no closing tag)
// Tags nest; a closing tag must close the innermost open one. Anything that is not a well-formed,
// matched tag (an unclosed <b>, a stray </color>, <color=nonsense>, <u>) stays in the text as
// written, as players would see it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math/Color.h"

namespace engine {

struct RichSpan {
    std::string text;            // UTF-8; empty for a sprite
    std::optional<float> size;   // none: the text's own size
    std::optional<Color> color;  // none: the text's own colour
    bool bold = false;
    int sprite = -1;             // the inline sprite's index, or -1

    friend bool operator==(const RichSpan&, const RichSpan&) = default;
};

// How many characters a reader sees (a sprite counts as one), markup left out when `richText`.
int VisibleCharacterCount(std::string_view text, bool richText);
// The text showing only its first `count` visible characters, for a typewriter: the markup
// around them is kept whole and the tags still open are closed, so no half tag ever shows.
std::string FirstVisibleCharacters(std::string_view text, int count, bool richText);

// Spans in reading order; neighbours of equal style are merged.
std::vector<RichSpan> ParseRichText(std::string_view text);
// The same into `spans`, reusing what it holds (a label that changes often allocates nothing).
void ParseRichText(std::string_view text, std::vector<RichSpan>& spans);
// The whole text as one span, markup and all.
std::vector<RichSpan> PlainSpans(std::string_view text);
void PlainSpans(std::string_view text, std::vector<RichSpan>& spans);

}  // namespace engine
