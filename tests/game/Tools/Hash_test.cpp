#include "Tools/Hash.h"

#include <gtest/gtest.h>

namespace {

TEST(Hash, MD5HashIsUpperCaseHex) {
    struct Case {
        std::string_view content;
        std::string digest;
    };
    const Case cases[] = {
        {"", "D41D8CD98F00B204E9800998ECF8427E"},
        {"abc", "900150983CD24FB0D6963F7D28E17F72"},
        {"The quick brown fox jumps over the lazy dog", "9E107D9D372BB6826BD81D3542A419D6"},
        {"\xC3\xA9", "66DDCD97CFDEABB2F6FB8A999B4BC76F"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        EXPECT_EQ(Hash::MD5Hash(c.content), c.digest);
    }
}

TEST(Hash, Base64EncodesAndDecodesStandardText) {
    struct Case {
        std::string_view message;
        std::string_view encoded;
    };
    const Case cases[] = {
        {"", ""},          {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}, {"\xC3\xA9t\xC3\xA9", "w6l0w6k="},
        {std::string_view("\0\xFF\xFE", 3), "AP/+"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.encoded);
        EXPECT_EQ(Hash::Base64Encode(c.message), c.encoded);
        EXPECT_EQ(Hash::Base64Decode(c.encoded), c.message);
    }
}

TEST(Hash, Base64DecodeOfOtherTextIsEmpty) {
    for (std::string_view text : {"@@@@", "Zg", "Zm9v!", "Z==="}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Hash::Base64Decode(text), "");
    }
}

}  // namespace
