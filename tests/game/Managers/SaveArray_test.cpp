/*
 * Checks how a save array passes through JSON: unset and empty stay distinct, a fixed length is
 * padded or cut on loading, and input that does not fit leaves the array as it was made. Each test
 * goes through one Holder record, so a single text exercises the three ways of making an array,
 * and the defaulted equality compares them together.
 */
#include "Managers/SaveArrayJson.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/json/Json.h"

using engine::Json;

namespace {

// One array of each kind: fixed length made with its elements, fixed length made unset, free length.
struct Holder {
    SaveArray<int, 4> filled{filledArray};
    SaveArray<int, 4> fixed;
    SaveArray<int> free;
    bool operator==(const Holder&) const = default;
};
ISLEFORGE_FIELDS(Holder, filled, fixed, free)
ISLEFORGE_JSON(Holder)

Holder Read(const std::string& text) {
    // ReadValue fills a record that already exists, so a member it cannot use keeps the value made
    // here. It still returns true then, which the last test relies on.
    Holder holder;
    EXPECT_TRUE(engine::ReadValue(Json::parse(text), holder)) << text;
    return holder;
}

TEST(SaveArray, UnsetIsWrittenAsNullAndSetAsAnArray) {
    Holder holder;
    EXPECT_EQ(Json(holder).dump(), R"({"filled":[0,0,0,0],"fixed":null,"free":null})");
    holder.fixed = std::vector<int>{1, 2, 3, 4};
    holder.free = std::vector<int>{};
    EXPECT_EQ(Json(holder).dump(), R"({"filled":[0,0,0,0],"fixed":[1,2,3,4],"free":[]})")
        << "a set empty array is not the same as an unset one";
    EXPECT_EQ(Read(Json(holder).dump()), holder);
    EXPECT_EQ(Read(Json(Holder{}).dump()), Holder{}) << "unset reads back unset";
}

TEST(SaveArray, AFixedLengthIsPaddedWithMadeElementsOrCut) {
    struct Case {
        const char* saved;
        std::vector<int> loaded;
    };
    const Case cases[] = {
        {"[5,6]", {5, 6, 0, 0}},
        {"[]", {0, 0, 0, 0}},
        {"[1,2,3,4]", {1, 2, 3, 4}},
        {"[1,2,3,4,5,6]", {1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        const std::string saved = c.saved;
        const Holder holder = Read(R"({"filled":)" + saved + R"(,"fixed":)" + saved + R"(,"free":)" + saved + "}");
        EXPECT_EQ(holder.filled, (SaveArray<int, 4>(c.loaded))) << saved;
        EXPECT_EQ(holder.fixed, (SaveArray<int, 4>(c.loaded))) << saved << ": made unset, set by the load";
        // A free length is neither padded nor cut, so the expected value is just the parsed list:
        // [5,6] stays two elements.
        EXPECT_EQ(holder.free, SaveArray<int>(Json::parse(saved).get<std::vector<int>>())) << saved;
    }
}

TEST(SaveArray, WhatIsNotAnArrayOfItsElementsLeavesTheMadeValue) {
    // One wrong element rejects the whole array: [1,"2"] does not load as a 1 followed by zeros.
    // Likewise null does not clear the array made with its elements.
    for (const char* bad : {"null", "3", R"("1,2")", R"([1,"2"])", "[1.5]", "{}"}) {
        const std::string text = bad;
        EXPECT_EQ(Read(R"({"filled":)" + text + R"(,"fixed":)" + text + R"(,"free":)" + text + "}"), Holder{}) << text;
    }
}

}  // namespace
