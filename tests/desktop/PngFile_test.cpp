/*
 * Writes generated pictures with WritePng and reads them back through the tests' own PngReader, so
 * the two implementations check each other. The fixture gives every test a fresh temporary folder
 * and deletes it afterwards. The tests cover an exact round trip, a damaged byte that the reader
 * must notice, and input the writer must refuse.
 */
#include "engine/platform/sdl/PngFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "PngReader.h"

namespace {

namespace fs = std::filesystem;

class PngFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X's in place, so the name has to be a writable string, and dir_
        // can only be taken from it after the call.
        std::string pattern = (fs::temp_directory_path() / "isleforge-png-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Red holds the column and green the row, so swapped axes or shifted rows change the data.
    // Blue wraps at 256: pixel (199, 149) gives 1393 + 1937 = 3330, stored as 2.
    static std::vector<std::uint8_t> Gradient(int width, int height) {
        std::vector<std::uint8_t> rgb;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                rgb.insert(rgb.end(), {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y),
                                       static_cast<std::uint8_t>(x * 7 + y * 13)});
        return rgb;
    }

    std::vector<std::uint8_t> Bytes(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    fs::path dir_;
};

TEST_F(PngFileTest, PicturesReadBackPixelForPixel) {
    struct Case {
        int width, height;
    };
    // One row; many rows spanning several stored blocks (a block holds at most 65535 bytes).
    for (Case c : {Case{1, 1}, Case{7, 1}, Case{200, 150}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        std::vector<std::uint8_t> rgb = Gradient(c.width, c.height);
        fs::path file = dir_ / "picture.png";
        ASSERT_TRUE(engine::sdl::WritePng(file, c.width, c.height, rgb));

        desktop_test::PngImage image;
        std::string error;
        ASSERT_TRUE(desktop_test::ReadPng(file, image, error)) << error;
        EXPECT_EQ(image.width, c.width);
        EXPECT_EQ(image.height, c.height);
        EXPECT_EQ(image.rgb, rgb);
    }
}

TEST_F(PngFileTest, AFlippedByteIsCaughtByTheChecksums) {
    fs::path file = dir_ / "picture.png";
    ASSERT_TRUE(engine::sdl::WritePng(file, 40, 30, Gradient(40, 30)));
    std::vector<std::uint8_t> bytes = Bytes(file);
    // DecodePng checks a chunk's CRC before it inflates anything, so the damage must be reported
    // as a CRC error and not as an Adler-32 mismatch.
    bytes[bytes.size() / 2] ^= 0x10;

    desktop_test::PngImage image;
    std::string error;
    EXPECT_FALSE(desktop_test::DecodePng(bytes, image, error));
    EXPECT_NE(error.find("CRC"), std::string::npos) << error;
}

TEST_F(PngFileTest, RefusesPixelsThatDoNotMatchTheSize) {
    // One byte short of the 48 that 4x4 needs, then a zero width, then a folder that does not
    // exist.
    EXPECT_FALSE(engine::sdl::WritePng(dir_ / "a.png", 4, 4, std::vector<std::uint8_t>(4 * 4 * 3 - 1)));
    EXPECT_FALSE(engine::sdl::WritePng(dir_ / "b.png", 0, 4, {}));
    EXPECT_FALSE(engine::sdl::WritePng(dir_ / "missing" / "c.png", 1, 1, {1, 2, 3}));
}

}  // namespace
