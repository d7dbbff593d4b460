/*
 * Turns a label's text into tokens, pairs the tags, and then counts, cuts or styles the result.
 * The rich text paths share that first half through MatchedTokens and treat a tag left unpaired as
 * ordinary characters. Tokens are views into the caller's text and live in per-thread scratch
 * storage, so a token list is good only until the next parse on the same thread. Styles form a
 * stack while spans are written over the ones the caller already has.
 */
#include "engine/ui/RichText.h"

#include <array>
#include <charconv>
#include <utility>

namespace engine {

namespace {

enum class TagKind { Bold, Color, Size, Sprite };

// The source keeps a tag's exact characters, so an unmatched tag can be shown again unchanged. The
// color, size and sprite values mean something only for an opening tag of that kind.
struct Token {
    std::string_view source;  // as written
    bool isTag = false;
    bool closing = false;
    bool matched = false;
    TagKind kind = TagKind::Bold;
    Color color;
    float size = 0;
    int sprite = -1;
};

// Names match exactly, so "Red" is not found. The array size must equal the number of rows: a
// larger one would add rows with an empty name, which an empty value would match.
constexpr std::array<std::pair<std::string_view, Color>, 22> kNamedColors{{
    {"aqua", Color::FromRGBA32(0, 255, 255)},       {"black", Color::FromRGBA32(0, 0, 0)},
    {"blue", Color::FromRGBA32(0, 0, 255)},         {"brown", Color::FromRGBA32(165, 42, 42)},
    {"cyan", Color::FromRGBA32(0, 255, 255)},       {"darkblue", Color::FromRGBA32(0, 0, 160)},
    {"fuchsia", Color::FromRGBA32(255, 0, 255)},    {"green", Color::FromRGBA32(0, 128, 0)},
    {"grey", Color::FromRGBA32(128, 128, 128)},     {"lightblue", Color::FromRGBA32(173, 216, 230)},
    {"lime", Color::FromRGBA32(0, 255, 0)},         {"magenta", Color::FromRGBA32(255, 0, 255)},
    {"maroon", Color::FromRGBA32(128, 0, 0)},       {"navy", Color::FromRGBA32(0, 0, 128)},
    {"olive", Color::FromRGBA32(128, 128, 0)},      {"orange", Color::FromRGBA32(255, 165, 0)},
    {"purple", Color::FromRGBA32(128, 0, 128)},     {"red", Color::FromRGBA32(255, 0, 0)},
    {"silver", Color::FromRGBA32(192, 192, 192)},   {"teal", Color::FromRGBA32(0, 128, 128)},
    {"white", Color::FromRGBA32(255, 255, 255)},    {"yellow", Color::FromRGBA32(255, 255, 0)},
}};

std::string_view Unquote(std::string_view value) {
    // The length test keeps a lone quote from counting as both ends. Quotes must be of the same
    // sort, so "red' keeps its quotes and then fails as a colour.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

bool ParseColorValue(std::string_view value, Color& out) {
    value = Unquote(value);
    if (!value.empty() && value.front() == '#') return Color::ParseHtmlString(value, out);
    for (const auto& [name, color] : kNamedColors)
        if (name == value) {
            out = color;
            return true;
        }
    return false;
}

template <class Number>
bool ParseNumber(std::string_view value, Number& out) {
    value = Unquote(value);
    auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), out);
    // The whole value must be used up, otherwise "12px" would pass as 12.
    return error == std::errc() && end == value.data() + value.size();
}

// Reads the tag whose body (between < and >) is `body`; false when it is not one we know.
bool ParseTag(std::string_view body, Token& token) {
    // There is no closing form for a sprite, so "</sprite>" stays text.
    if (body.starts_with('/')) {
        token.closing = true;
        std::string_view name = body.substr(1);
        if (name == "b") token.kind = TagKind::Bold;
        else if (name == "color") token.kind = TagKind::Color;
        else if (name == "size") token.kind = TagKind::Size;
        else return false;
        return true;
    }
    if (body == "b") {
        token.kind = TagKind::Bold;
        return true;
    }
    if (body.starts_with("color=")) {
        token.kind = TagKind::Color;
        return ParseColorValue(body.substr(6), token.color);
    }
    if (body.starts_with("size=")) {
        token.kind = TagKind::Size;
        // Zero and negative sizes make the tag plain text.
        return ParseNumber(body.substr(5), token.size) && token.size > 0;
    }
    if (body.starts_with("sprite index=")) {
        token.kind = TagKind::Sprite;
        return ParseNumber(body.substr(13), token.sprite) && token.sprite >= 0;
    }
    return false;
}

// Splits the text without losing a character: what is not a known tag ends up in a plain token,
// and empty plain tokens are not stored.
void Tokenize(std::string_view text, std::vector<Token>& tokens) {
    tokens.clear();
    std::size_t textStart = 0;
    auto flushText = [&](std::size_t end) {
        if (end <= textStart) return;
        Token plain;
        plain.source = text.substr(textStart, end - textStart);
        tokens.push_back(plain);
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '<') continue;
        std::size_t close = text.find('>', i + 1);
        // With no '>' left, no later '<' can begin a tag either, so the rest is text.
        if (close == std::string_view::npos) break;
        Token tag;
        tag.source = text.substr(i, close - i + 1);
        tag.isTag = true;
        // The scan goes on at the next character, not after the '>'. In "<<b>" the first try reads
        // the body "<b" and fails, and the second finds the tag, leaving "<" as text.
        if (!ParseTag(text.substr(i + 1, close - i - 1), tag)) continue;
        flushText(i);
        tokens.push_back(tag);
        textStart = close + 1;
        i = close;
    }
    flushText(text.size());
}

