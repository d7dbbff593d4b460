/*
 * Turns the bytes of a PNG file into rows of RGB. ReadPng loads the file and hands it to
 * DecodePng, which walks the chunks, checks each CRC and joins the image data. Inflate then
 * unpacks the joined zlib stream and Unfilter rebuilds the pixels row by row. Each step returns
 * false with a reason in the shared error string, and the first failure ends the decoding.
 */
#include "PngReader.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace desktop_test {

namespace {

using Bytes = std::vector<std::uint8_t>;

// Works bit by bit without a table. The register starts as all ones and is inverted at the end, as
// PNG requires; both are needed to match the stored values.
std::uint32_t Crc32(const std::uint8_t* data, std::size_t size) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k) crc = (crc & 1) ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
    }
    return ~crc;
}

std::uint32_t BigEndian(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

bool Inflate(const Bytes& zlib, Bytes& out, std::string& error) {
    // Six bytes are the two-byte header plus the Adler-32. The low four bits must name deflate (8)
    // and the header, read as one big-endian number, must divide by 31: 0x7801 is 30721 = 31 *
    // 991. A stream that needs a preset dictionary (bit 0x20) is refused.
    if (zlib.size() < 6 || (zlib[0] & 0x0F) != 8 || ((zlib[0] << 8) | zlib[1]) % 31 != 0 || (zlib[1] & 0x20)) {
        error = "bad zlib header";
        return false;
    }
    std::size_t at = 2;
    for (bool last = false; !last;) {
        if (at + 5 > zlib.size()) {
            error = "truncated deflate stream";
            return false;
        }
        // Bit 0 marks the last block and the next two bits give its type, 0 for stored. A stored
        // block's length starts on a byte boundary and its data is whole bytes, so the position
        // can be counted in bytes throughout.
        last = zlib[at] & 1;
        if ((zlib[at] >> 1) & 3) {
            error = "compressed deflate block (only stored blocks are read)";
            return false;
        }
        // Deflate lengths are little-endian, unlike PNG's own numbers. The second one is the
        // complement of the first and guards it against damage.
        std::size_t len = zlib[at + 1] | (zlib[at + 2] << 8);
        std::size_t nlen = zlib[at + 3] | (zlib[at + 4] << 8);
        at += 5;
        if ((len ^ 0xFFFF) != nlen || at + len > zlib.size()) {
            error = "bad stored block length";
            return false;
        }
        out.insert(out.end(), zlib.begin() + static_cast<std::ptrdiff_t>(at),
                   zlib.begin() + static_cast<std::ptrdiff_t>(at + len));
        at += len;
    }
    if (at + 4 > zlib.size()) {
        error = "missing Adler-32";
        return false;
    }
    // The checksum runs over the unpacked bytes of all blocks together, and its first sum starts
    // at 1, not 0.
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t byte : out) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    if (((b << 16) | a) != BigEndian(&zlib[at])) {
        error = "Adler-32 mismatch";
        return false;
    }
    return true;
}

// Picks the neighbour closest to left + up - upper left, with ties going to left, then up. For a =
// 10, b = 20, c = 10 the estimate is 20, so b wins.
int Paeth(int a, int b, int c) {
    int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// Each raw row is one filter byte followed by stride bytes. Predictions use bytes already rebuilt,
// so rows must go top to bottom and bytes left to right. The exact size check keeps all the
// indexing below inside raw.
bool Unfilter(const Bytes& raw, int width, int height, int channels, Bytes& pixels, std::string& error) {
    const std::size_t stride = static_cast<std::size_t>(width) * static_cast<std::size_t>(channels);
    if (raw.size() != (stride + 1) * static_cast<std::size_t>(height)) {
        error = "image data has the wrong size";
        return false;
    }
    pixels.assign(stride * static_cast<std::size_t>(height), 0);
    for (std::size_t y = 0; y < static_cast<std::size_t>(height); ++y) {
        const std::uint8_t filter = raw[y * (stride + 1)];
        const std::uint8_t* in = &raw[y * (stride + 1) + 1];
        std::uint8_t* row = &pixels[y * stride];
        // Neighbours outside the picture count as 0: the row above the first one, and the pixel
        // left of the first. Left means the same channel one pixel back, hence the step of
        // channels.
        const std::uint8_t* up = y ? row - stride : nullptr;
        for (std::size_t i = 0; i < stride; ++i) {
            int a = i >= static_cast<std::size_t>(channels) ? row[i - static_cast<std::size_t>(channels)] : 0;
            int b = up ? up[i] : 0;
            int c = up && i >= static_cast<std::size_t>(channels) ? up[i - static_cast<std::size_t>(channels)] : 0;
            int predictor;
            switch (filter) {
                case 0: predictor = 0; break;
                case 1: predictor = a; break;
                case 2: predictor = b; break;
                case 3: predictor = (a + b) / 2; break;
                case 4: predictor = Paeth(a, b, c); break;
                default: error = "bad filter type"; return false;
            }
            // The sum wraps modulo 256, which the filters rely on: 200 + 100 is stored as 44.
            row[i] = static_cast<std::uint8_t>(in[i] + predictor);
        }
    }
    return true;
}

}  // namespace

