// The front end with a window: polls SDL's events into the engine's input, steps the engine at
// the target frame rate with real frame times, and draws each frame: the world through the
// main camera, then the screen canvases. For tests and pictures it can instead run a fixed
// number of frames of 1/30 s in a hidden window without sound, click and drag where told, and
// save the frames it is asked for.
#pragma once

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

// A left click at window pixel (x, y), origin top-left as measured on a screenshot, pressed at
// `frame` (counted from 1) and released at the next.
struct ScriptedClick {
    int x = 0;
    int y = 0;
    int frame = 0;
    // Reads "X,Y@FRAME"; false when the text is not of that form.
    static bool Parse(const std::string& text, ScriptedClick& click);
};

// A left-button drag: pressed at (x, y) at `frame`, moved to (toX, toY) at the next frame and
// released there `hold` frames after the press.
struct ScriptedDrag {
    int x = 0;
    int y = 0;
    int toX = 0;
    int toY = 0;
    int frame = 0;
    int hold = 0;
    // Reads "X,Y>X2,Y2@FRAME+HOLD"; false when the text is not of that form.
    static bool Parse(const std::string& text, ScriptedDrag& drag);
};

// A picture of the window written to `path` once frame `frame` (counted from 1) is drawn.
struct ScriptedShot {
    int frame = 0;
    std::string path;
    // Reads "FRAME:PATH"; false when the text is not of that form.
    static bool Parse(const std::string& text, ScriptedShot& shot);
};

struct DesktopOptions {
    int width = 540;
    int height = 960;
    std::string font;        // empty: $ISLEFORGE_FONT or the installed DejaVu Sans
    std::string screenshot;  // the last frame's picture; empty, with no shots: an interactive window
    int frames = 30;         // frames before the screenshot
    std::vector<ScriptedShot> shots;
    std::vector<ScriptedClick> clicks;
    std::vector<ScriptedDrag> drags;

    // A scripted run has pictures to take: a hidden window, fixed frame times, no sound.
    bool Scripted() const { return !screenshot.empty() || !shots.empty(); }
    // The frame after which a scripted run ends: that of its latest picture.
    int LastFrame() const;
};

class DesktopFrontEnd {
public:
    DesktopFrontEnd(engine::Engine& engine, std::ostream& out, std::ostream& err);
    ~DesktopFrontEnd();

    // Opens the window (hidden for a screenshot) and installs the real font's metrics, the input
    // and the device services; false when there is no display or the window cannot open, with
    // the reason in `problem`. Open before building a scene so its text is laid out with the
    // font it is drawn in.
    bool Open(const DesktopOptions& options, std::string& problem);
    // Returns the process's exit code once the window closes, the game quits or the
    // screenshot is written.
    int Run();

private:
    // Writes the frame just drawn; false, with the reason on the error stream, when it cannot.
    bool WriteShot(const std::string& path, int frame);

    struct Session;  // everything SDL, from the libraries to the painters

    engine::Engine& engine_;
    std::ostream& out_;
    std::ostream& err_;
    DesktopOptions options_;
    std::unique_ptr<Session> session_;
};
