// Writes an RGB picture as a PNG file, for screenshots. The image data goes into stored
// (uncompressed) deflate blocks, so no compression library is needed; files are large but exact.
// It does not read PNGs.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace engine::sdl {

// Rows top to bottom, three bytes a pixel. False when the file cannot be written.
bool WritePng(const std::filesystem::path& file, int width, int height, const std::vector<std::uint8_t>& rgb);

}  // namespace engine::sdl
