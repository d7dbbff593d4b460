// Checks colours in a screenshot: isleforge_png_check FILE WxH PROBE...
// A probe is X,Y=#RRGGBB~TOLERANCE (that pixel has the colour), X,Y+WxH=#RRGGBB~TOLERANCE (some
// pixel of that rectangle has it), X,Y+WxH!#RRGGBB~TOLERANCE (no pixel of it has it) or
// X,Y+WxH<PERCENT% (no single exact colour covers more than PERCENT % of it: nothing floods the
// view; X,Y+WxH<PERCENT%-#RRGGBB leaves that one exact colour out, such as the bare ground of a
// view that is mostly ground). X,Y are pixels from the top-left as on the picture; each channel
// may differ by at most TOLERANCE.
// Prints every probe and exits non-zero when the size or any probe is off.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <unordered_map>

#include "PngReader.h"

namespace {

struct Probe {
    int x = 0, y = 0;
    int width = 1, height = 1;
    bool wanted = true;  // false: the colour must be nowhere in the rectangle
    unsigned rgb = 0;
    int tolerance = 0;
    int maxShare = -1;  // percent; set for a flood probe, which looks at no colour of its own
    bool leavesOut = false;  // a flood probe that does not count the colour `rgb`
};

bool ParseProbe(const std::string& text, Probe& probe) {
    int consumed = 0;
    char sign = 0;
    const int size = static_cast<int>(text.size());
    if (std::sscanf(text.c_str(), "%d,%d+%dx%d%c#%6x~%d%n", &probe.x, &probe.y, &probe.width, &probe.height, &sign,
                    &probe.rgb, &probe.tolerance, &consumed) == 7 &&
        consumed == size && (sign == '=' || sign == '!') && probe.width > 0 && probe.height > 0) {
        probe.wanted = sign == '=';
        return true;
    }
    consumed = 0;
    if (std::sscanf(text.c_str(), "%d,%d+%dx%d<%d%%%n", &probe.x, &probe.y, &probe.width, &probe.height,
                    &probe.maxShare, &consumed) == 5 &&
        probe.width > 0 && probe.height > 0 && probe.maxShare >= 0 && probe.maxShare <= 100) {
        if (consumed == size) return true;
        int rest = 0;
        probe.leavesOut = std::sscanf(text.c_str() + consumed, "-#%6x%n", &probe.rgb, &rest) == 1 &&
                          consumed + rest == size;
        if (probe.leavesOut) return true;
    }
    probe.maxShare = -1;
    probe.width = probe.height = 1;
    consumed = 0;
    return std::sscanf(text.c_str(), "%d,%d=#%6x~%d%n", &probe.x, &probe.y, &probe.rgb, &probe.tolerance, &consumed) ==
               4 &&
           consumed == size;
}

bool Matches(const desktop_test::PngImage::Pixel& got, const Probe& probe) {
    const int want[3] = {static_cast<int>(probe.rgb >> 16 & 0xFF), static_cast<int>(probe.rgb >> 8 & 0xFF),
                         static_cast<int>(probe.rgb & 0xFF)};
    return std::abs(got.r - want[0]) <= probe.tolerance && std::abs(got.g - want[1]) <= probe.tolerance &&
           std::abs(got.b - want[2]) <= probe.tolerance;
}

// The colour that covers most of the probe's rectangle (the left-out one aside), and how many of
// its pixels it covers.
std::pair<unsigned, int> CommonestColour(const desktop_test::PngImage& image, const Probe& probe) {
    std::unordered_map<unsigned, int> counts;
    std::pair<unsigned, int> commonest{0, 0};
    for (int y = probe.y; y < probe.y + probe.height; ++y) {
        for (int x = probe.x; x < probe.x + probe.width; ++x) {
            const desktop_test::PngImage::Pixel p = image.At(x, y);
            const unsigned rgb = static_cast<unsigned>(p.r) << 16 | static_cast<unsigned>(p.g) << 8 | static_cast<unsigned>(p.b);
            if (probe.leavesOut && rgb == probe.rgb) continue;
            const int count = ++counts[rgb];
            if (count > commonest.second) commonest = {rgb, count};
        }
    }
    return commonest;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::cerr << "usage: " << argv[0] << " FILE WIDTHxHEIGHT PROBE...\n";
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
        if (probe.x < 0 || probe.y < 0 || probe.x + probe.width > image.width || probe.y + probe.height > image.height) {
            std::cout << "FAIL " << argv[i] << ": outside the picture\n";
            ok = false;
            continue;
        }
        if (probe.maxShare >= 0) {
            const auto [rgb, count] = CommonestColour(image, probe);
            const long long area = static_cast<long long>(probe.width) * probe.height;
            const bool pass = static_cast<long long>(count) * 100 <= area * probe.maxShare;
            char found[8];
            std::snprintf(found, sizeof found, "%06X", rgb);
            std::cout << (pass ? "ok   " : "FAIL ") << argv[i] << ": #" << found << " covers "
                      << static_cast<double>(count) * 100.0 / static_cast<double>(area) << " %\n";
            ok = ok && pass;
            continue;
        }
        int matching = 0;
        for (int y = probe.y; y < probe.y + probe.height; ++y)
            for (int x = probe.x; x < probe.x + probe.width; ++x) matching += Matches(image.At(x, y), probe) ? 1 : 0;
        const bool pass = probe.wanted ? matching > 0 : matching == 0;
        if (probe.width == 1 && probe.height == 1) {
            const desktop_test::PngImage::Pixel got = image.At(probe.x, probe.y);
            char found[8];
            std::snprintf(found, sizeof found, "%02X%02X%02X", got.r, got.g, got.b);
            std::cout << (pass ? "ok   " : "FAIL ") << argv[i] << ": found #" << found << "\n";
        } else {
            std::cout << (pass ? "ok   " : "FAIL ") << argv[i] << ": " << matching << " matching pixels\n";
        }
        ok = ok && pass;
    }
    return ok ? 0 : 1;
}
