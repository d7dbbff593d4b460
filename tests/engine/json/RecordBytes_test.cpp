/*
 * Checks that records written as bytes come back unchanged, that incomplete bytes are refused, and
 * that a record's shape text tells layouts apart. A record goes through a byte writer into a
 * string and back through a byte reader into a second record, which is then compared field by
 * field. The shape tests need no bytes: they compare the texts of small structs set against one
 * base struct.
 */
#include "engine/json/RecordBytes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

enum class Tint : std::uint8_t { kPlain = 0, kGold = 200 };

struct Part {
    int level = 0;
    std::string name;
};
ISLEFORGE_FIELDS(Part, level, name)
ISLEFORGE_JSON(Part)

struct Kit {
    bool open = false;
    int id = 0;
    std::uint64_t count = 0;
    std::int16_t small = 0;
    double range = 0;
    float ratio = 0;
    Tint tint = Tint::kPlain;
    std::string text;
    std::vector<int> numbers;
    Part part;
    std::vector<Part> parts;
    std::vector<std::string> names;
};
ISLEFORGE_FIELDS(Kit, open, id, count, small, range, ratio, tint, text, numbers, part, parts, names)
ISLEFORGE_JSON(Kit)

Kit FullKit() {
    Kit kit;
    kit.open = true;
    // Must stay nonzero: the round-trip test tells this record from a default one by its id.
    kit.id = -7;
    kit.count = std::numeric_limits<std::uint64_t>::max();
    kit.small = -32768;
    kit.range = 0.1;
    kit.ratio = -1.5e-30f;
    kit.tint = Tint::kGold;
    // The length is passed because construction from the literal alone would stop at the zero
    // byte. With it, a zero sits inside the text, and a reader that relied on termination would
    // lose what follows.
    kit.text = std::string("sword \xE2\x9A\x94 with a\0nul", 19);
    kit.numbers = {0, -1, 2147483647};
    kit.part = {3, "hilt"};
    kit.parts = {{1, ""}, {2, "blade"}};
    kit.names = {"", "a", std::string(300, 'x')};
    return kit;
}

std::string BytesOf(const Kit& kit) {
    std::string bytes;
    engine::ByteWriter out(bytes);
    engine::WriteRecordBytes(out, kit);
    return bytes;
}

// Floating-point fields are compared without tolerance, so 0.1 and -1.5e-30f must return as
// exactly the same values.
void ExpectSame(const Kit& read, const Kit& written) {
    EXPECT_EQ(read.open, written.open);
    EXPECT_EQ(read.id, written.id);
    EXPECT_EQ(read.count, written.count);
    EXPECT_EQ(read.small, written.small);
    EXPECT_EQ(read.range, written.range);
    EXPECT_EQ(read.ratio, written.ratio);
    EXPECT_EQ(read.tint, written.tint);
    EXPECT_EQ(read.text, written.text);
    EXPECT_EQ(read.numbers, written.numbers);
    EXPECT_EQ(read.part.level, written.part.level);
    EXPECT_EQ(read.part.name, written.part.name);
    // A length mismatch leaves the helper here, since the loop indexes both vectors up to the size
    // of the first.
    ASSERT_EQ(read.parts.size(), written.parts.size());
    for (std::size_t i = 0; i < read.parts.size(); ++i) {
        EXPECT_EQ(read.parts[i].level, written.parts[i].level);
        EXPECT_EQ(read.parts[i].name, written.parts[i].name);
    }
    EXPECT_EQ(read.names, written.names);
}

TEST(RecordBytes, ARecordReadsBackAsItWasWritten) {
    for (const Kit& written : {Kit{}, FullKit()}) {
        SCOPED_TRACE(written.id);
        const std::string bytes = BytesOf(written);
        engine::ByteReader in(bytes);
        // Read over a record that holds other values, as a reused row would.
        Kit read = written.id == 0 ? FullKit() : Kit{};
        ASSERT_TRUE(engine::ReadRecordBytes(in, read));
        EXPECT_TRUE(in.atEnd());
        ExpectSame(read, written);
    }
}

TEST(RecordBytes, BytesCutShortAnywhereFailToRead) {
    const std::string bytes = BytesOf(FullKit());
    // Tries each proper prefix, from empty to one byte short of the whole, so the cut falls inside
    // numbers and strings as well as between fields.
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        engine::ByteReader in(std::string_view(bytes).substr(0, length));
        Kit read;
        EXPECT_FALSE(engine::ReadRecordBytes(in, read)) << length;
    }
}

TEST(RecordBytes, ACountPastTheBytesLeftFailsWithoutGrowing) {
    std::string bytes;
    engine::ByteWriter out(bytes);
    // Only a count of 2^64 - 1 is written, with no elements behind it. The capacity check below
    // shows that the reader did not reserve room for that count before refusing it.
    out.Value(std::numeric_limits<std::uint64_t>::max());
    engine::ByteReader in(bytes);
    std::vector<int> numbers;
    EXPECT_FALSE(engine::ReadRecordBytes(in, numbers));
    EXPECT_LT(numbers.capacity(), 16u);
}

// This struct and the ones after it vary Part one step at a time: a field's name, a field's type,
// the order, an added field, and last only the struct's own name, which must not alter the shape.
struct Renamed {
    int level = 0;
    std::string title;
};
ISLEFORGE_FIELDS(Renamed, level, title)
ISLEFORGE_JSON(Renamed)

struct Retyped {
    std::int64_t level = 0;
    std::string name;
};
ISLEFORGE_FIELDS(Retyped, level, name)
ISLEFORGE_JSON(Retyped)

struct Reordered {
    std::string name;
    int level = 0;
};
ISLEFORGE_FIELDS(Reordered, name, level)
ISLEFORGE_JSON(Reordered)

struct Longer {
    int level = 0;
    std::string name;
    bool open = false;
};
ISLEFORGE_FIELDS(Longer, level, name, open)
ISLEFORGE_JSON(Longer)

struct SameAsPart {
    int level = 0;
    std::string name;
};
ISLEFORGE_FIELDS(SameAsPart, level, name)
ISLEFORGE_JSON(SameAsPart)

TEST(RecordBytes, TheShapeChangesWithAnyFieldsNameTypeOrPlace) {
    const std::string part = engine::RecordShape<Part>();
    EXPECT_EQ(engine::RecordShape<SameAsPart>(), part);
    EXPECT_NE(engine::RecordShape<Renamed>(), part);
    EXPECT_NE(engine::RecordShape<Retyped>(), part);
    EXPECT_NE(engine::RecordShape<Reordered>(), part);
    EXPECT_NE(engine::RecordShape<Longer>(), part);
    // The element's shape has to be part of the vector's.
    EXPECT_NE(engine::RecordShape<std::vector<Part>>(), engine::RecordShape<std::vector<Longer>>());
    // Both types take four bytes, so size alone cannot be what the shape records.
    EXPECT_NE(engine::RecordShape<float>(), engine::RecordShape<std::int32_t>());
    EXPECT_NE(engine::RecordShape<std::uint32_t>(), engine::RecordShape<std::int32_t>());
}

}  // namespace
