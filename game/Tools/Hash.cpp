/*
 * Wraps nettle's MD5 and Base64 routines so that they take and return strings. Each call uses its
 * own context on the stack, so calls share no state.
 */
#include "Tools/Hash.h"

#include <cstdint>
#include <cstdio>

#include <nettle/base64.h>
#include <nettle/md5.h>

namespace {

const std::uint8_t* Bytes(std::string_view text) { return reinterpret_cast<const std::uint8_t*>(text.data()); }

}  // namespace

std::string Hash::MD5Hash(std::string_view content) {
    md5_ctx context;
    md5_init(&context);
    md5_update(&context, content.size(), Bytes(content));
    std::uint8_t digest[MD5_DIGEST_SIZE];
    md5_digest(&context, MD5_DIGEST_SIZE, digest);

    std::string hex;
    hex.reserve(2 * MD5_DIGEST_SIZE);
    for (std::uint8_t byte : digest) {
        // Two digits and the terminator snprintf writes; the padding keeps byte 10 as "0A", so the
        // length stays fixed.
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02X", byte);
        hex += pair;
    }
    return hex;
}

std::string Hash::Base64Encode(std::string_view message) {
    // Every started group of 3 bytes takes 4 characters, so 4 bytes give 8.
    std::string encoded(BASE64_ENCODE_RAW_LENGTH(message.size()), '\0');
    base64_encode_raw(encoded.data(), message.size(), Bytes(message));
    return encoded;
}

std::string Hash::Base64Decode(std::string_view hashString) {
    base64_decode_ctx context;
    base64_decode_init(&context);
    // This is an upper bound, cut to the real length after decoding: "TQ==" reserves 3 bytes and
    // yields 1.
    std::string decoded(BASE64_DECODE_LENGTH(hashString.size()), '\0');
    std::size_t length = decoded.size();
    if (!base64_decode_update(&context, &length, reinterpret_cast<std::uint8_t*>(decoded.data()), hashString.size(),
                              hashString.data()) ||
        !base64_decode_final(&context)) {
        return {};
    }
    decoded.resize(length);
    return decoded;
}
