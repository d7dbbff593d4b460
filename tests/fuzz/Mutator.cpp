/*
 * Turns one stored text into a damaged variant. Text that parses as JSON is usually edited as a
 * tree and written out again, while other text, and one parsed document in four, has its bytes
 * altered instead. Both routes can bring in extreme values or deep nesting. Each choice draws from
 * the one seeded generator, so adding, removing or reordering a draw changes what a given seed
 * produces.
 */
#include "Mutator.h"

#include <algorithm>
#include <limits>

namespace fuzz {

namespace {

// Numbers that sit on an edge of int, int64, double or a count.
const std::vector<engine::Json>& ExtremeNumbers() {
    static const std::vector<engine::Json> numbers = {
        engine::Json(0),
        engine::Json(-1),
        engine::Json(std::numeric_limits<std::int32_t>::min()),
        engine::Json(std::numeric_limits<std::int32_t>::max()),
        engine::Json(std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1),
        engine::Json(std::numeric_limits<std::int64_t>::min()),
        engine::Json(std::numeric_limits<std::uint64_t>::max()),
        engine::Json(1e300),
        engine::Json(-1e300),
        engine::Json(9.3e17),
        engine::Json(-0.0),
        engine::Json(1e-300),
        engine::Json(0.5),
        engine::Json(-2.5),
    };
    return numbers;
}

// Texts a big decimal, a date or a name reader has to refuse or take.
const std::vector<std::string>& ExtremeTexts() {
    // The last text passes its length, 10, because a string built from the bare literal would end
    // at the embedded nul and hold only three characters.
    static const std::vector<std::string> texts = {
        "",
        "-",
        ".",
        "1e9",
        "-0",
        "00012.5000",
        std::string(5000, '9'),
        "-" + std::string(3000, '1') + "." + std::string(3000, '2'),
        "0001-01-01T00:00:00.0000000",
        "9999-12-31T23:59:59.9999999+14:00",
        "2026-02-30T25:61:61",
        "\xc3\xa9\xe2\x82\xac",
        std::string("nul\0inside", 10),
    };
    return texts;
}

}  // namespace

std::size_t Mutator::Below(std::size_t bound) {
    // A bound of 0 returns 0 without drawing, since bound - 1 would wrap to the largest size_t.
    // Callers that index with the result must still check for an empty container.
    return bound == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, bound - 1)(random_);
}

engine::Json Mutator::ExtremeValue() {
    // Three of the eight outcomes are numbers, so they come up more often than the other kinds.
    switch (Below(8)) {
    case 0:
    case 1:
    case 2: return ExtremeNumbers()[Below(ExtremeNumbers().size())];
    case 3: return ExtremeTexts()[Below(ExtremeTexts().size())];
    case 4: return nullptr;
    case 5: return Below(2) == 0;
    case 6: {
        // A long list, as a list length nobody checked would allow.
        engine::Json list = engine::Json::array();
        // One list in sixteen has 3000 entries; the others have 0 to 39, so an empty list is
        // possible too. The entries cycle through the extreme numbers in order.
        const std::size_t length = OneIn(16) ? 3000 : Below(40);
        for (std::size_t i = 0; i < length; ++i) list.push_back(ExtremeNumbers()[i % ExtremeNumbers().size()]);
        return list;
    }
    default: return engine::Json::object();
    }
}

// Wraps a text in arrays or in single-member objects. Half the time the depth runs from two below
// the parser's limit to one above it. At depth 100000, closed arrays add 200 KB and closed objects
// 600 KB, as each object level takes six bytes.
std::string Mutator::Nest(std::string_view inner) {
    // Around the parser's limit, past it, and now and then as deep as a 200 KB file of brackets.
    const std::size_t depth =
        OneIn(2) ? engine::kMaxJsonDepth - 2 + Below(4) : (OneIn(10) ? 100000 : 1000 + Below(2000));
    const bool objects = OneIn(2);
    std::string text;
    for (std::size_t i = 0; i < depth; ++i) text += objects ? "{\"a\":" : "[";
    // An empty inner text becomes 0, because an object member without a value would be a syntax
    // error at any depth.
    text += inner.empty() ? "0" : inner;
    // Sometimes left open, as a cut file would be.
    if (!OneIn(4)) {
        for (std::size_t i = 0; i < depth; ++i) text += objects ? '}' : ']';
    }
    return text;
}

