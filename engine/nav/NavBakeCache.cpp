/*
 * Keeps voxelised layouts on disk through one shared DerivedFiles store. GeometryBytes flattens a
 * layout into bytes that serve twice: their hash names the file, and they go along whole as the
 * key. Load and Store must build both from the same bytes, or a stored layout is not found again.
 */
#include "engine/nav/NavBakeCache.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "engine/assets/DerivedFiles.h"
#include "engine/nav/NavBakeBytes.h"
#include "engine/nav/NavMeshTiles.h"

namespace engine::NavBakeCache {

namespace fs = std::filesystem;

namespace {

DerivedFiles& Files() {
    static DerivedFiles files("NAVBAKE2");
    return files;
}

std::string GeometryBytes(const NavMeshGeometry& geometry) {
    std::string bytes;
    ByteWriter out(bytes);
    out.Items(geometry.vertices());
    out.Items(geometry.triangles());
    // The counts keep different layouts from running together into the same bytes.
    out.Value(static_cast<std::uint64_t>(geometry.cutouts().size()));
    for (const NavMeshGeometry::Cutout& cutout : geometry.cutouts()) {
        out.Items(cutout.footprint);
        out.Value(cutout.bottom);
        out.Value(cutout.top);
    }
    return bytes;
}

fs::path NameOf(std::string_view geometry) {
    // 16 hex digits, the 8 characters of the ending and the terminator take 25 bytes.
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.navbake", static_cast<unsigned long long>(DerivedFiles::Hash(geometry)));
    return name;
}

}  // namespace

void SetFolder(fs::path path) { Files().SetFolder(std::move(path)); }

fs::path Folder() { return Files().Folder(); }

void SetShippedFolder(fs::path path) { Files().SetShippedFolder(std::move(path)); }

fs::path FileFor(const NavMeshGeometry& geometry) {
    const fs::path in = Folder();
    return in.empty() ? fs::path() : in / NameOf(GeometryBytes(geometry));
}

std::shared_ptr<const NavMeshLayers> Load(const NavMeshGeometry& geometry) {
    // Folder is not tested here as in Store, because the shipped folder may hold the layout while
    // the cache folder is empty.
    const std::string layout = GeometryBytes(geometry);
    const auto layers = Files().Load(NameOf(layout), {layout});
    return layers ? NavMeshTiles::ReadLayers(*layers) : nullptr;
}

void Store(const NavMeshGeometry& geometry, const NavMeshLayers& layers) {
    if (Folder().empty()) return;
    const std::string layout = GeometryBytes(geometry);
    std::string bytes;
    NavMeshTiles::WriteLayers(layers, bytes);
    Files().Store(NameOf(layout), {layout}, bytes);
}

}  // namespace engine::NavBakeCache
