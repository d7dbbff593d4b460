// Voxelised layouts kept on disk, so that a layout baked in one run is only tiled in the next. A
// file is named by a hash of its layout and holds the layout itself, which must match to the last
// float, and a checksum; a missing, stale, damaged or foreign file is skipped and the layout baked
// again (and the file written anew, in the cache folder: the shipped one, filled by the build, is
// only read). Off until a folder is given.
#pragma once

#include <filesystem>
#include <memory>

namespace engine {

class NavMeshGeometry;
class NavMeshLayers;

namespace NavBakeCache {

// Empty (the default) keeps nothing on disk.
void SetFolder(std::filesystem::path folder);
std::filesystem::path Folder();
// Where the build's bakes are, looked in first; empty (the default) for none.
void SetShippedFolder(std::filesystem::path folder);

// The file a layout is kept in, under the cache folder.
std::filesystem::path FileFor(const NavMeshGeometry& geometry);

// The layers kept for exactly this layout, or null.
std::shared_ptr<const NavMeshLayers> Load(const NavMeshGeometry& geometry);
// Keeps the layers of the layout; a failure to write only costs the next run a bake.
void Store(const NavMeshGeometry& geometry, const NavMeshLayers& layers);

}  // namespace NavBakeCache

}  // namespace engine
