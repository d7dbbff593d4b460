// The front end without a window: steps the engine at 30 frames per game second, as fast as the
// CPU allows or at the real pace, and prints each scene change and a status line every game
// minute so a person on a server sees the game run.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>

namespace engine {
class Engine;
}

struct HeadlessOptions {
    // About three years of game time: far beyond any run, and its frame count fits a long long.
    static constexpr double kMaxSeconds = 1e8;

    double seconds = 180;  // game seconds to run, from 0 to kMaxSeconds
    bool realtime = false;
};

class HeadlessFrontEnd {
public:
    // What the status line shows besides the scene and the clock.
    using StatusFn = std::function<std::string()>;

    HeadlessFrontEnd(engine::Engine& engine, std::ostream& out, StatusFn status);
    // Returns when the time is up or the game asked to quit.
    void Run(const HeadlessOptions& options);

private:
    void ReportSceneChange();
    void ReportStatus();

    engine::Engine& engine_;
    std::ostream& out_;
    StatusFn status_;
    std::string lastScene_;
};
