// MD5 digests and Base64 of texts (their UTF-8 bytes).
#pragma once

#include <string>
#include <string_view>

class Hash {
public:
    Hash() = delete;

    // 32 upper-case hex digits.
    static std::string MD5Hash(std::string_view content);
    // Standard Base64 with "=" padding.
    static std::string Base64Encode(std::string_view message);
    // The decoded bytes; the empty text when hashString is not Base64 (white space is skipped).
    static std::string Base64Decode(std::string_view hashString);
};
