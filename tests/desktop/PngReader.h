// Reads the PNG files the desktop's screenshots are written as: 8-bit RGB or RGBA, not
// interlaced, image data in stored deflate blocks. Every chunk's CRC and the stream's Adler-32
// are checked, so a damaged file is an error rather than wrong pixels. Compressed blocks are
// refused: this reader checks our writer, it is not a general decoder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace desktop_test {

struct PngImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;  // rows top to bottom

    struct Pixel {
        int r, g, b;
    };
    Pixel At(int x, int y) const;
};

// False with the reason in `error` when the file is not such a PNG.
bool ReadPng(const std::filesystem::path& file, PngImage& image, std::string& error);
bool DecodePng(const std::vector<std::uint8_t>& bytes, PngImage& image, std::string& error);

}  // namespace desktop_test
