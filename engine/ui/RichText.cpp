#include "engine/ui/RichText.h"

#include <array>
#include <charconv>
#include <utility>

namespace engine {

namespace {

enum class TagKind { Bold, Color, Size, Sprite };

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
    return error == std::errc() && end == value.data() + value.size();
}

// Reads the tag whose body (between < and >) is `body`; false when it is not one we know.
bool ParseTag(std::string_view body, Token& token) {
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
        return ParseNumber(body.substr(5), token.size) && token.size > 0;
    }
    if (body.starts_with("sprite index=")) {
        token.kind = TagKind::Sprite;
        return ParseNumber(body.substr(13), token.sprite) && token.sprite >= 0;
    }
    return false;
}

std::vector<Token> Tokenize(std::string_view text) {
    std::vector<Token> tokens;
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
        if (close == std::string_view::npos) break;
        Token tag;
        tag.source = text.substr(i, close - i + 1);
        tag.isTag = true;
        if (!ParseTag(text.substr(i + 1, close - i - 1), tag)) continue;
        flushText(i);
        tokens.push_back(tag);
        textStart = close + 1;
        i = close;
    }
    flushText(text.size());
    return tokens;
}

// Pairs each closing tag with the innermost open tag of its kind; sprites stand alone.
void MatchTags(std::vector<Token>& tokens) {
    std::vector<std::size_t> open;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        Token& t = tokens[i];
        if (!t.isTag) continue;
        if (t.kind == TagKind::Sprite) {
            t.matched = true;
        } else if (!t.closing) {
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

void Append(std::vector<RichSpan>& spans, std::string_view text, const Style& style) {
    if (text.empty()) return;
    if (!spans.empty()) {
        RichSpan& last = spans.back();
        if (last.sprite < 0 && last.size == style.size && last.color == style.color && last.bold == style.bold) {
            last.text += text;
            return;
        }
    }
    RichSpan span;
    span.text = std::string(text);
    span.size = style.size;
    span.color = style.color;
    span.bold = style.bold;
    spans.push_back(std::move(span));
}

}  // namespace

std::vector<RichSpan> ParseRichText(std::string_view text) {
    std::vector<Token> tokens = Tokenize(text);
    MatchTags(tokens);
    std::vector<RichSpan> spans;
    std::vector<Style> styles{Style{}};
    for (const Token& t : tokens) {
        if (!t.isTag || !t.matched) {
            Append(spans, t.source, styles.back());
            continue;
        }
        if (t.kind == TagKind::Sprite) {
            RichSpan sprite{std::string(), styles.back().size, styles.back().color, styles.back().bold, t.sprite};
            spans.push_back(sprite);
            continue;
        }
        if (t.closing) {
            styles.pop_back();
            continue;
        }
        Style next = styles.back();
        if (t.kind == TagKind::Bold) next.bold = true;
        else if (t.kind == TagKind::Color) next.color = t.color;
        else next.size = t.size;
        styles.push_back(next);
    }
    return spans;
}

std::vector<RichSpan> PlainSpans(std::string_view text) {
    if (text.empty()) return {};
    RichSpan span;
    span.text = std::string(text);
    return {span};
}

}  // namespace engine
