/*
 * Damages a data folder in which the `save` link names the generation folder holding the key
 * files. One draw picks the case, which moves, replaces or adds entries directly on disk. The
 * returned key set tells the caller which values to stop expecting; an empty set means every key's
 * value must still be found.
 */
#include "SaveFolderDamage.h"

#include <sys/stat.h>

#include <fstream>
#include <vector>

#include "engine/storage/DataFolderLayout.h"

namespace fuzz {

namespace fs = std::filesystem;

namespace {

void Write(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

// Joining with root resolves a relative link target; an absolute one would replace root. It throws
// when `save` is not a link.
fs::path Generation(const fs::path& root) { return root / fs::read_symlink(root / "save"); }

}  // namespace

AppliedDamage DamageSaveFolder(Mutator& mutator, const fs::path& root, const fs::path& outside,
                               const std::set<std::string>& keys) {
    // Resolved before the switch, because several cases remove the link and then still need the
    // folder it named.
    const fs::path generation = Generation(root);
    const std::vector<std::string> keyList(keys.begin(), keys.end());
    // `keys` must not be empty, as Below(0) gives 0 and there would be no element to index.
    const std::string key = keyList[mutator.Below(keyList.size())];
    switch (mutator.Below(12)) {
    case 0: return {"none", {}};
    case 1: fs::remove(root / "save"); return {"no save link", {}};
    case 2:
        fs::remove(root / "save");
        fs::create_directory(root / ".store-gen.999");
        // The newer generation gets one key, with a value that parses, and no complete mark. A
        // store that picked it would show a wrong value rather than a read error.
        Write(root / ".store-gen.999" / key, "\"cut short\"");
        return {"no save link, a newer generation cut short", {}};
    case 3:
        fs::remove(root / "save");
        // The link has to go first, since a folder can't be renamed over a symlink.
        fs::rename(generation, root / "save");
        fs::remove(root / "save" / engine::data_folder::kCompleteMark);
        return {"a plain save folder", {}};
    case 4:
        fs::create_directories(outside);
        // The rename needs `outside` on the same file system as root.
        fs::rename(generation, outside / "backup");
        fs::remove(root / "save");
        fs::create_symlink(outside / "backup", root / "save");
        return {"a link to an absolute path", {}};
    case 5:
        fs::rename(generation, root / "mine");
        fs::remove(root / "save");
        fs::create_symlink("mine", root / "save");
        return {"a link to an unknown name", {}};
    case 6:
        fs::remove(root / "save");
        fs::create_symlink(".store-gen.77", root / "save");
        return {"a link to a missing generation", {}};
    case 7:
        fs::create_directory(root / ".store-gen.500");
        fs::create_symlink(".store-gen.500", root / ".store-tmp.save");
        // The link and its generation stay intact here; only stray entries are added around them.
        Write(generation / ".store-tmp.x", "torn");
        return {"leftovers of a cut save step", {}};
    case 8:
        fs::remove(generation / key);
        ::mkfifo((generation / key).c_str(), 0644);
        return {"a FIFO for " + key, {key}};
    case 9:
        fs::remove(generation / key);
        // The inner folder keeps the key's folder from being empty, so a plain remove of it fails.
        fs::create_directories(generation / key / "inside");
        return {"a folder for " + key, {key}};
    case 10:
        // One byte over the size limit is costly to write, so this runs in about one call in 96
        // (1/12 times 1/8).
        if (mutator.OneIn(8)) {
            Write(generation / key, std::string(engine::data_folder::kMaxFileBytes + 1, ' '));
            return {"a huge file for " + key, {key}};
        }
        return {"none", {}};
    // KeptAside can't list `corrupt` now and has to find set-aside files by their fallback prefix
    // in root.
    default: Write(root / "corrupt", "a file where the folder belongs"); return {"corrupt/ taken by a file", {}};
    }
}

}  // namespace fuzz
