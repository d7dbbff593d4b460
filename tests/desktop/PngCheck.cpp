// Checks colours in a screenshot: isleforge_png_check FILE WxH X,Y=#RRGGBB~TOLERANCE ...
// X,Y are pixels from the top-left as on the picture; each channel may differ by at most
// TOLERANCE. Prints every probe and exits non-zero when the size or any probe is off.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "PngReader.h"

namespace {

struct Probe {
    int x = 0, y = 0;
    unsigned rgb = 0;
    int tolerance = 0;
};

bool ParseProbe(const std::string& text, Probe& probe) {
    int consumed = 0;
    return std::sscanf(text.c_str(), "%d,%d=#%6x~%d%n", &probe.x, &probe.y, &probe.rgb, &probe.tolerance, &consumed) ==
               4 &&
           consumed == static_cast<int>(text.size());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::cerr << "usage: " << argv[0] << " FILE WIDTHxHEIGHT X,Y=#RRGGBB~TOLERANCE...\n";
        return 2;
    }
    desktop_test::PngImage image;
    std::string error;
    if (!desktop_test::ReadPng(argv[1], image, error)) {
        std::cerr << argv[1] << ": " << error << "\n";
        return 1;
    }
    int width = 0, height = 0;
    if (std::sscanf(argv[2], "%dx%d", &width, &height) != 2) {
        std::cerr << "bad size " << argv[2] << "\n";
        return 2;
    }
    bool ok = true;
    if (image.width != width || image.height != height) {
        std::cout << "FAIL size " << image.width << "x" << image.height << ", expected " << argv[2] << "\n";
        ok = false;
    }
    for (int i = 3; i < argc; ++i) {
        Probe probe;
        if (!ParseProbe(argv[i], probe)) {
            std::cerr << "bad probe " << argv[i] << "\n";
            return 2;
        }
        if (probe.x < 0 || probe.y < 0 || probe.x >= image.width || probe.y >= image.height) {
            std::cout << "FAIL " << argv[i] << ": outside the picture\n";
            ok = false;
            continue;
        }
        desktop_test::PngImage::Pixel got = image.At(probe.x, probe.y);
        int want[3] = {static_cast<int>(probe.rgb >> 16 & 0xFF), static_cast<int>(probe.rgb >> 8 & 0xFF),
                       static_cast<int>(probe.rgb & 0xFF)};
        bool match = std::abs(got.r - want[0]) <= probe.tolerance && std::abs(got.g - want[1]) <= probe.tolerance &&
                     std::abs(got.b - want[2]) <= probe.tolerance;
        char found[8];
        std::snprintf(found, sizeof found, "%02X%02X%02X", got.r, got.g, got.b);
        std::cout << (match ? "ok   " : "FAIL ") << argv[i] << ": found #" << found << "\n";
        ok = ok && match;
    }
    return ok ? 0 : 1;
}
