/*
 * Builds the whole file in memory and writes it in one go. WritePng puts a filter byte before each
 * row, wraps the rows in a zlib stream and places that between the header and end chunks. PutChunk
 * frames a chunk with its length and CRC-32, while the zlib stream carries its own Adler-32 over
 * the unpacked bytes.
 */
#include "engine/platform/sdl/PngFile.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <string_view>

namespace engine::sdl {

namespace {

using Bytes = std::vector<std::uint8_t>;

// Complementing on entry and on exit lets an earlier result be passed as `crc` to continue over
// more data; the default 0 starts from all ones.
std::uint32_t Crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            // For n = 128 the set bit reaches the bottom after seven shifts, so only the eighth
            // step applies the polynomial and t[128] is 0xEDB88320.
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    crc = ~crc;
    for (std::size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

// Both sums stay below 65521, so each fits its 16 bits of the result. The single byte 97 gives a =
// b = 98, hence 0x00620062; no data gives 1.
std::uint32_t Adler32(const Bytes& data) {
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t byte : data) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

// The value 258 is appended as 0, 0, 1, 2.
void PutBigEndian(Bytes& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void PutChunk(Bytes& out, std::string_view type, const Bytes& data) {
    PutBigEndian(out, static_cast<std::uint32_t>(data.size()));
    // An index, because the inserts may reallocate `out`. The checksum runs from here, so it
    // covers type and data but not the length.
    std::size_t typeAt = out.size();
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), data.begin(), data.end());
    PutBigEndian(out, Crc32(out.data() + typeAt, out.size() - typeAt));
}

// A zlib stream of stored deflate blocks (each at most 65535 bytes).
Bytes StoredZlib(const Bytes& raw) {
    constexpr std::size_t kMaxBlock = 65535;
    Bytes out{0x78, 0x01};
    std::size_t at = 0;
    // Runs once even for empty input, since the stream needs a block marked as last.
    do {
        std::size_t size = std::min(kMaxBlock, raw.size() - at);
        bool last = at + size == raw.size();
        out.push_back(last ? 1 : 0);
        // The length goes low byte first, followed by its complement. 70000 bytes split into 65535
        // and 4465 (0x1171), and the second block starts 01 71 11 8E EE.
        out.push_back(static_cast<std::uint8_t>(size));
        out.push_back(static_cast<std::uint8_t>(size >> 8));
        out.push_back(static_cast<std::uint8_t>(~size));
        out.push_back(static_cast<std::uint8_t>(~size >> 8));
        out.insert(out.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
                   raw.begin() + static_cast<std::ptrdiff_t>(at + size));
        at += size;
    } while (at < raw.size());
    PutBigEndian(out, Adler32(raw));
    return out;
}

}  // namespace

bool WritePng(const std::filesystem::path& file, int width, int height, const std::vector<std::uint8_t>& rgb) {
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 3;
    // The signs are tested before rowBytes is used, as a negative width makes it meaningless.
    if (width <= 0 || height <= 0 || rgb.size() != rowBytes * static_cast<std::size_t>(height)) return false;

    Bytes scanlines;
    scanlines.reserve((rowBytes + 1) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        scanlines.push_back(0);  // filter: none
        auto row = rgb.begin() + static_cast<std::ptrdiff_t>(rowBytes * static_cast<std::size_t>(y));
        scanlines.insert(scanlines.end(), row, row + static_cast<std::ptrdiff_t>(rowBytes));
    }

    Bytes header;
    PutBigEndian(header, static_cast<std::uint32_t>(width));
    PutBigEndian(header, static_cast<std::uint32_t>(height));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit RGB, deflate, adaptive filters, no interlace

    Bytes png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", StoredZlib(scanlines));
    PutChunk(png, "IEND", {});

    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // A failed open leaves the stream in a failed state, so it is reported here too.
    return static_cast<bool>(out);
}

}  // namespace engine::sdl
