// The heap allocations of a stretch of steady frames, apart from the frames that autosave (every
// 60 s of game time the whole save is encoded and written, which allocates by nature). For a
// program that links HeapCount.cpp.
#pragma once

#include <filesystem>
#include <vector>

namespace engine {
class Engine;
}

namespace bench {

struct SteadyCount {
    static constexpr std::size_t kFramesNamed = 16;

    long long quietAllocations = 0;  // of the frames that did not save
    long long saveAllocations = 0;   // of the frames that saved
    int frames = 0;
    int saves = 0;
    std::vector<int> allocatingFrames;  // the first kFramesNamed frames that allocated without saving

    double PerQuietFrame() const;
};

// Steps `frames` frames of 1/30 s; a frame saved when `saveFolder` changed during it.
SteadyCount CountSteadyFrames(engine::Engine& engine, const std::filesystem::path& saveFolder, int frames);

}  // namespace bench
