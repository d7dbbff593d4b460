/*
 * Steps an engine frame by frame and sorts each frame's heap allocations into saving or quiet,
 * judged by the save folder's modification time. Traces are armed just around the frame itself,
 * then printed for the first allocating quiet frames and dropped for the rest.
 */
#include "support/SteadyFrames.h"

#include <cstdio>
#include <system_error>

#include "engine/core/Engine.h"
#include "support/HeapCount.h"

namespace bench {

namespace {

constexpr float kFrame = 1.f / 30.f;

// The error overload does not throw: a missing folder gives the same minimum time before and
// after, so the frame counts as quiet.
std::filesystem::file_time_type Changed(const std::filesystem::path& folder) {
    std::error_code error;
    return std::filesystem::last_write_time(folder, error);
}

}  // namespace

// With 1800 frames, 1 save and 3598 quiet allocations this gives 2. If every frame saved, it gives
// 0 instead of dividing by zero.
double SteadyCount::PerQuietFrame() const {
    const int quietFrames = frames - saves;
    return quietFrames > 0 ? static_cast<double>(quietAllocations) / quietFrames : 0.;
}

SteadyCount CountSteadyFrames(engine::Engine& engine, const std::filesystem::path& saveFolder, int frames) {
    SteadyCount count;
    count.frames = frames;
    // Made before counting, so naming a frame allocates nothing.
    count.allocatingFrames.reserve(SteadyCount::kFramesNamed);
    for (int i = 0; i < frames; ++i) {
        const auto folderBefore = Changed(saveFolder);
        const long long before = HeapAllocations();
        ArmAllocationTraces(true);
        engine.Frame(kFrame);
        ArmAllocationTraces(false);
        const long long allocated = HeapAllocations() - before;
        if (Changed(saveFolder) != folderBefore) {
            DropAllocationTraces();
            ++count.saves;
            count.saveAllocations += allocated;
            continue;
        }
        count.quietAllocations += allocated;
        if (allocated > 0 && count.allocatingFrames.size() < SteadyCount::kFramesNamed) {
            count.allocatingFrames.push_back(i);
            std::fprintf(stderr, "frame %d allocated %lld times without saving\n", i, allocated);
            PrintAllocationTraces();
        }
        // Clears stacks of frames past the naming limit, which would otherwise fill the room for
        // later ones.
        DropAllocationTraces();
    }
    return count;
}

}  // namespace bench