void Mutator::MutateJson(engine::Json& value) {
    // Walk down to a random member or element, then change it.
    engine::Json* node = &value;
    // The walk stops at a scalar or an empty container, and otherwise with a chance of one in
    // three at each level, so the root itself can be changed. The pointer refers into the
    // document, so the edit happens in place.
    while ((node->is_object() || node->is_array()) && !node->empty() && !OneIn(3)) {
        auto child = node->begin();
        std::advance(child, static_cast<std::ptrdiff_t>(Below(node->size())));
        node = &*child;
    }
    // A case that doesn't fit the node falls through to the next. Case 0 on an object removes a
    // member, on an empty array it ends up appending, and on a scalar it reaches the replacement.
    switch (Below(6)) {
    case 0:
        if (node->is_array() && !node->empty()) {
            node->erase(node->begin() + static_cast<std::ptrdiff_t>(Below(node->size())));
            break;
        }
        [[fallthrough]];
    case 1:
        if (node->is_object() && !node->empty()) {
            auto member = node->begin();
            std::advance(member, static_cast<std::ptrdiff_t>(Below(node->size())));
            node->erase(member);
            break;
        }
        [[fallthrough]];
    case 2:
        if (node->is_array()) {
            // Taken by value, because push_back may reallocate the array and leave a reference to
            // its element dangling.
            const engine::Json copy = node->empty() ? ExtremeValue() : (*node)[Below(node->size())];
            const std::size_t copies = OneIn(10) ? 500 : 1 + Below(5);
            for (std::size_t i = 0; i < copies; ++i) node->push_back(copy);
            break;
        }
        [[fallthrough]];
    default: *node = ExtremeValue();
    }
}

std::string Mutator::MutateBytes(std::string text, const std::vector<std::string>& corpus) {
    // The position may equal the size, which lets the insertions append and makes the erase a
    // no-op. The bit flip has to clamp it to the last byte.
    const std::size_t position = Below(text.size() + 1);
    switch (Below(7)) {
    case 0:
        if (!text.empty()) text[std::min(position, text.size() - 1)] ^= static_cast<char>(1 << Below(8));
        break;
    case 1: text.insert(position, 1, "{}[]\",:0-.e\\\xff\n"[Below(14)]); break;
    case 2: text.erase(position, Below(16) + 1); break;
    case 3: text.resize(position); break;  // cut short, as a torn write leaves it
    case 4: {
        // Repeats a piece directly before itself: "abcd" with position 1 and length 2 becomes
        // "abcbcd".
        const std::size_t length = Below(text.size() - position + 1);
        text.insert(position, text.substr(position, length));
        break;
    }
    case 5:
        if (!corpus.empty()) {
            const std::string& other = corpus[Below(corpus.size())];
            // The piece has at most 199 bytes, and substr shortens it where the other text ends
            // sooner.
            const std::size_t from = Below(other.size() + 1);
            text.insert(position, other.substr(from, Below(200)));
        }
        break;
    default: text.insert(position, Nest({})); break;
    }
    return text;
}

std::string Mutator::Mutate(std::string_view text, const std::vector<std::string>& corpus) {
    const std::size_t rounds = 1 + Below(3);
    auto json = engine::ParseJson(text);
    if (!json || OneIn(4)) {
        std::string mutated(text);
        // Rounds build on each other, so a later one may hit what an earlier one inserted.
        for (std::size_t round = 0; round < rounds; ++round) mutated = MutateBytes(std::move(mutated), corpus);
        return mutated;
    }
    for (std::size_t round = 0; round < rounds; ++round) MutateJson(*json);
    std::string mutated = json->dump();
    // Nesting and the byte change come on top of the structural rounds, and the byte change may
    // break the syntax the dump had just made valid.
    if (OneIn(8)) mutated = Nest(mutated);
    if (OneIn(4)) mutated = MutateBytes(std::move(mutated), corpus);
    return mutated;
}

}  // namespace fuzz
