#include "engine/nav/NavBakeCache.h"

#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>
#include <string_view>

#include "engine/nav/NavBakeBytes.h"
#include "engine/nav/NavMeshTiles.h"
#include "engine/storage/FileSystem.h"

namespace engine::NavBakeCache {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kMagic = "NAVBAKE1";
// Far above any island's layers; anything longer is not one of ours.
constexpr std::size_t kMaxFileBytes = std::size_t{256} << 20;

std::mutex folderMutex;
fs::path folder;

// FNV-1a over 64 bits: fixed by definition, so names and checksums hold from build to build.
std::uint64_t Fnv64(std::string_view bytes) {
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : bytes) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

std::string GeometryBytes(const NavMeshGeometry& geometry) {
    std::string bytes;
    ByteWriter out(bytes);
    out.Items(geometry.vertices());
    out.Items(geometry.triangles());
    out.Value(static_cast<std::uint64_t>(geometry.cutouts().size()));
    for (const NavMeshGeometry::Cutout& cutout : geometry.cutouts()) {
        out.Items(cutout.footprint);
        out.Value(cutout.bottom);
        out.Value(cutout.top);
    }
    return bytes;
}

fs::path FileNamed(const fs::path& in, std::string_view geometry) {
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.navbake", static_cast<unsigned long long>(Fnv64(geometry)));
    return in / name;
}

}  // namespace

void SetFolder(fs::path path) {
    std::lock_guard lock(folderMutex);
    folder = std::move(path);
}

fs::path Folder() {
    std::lock_guard lock(folderMutex);
    return folder;
}

fs::path FileFor(const NavMeshGeometry& geometry) {
    const fs::path in = Folder();
    return in.empty() ? fs::path() : FileNamed(in, GeometryBytes(geometry));
}

std::shared_ptr<const NavMeshLayers> Load(const NavMeshGeometry& geometry) {
    const fs::path in = Folder();
    if (in.empty()) return nullptr;
    const std::string expected = GeometryBytes(geometry);
    std::string text;
    if (RealFileSystem().ReadFile(FileNamed(in, expected), text, kMaxFileBytes)) return nullptr;
    // magic, checksum of the rest, the layout, the layers
    std::string_view file(text);
    if (!file.starts_with(kMagic)) return nullptr;
    file.remove_prefix(kMagic.size());
    ByteReader reader(file);
    std::uint64_t checksum = 0;
    if (!reader.Value(checksum) || checksum != Fnv64(reader.rest())) return nullptr;
    std::string_view rest = reader.rest();
    if (!rest.starts_with(expected)) return nullptr;
    rest.remove_prefix(expected.size());
    return NavMeshTiles::ReadLayers(rest);
}

void Store(const NavMeshGeometry& geometry, const NavMeshLayers& layers) {
    const fs::path in = Folder();
    if (in.empty()) return;
    const std::string layout = GeometryBytes(geometry);
    std::string body = layout;
    NavMeshTiles::WriteLayers(layers, body);
    std::string text(kMagic);
    ByteWriter(text).Value(Fnv64(body));
    text += body;
    // Written beside and renamed over, so a reader never meets half a file.
    FileSystem& files = RealFileSystem();
    const fs::path file = FileNamed(in, layout);
    fs::path partial = file;
    partial += ".partial";
    if (files.MakeFolders(in) || files.WriteFile(partial, text) || files.Rename(partial, file)) files.Remove(partial);
}

}  // namespace engine::NavBakeCache