// Pairs each closing tag with the innermost open tag of its kind; sprites stand alone.
void MatchTags(std::vector<Token>& tokens, std::vector<std::size_t>& open) {
    open.clear();
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        Token& t = tokens[i];
        if (!t.isTag) continue;
        if (t.kind == TagKind::Sprite) {
            t.matched = true;
        } else if (!t.closing) {
            // A closing tag of another kind neither pairs nor removes anything. In
            // "<b><color=red>x</b></color>" the "</b>" meets an open color and stays text, the
            // color pair matches, and the "<b>" is left unmatched. Matched pairs therefore nest
            // strictly, which the stacks in the functions below rely on.
            open.push_back(i);
        } else if (!open.empty() && tokens[open.back()].kind == t.kind) {
            t.matched = tokens[open.back()].matched = true;
            open.pop_back();
        }
    }
}

struct Style {
    std::optional<float> size;
    std::optional<Color> color;
    bool bold = false;
};

// Spans written over the ones a list already holds, so their strings' storage is reused.
class SpanWriter {
public:
    explicit SpanWriter(std::vector<RichSpan>& spans) : spans_(spans) {}
    // Drops spans left over from the list's earlier use, so the list is right only once the writer
    // is gone.
    ~SpanWriter() { spans_.resize(used_); }

    void Text(std::string_view text, const Style& style) {
        if (text.empty()) return;
        if (used_ > 0) {
            RichSpan& last = spans_[used_ - 1];
            // Joins text that an unmatched tag split: "a</b>b" gives three tokens but one span. A
            // sprite's span is not extended.
            if (last.sprite < 0 && last.size == style.size && last.color == style.color && last.bold == style.bold) {
                last.text += text;
                return;
            }
        }
        Next(text, style, -1);
    }
    void Sprite(int index, const Style& style) { Next({}, style, index); }

private:
    void Next(std::string_view text, const Style& style, int sprite) {
        if (used_ == spans_.size()) spans_.emplace_back();
        RichSpan& span = spans_[used_++];
        // The span may hold values from an earlier parse, so each field is set. Assigning the
        // string lets it keep its storage.
        span.text.assign(text);
        span.size = style.size;
        span.color = style.color;
        span.bold = style.bold;
        span.sprite = sprite;
    }

    std::vector<RichSpan>& spans_;
    std::size_t used_ = 0;
};

// Bytes taken by the first `count` code points of a UTF-8 text (all of it when it has fewer),
// counting them down from `count`.
std::size_t CodePointPrefix(std::string_view text, int& count) {
    std::size_t i = 0;
    while (i < text.size() && count > 0) {
        // Takes one lead byte and then its continuation bytes (those of the form 10xxxxxx), so a
        // character is not cut in half. For "é!" and a count of 1 the result is 2 bytes.
        ++i;
        while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
        --count;
    }
    return i;
}