// Does no range check: the caller must keep x and y inside the picture.
PngImage::Pixel PngImage::At(int x, int y) const {
    std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3;
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
}

// The image is only meaningful when this returns true, since width and height are set before the
// later checks. Chunk types not handled here are skipped once their CRC matches, and bytes after
// IEND are not looked at.
bool DecodePng(const Bytes& bytes, PngImage& image, std::string& error) {
    static const std::array<std::uint8_t, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (bytes.size() < 8 || !std::equal(kSignature.begin(), kSignature.end(), bytes.begin())) {
        error = "not a PNG file";
        return false;
    }
    int channels = 0;
    Bytes idat;
    bool ended = false;
    for (std::size_t at = 8; !ended;) {
        // Every chunk has 12 bytes besides its data: length, type and CRC, four each.
        if (at + 12 > bytes.size()) {
            error = "truncated chunk";
            return false;
        }
        const std::size_t length = BigEndian(&bytes[at]);
        if (at + 12 + length > bytes.size()) {
            error = "truncated chunk";
            return false;
        }
        const std::string type(bytes.begin() + static_cast<std::ptrdiff_t>(at + 4),
                               bytes.begin() + static_cast<std::ptrdiff_t>(at + 8));
        const std::uint8_t* data = &bytes[at + 8];
        // The CRC covers the type and the data but not the length, hence the start at at + 4 and
        // the length + 4 bytes.
        if (Crc32(&bytes[at + 4], length + 4) != BigEndian(data + length)) {
            error = "CRC mismatch in chunk " + type;
            return false;
        }
        if (type == "IHDR") {
            image.width = static_cast<int>(BigEndian(data));
            image.height = static_cast<int>(BigEndian(data + 4));
            if (length != 13 || data[8] != 8 || (data[9] != 2 && data[9] != 6) || data[12] != 0) {
                error = "only 8-bit RGB or RGBA without interlacing is read";
                return false;
            }
            channels = data[9] == 2 ? 3 : 4;
        } else if (type == "IDAT") {
            // One zlib stream may be split over several IDAT chunks at any byte, so they are
            // joined before inflating.
            idat.insert(idat.end(), data, data + length);
        } else if (type == "IEND") {
            ended = true;
        }
        at += 12 + length;
    }
    // channels stays 0 until an IHDR has been accepted, so it also tells whether there was one.
    if (!channels || image.width <= 0 || image.height <= 0) {
        error = "missing IHDR";
        return false;
    }
    Bytes raw, pixels;
    if (!Inflate(idat, raw, error) || !Unfilter(raw, image.width, image.height, channels, pixels, error)) return false;
    image.rgb.clear();
    // Copies the first three bytes of each pixel, which drops the alpha of RGBA pictures.
    for (std::size_t i = 0; i < pixels.size(); i += static_cast<std::size_t>(channels))
        image.rgb.insert(image.rgb.end(), pixels.begin() + static_cast<std::ptrdiff_t>(i),
                         pixels.begin() + static_cast<std::ptrdiff_t>(i + 3));
    return true;
}

bool ReadPng(const std::filesystem::path& file, PngImage& image, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot open " + file.string();
        return false;
    }
    // The extra parentheses keep this from being parsed as a function declaration.
    Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return DecodePng(bytes, image, error);
}

}  // namespace desktop_test
