/*
 * Resolves sprite names to entries in one process-wide catalog, filled on first request. Each
 * entry gets a placeholder colour and label, and a pixel size as well if a PNG header could be
 * read. Entries belong to one assets root, so CheckAssetsRoot empties the catalog when that root
 * no longer holds.
 */
#include "engine/ui/Sprites.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>

#include "engine/assets/Assets.h"

namespace engine {

namespace {

struct Catalog {
    std::filesystem::path root;
    bool rootKnown = false;
    // The transparent comparator lets Find look up a string_view without building a string. Map
    // nodes do not move, so references handed out survive later insertions, until the map is
    // cleared.
    std::map<std::string, SpriteInfo, std::less<>> entries;
};

Catalog& catalog() {
    static Catalog c;
    return c;
}

std::uint32_t ReadBigEndian(const unsigned char* p) {
    // Widening before the shift matters: a byte promotes to signed int, which a shift by 24 could
    // overflow. Bytes 0, 0, 1, 0 give 256.
    return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
           static_cast<std::uint32_t>(p[2]) << 8 | p[3];
}

// The size from a PNG's header; false when the file is not a PNG.
bool ReadPngSize(const std::filesystem::path& file, Vector2& size) {
    std::ifstream in(file, std::ios::binary);
    // Covers the 8-byte signature, the first chunk's length and type, then width at 16 and height
    // at 20. A shorter file fails the read.
    unsigned char header[24];
    if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return false;
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    for (int i = 0; i < 8; ++i)
        if (header[i] != kSignature[i]) return false;
    if (header[12] != 'I' || header[13] != 'H' || header[14] != 'D' || header[15] != 'R') return false;
    size = Vector2(static_cast<float>(ReadBigEndian(header + 16)), static_cast<float>(ReadBigEndian(header + 20)));
    return true;
}

std::uint32_t Fnv1a(std::string_view text) {
    std::uint32_t hash = 2166136261u;
    for (char ch : text) {
        // The cast keeps bytes above 127 from being sign-extended where char is signed, so a name
        // hashes alike on every platform.
        hash ^= static_cast<unsigned char>(ch);
        hash *= 16777619u;
    }
    return hash;
}

}  // namespace

std::string Sprites::PlaceholderLabel(std::string_view name) {
    std::size_t slash = name.find_last_of('/');
    if (slash != std::string_view::npos) name.remove_prefix(slash + 1);
    std::size_t underscore = name.find('_');
    // A prefix has at most 4 characters and must leave something behind: "ui/btn_play_now" becomes
    // "play now", while "btn_" keeps its letters and ends as "btn".
    if (underscore != std::string_view::npos && underscore <= 4 && underscore + 1 < name.size())
        name.remove_prefix(underscore + 1);
    std::string label(name.substr(0, 10));
    for (char& ch : label)
        if (ch == '_') ch = ' ';
    while (!label.empty() && label.back() == ' ') label.pop_back();
    return label;
}

Color Sprites::PlaceholderColor(std::string_view name) {
    std::uint32_t hash = Fnv1a(name);
    float hue = static_cast<float>(hash % 360) / 360.f;
    // Shifted hash bits vary saturation within 0.35..0.64 and value within 0.65..0.89, so no name
    // gives a very dark or grey tile.
    float saturation = 0.35f + static_cast<float>((hash >> 9) % 30) / 100.f;
    float value = 0.65f + static_cast<float>((hash >> 17) % 25) / 100.f;
    return Color::HSVToRGB(hue, saturation, value, false);
}

void Sprites::CheckAssetsRoot() {
    Catalog& c = catalog();
    if (c.rootKnown && Assets::IsRoot(c.root)) return;
    c.root = Assets::Root();
    c.rootKnown = true;
    // References returned by Find earlier end here.
    c.entries.clear();
}

const SpriteInfo& Sprites::Find(std::string_view name) {
    Catalog& c = catalog();
    if (!c.rootKnown) CheckAssetsRoot();
    auto it = c.entries.find(name);
    if (it != c.entries.end()) return it->second;
    SpriteInfo info;
    info.name = std::string(name);
    info.placeholderColor = PlaceholderColor(name);
    info.placeholderLabel = PlaceholderLabel(name);
    std::error_code error;
    std::filesystem::path file = c.root / "Sprites" / (info.name + ".png");
    // The error_code overload reports failure as false instead of throwing. Names without a
    // readable PNG are cached too, so a file added later is not noticed until the catalog is
    // cleared.
    if (!name.empty() && std::filesystem::is_regular_file(file, error)) info.hasImage = ReadPngSize(file, info.pixelSize);
    // The key is copied from info.name before info is moved from, as a pair builds its first
    // member first.
    return c.entries.emplace(info.name, std::move(info)).first->second;
}

}  // namespace engine