int CodePointCount(std::string_view text) {
    int count = 0;
    // Counting the bytes that are not continuation bytes counts the code points: "aé" has three
    // bytes and gives 2.
    for (char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

std::string_view ClosingTag(TagKind kind) {
    switch (kind) {
        case TagKind::Bold: return "</b>";
        case TagKind::Color: return "</color>";
        case TagKind::Size: return "</size>";
        case TagKind::Sprite: break;
    }
    return {};
}

// Kept between calls: parsing a changed label allocates nothing once these have grown.
struct Scratch {
    std::vector<Token> tokens;
    std::vector<std::size_t> open;
    std::vector<Style> styles;
};
Scratch& TheScratch() {
    // One set for each thread, so threads can parse at the same time without a lock.
    thread_local Scratch scratch;
    return scratch;
}

const std::vector<Token>& MatchedTokens(std::string_view text) {
    Scratch& scratch = TheScratch();
    Tokenize(text, scratch.tokens);
    MatchTags(scratch.tokens, scratch.open);
    return scratch.tokens;
}

}  // namespace

int VisibleCharacterCount(std::string_view text, bool richText) {
    if (!richText) return CodePointCount(text);
    int count = 0;
    for (const Token& t : MatchedTokens(text)) {
        // A matched sprite adds 1 and other matched tags add 0. Unmatched tags count in full:
        // "<b>a" without a closing tag gives 4.
        if (t.isTag && t.matched) count += t.kind == TagKind::Sprite;
        else count += CodePointCount(t.source);
    }
    return count;
}

// Copies tokens until the count runs out. For "<b>ab</b>c" and a count of 1 it takes "<b>", then
// "a", then the closing tag, and stops at "c", giving "<b>a</b>". A count of 0 gives an empty
// string.
std::string FirstVisibleCharacters(std::string_view text, int count, bool richText) {
    if (!richText) return std::string(text.substr(0, CodePointPrefix(text, count)));
    std::string shown;
    std::vector<TagKind> open;
    for (const Token& t : MatchedTokens(text)) {
        const bool markup = t.isTag && t.matched && t.kind != TagKind::Sprite;
        // Closing tags right after the last character still belong to it; nothing else does.
        if (count <= 0 && !(markup && t.closing)) break;
        if (!t.isTag || !t.matched) {
            // The count is lowered by the call, so it carries over from token to token.
            shown += t.source.substr(0, CodePointPrefix(t.source, count));
            continue;
        }
        shown += t.source;
        if (t.kind == TagKind::Sprite) --count;
        else if (t.closing) open.pop_back();
        else open.push_back(t.kind);
    }
    // Innermost first, so the added tags pair up when the result is parsed again.
    for (auto kind = open.rbegin(); kind != open.rend(); ++kind) shown += ClosingTag(*kind);
    return shown;
}

// The text must not point into strings held by the spans: they are overwritten while the tokens
// still view the text.
void ParseRichText(std::string_view text, std::vector<RichSpan>& spans) {
    const std::vector<Token>& tokens = MatchedTokens(text);
    std::vector<Style>& styles = TheScratch().styles;
    // The bottom entry is the text's own style. Each matched closing tag removes only what its
    // opening tag pushed, so the stack does not run empty.
    styles.assign(1, Style{});
    SpanWriter out(spans);
    for (const Token& t : tokens) {
        if (!t.isTag || !t.matched) {
            out.Text(t.source, styles.back());
            continue;
        }
        if (t.kind == TagKind::Sprite) {
            out.Sprite(t.sprite, styles.back());
            continue;
        }
        if (t.closing) {
            styles.pop_back();
            continue;
        }
        // Starts from the enclosing style, so a size inside bold text stays bold.
        Style next = styles.back();
        if (t.kind == TagKind::Bold) next.bold = true;
        else if (t.kind == TagKind::Color) next.color = t.color;
        else next.size = t.size;
        styles.push_back(next);
    }
}

std::vector<RichSpan> ParseRichText(std::string_view text) {
    std::vector<RichSpan> spans;
    ParseRichText(text, spans);
    return spans;
}

void PlainSpans(std::string_view text, std::vector<RichSpan>& spans) {
    // The writer is a temporary that ends with this statement, which trims the list. An empty text
    // leaves no spans at all.
    SpanWriter(spans).Text(text, Style{});
}

std::vector<RichSpan> PlainSpans(std::string_view text) {
    std::vector<RichSpan> spans;
    PlainSpans(text, spans);
    return spans;
}

}  // namespace engine
