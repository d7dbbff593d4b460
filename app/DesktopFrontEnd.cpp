/*
 * Runs the game in an SDL window. Open starts SDL and builds one Session that owns the window,
 * renderer, input, services and sound; Run needs that Session and repeats one sequence per frame:
 * queue scripted pointer events, poll input, update the services, step the engine, paint, then
 * save pictures or sleep. Whether the options are scripted decides the clock, the sound and how
 * the loop can end. The Parse functions read clicks, drags and shots from text and leave their
 * target untouched when the text is refused.
 */
#include "DesktopFrontEnd.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <optional>
#include <ostream>
#include <thread>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/platform/sdl/FontFiles.h"
#include "engine/platform/sdl/PngFile.h"
#include "engine/platform/sdl/SdlAudioBackend.h"
#include "engine/platform/sdl/SdlInput.h"
#include "engine/platform/sdl/SdlRenderer.h"
#include "engine/platform/sdl/SdlRuntime.h"
#include "engine/platform/sdl/SdlServices.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/Camera.h"
#include "engine/render/ColorGrade.h"
#include "engine/render/DrawList.h"
#include "engine/render/Screen.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/WorldPainter.h"
#include "engine/ui/UiPainter.h"

namespace sdl = engine::sdl;

namespace {

// Fixed, so a scripted run gives each frame the same game time on any machine: 30 frames make one
// game second.
constexpr float kScriptedFrameSeconds = 1.f / 30.f;
const engine::Color kNoCameraBackground(0.f, 0.f, 0.f);

// The game may change its target frame rate at any time.
std::chrono::steady_clock::duration FramePeriod() {
    // A target of zero or less would give no usable period, so 30 stands in for it.
    int fps = engine::Application::targetFrameRate();
    return std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(1.0 / (fps > 0 ? fps : 30)));
}

void FeedEngine(const engine::InputEvent& event) {
    // Cameras and canvases read the screen size while painting, before the input frame applies it.
    if (event.type == engine::InputEvent::Type::ScreenResize) engine::Screen::SetSize(event.width, event.height);
    engine::Input::Feed(event);
}

sdl::FontFiles FindFont(const std::string& chosen, std::ostream& err) {
    std::string problem;
    sdl::FontFiles files = sdl::FindFontFiles(chosen, problem);
    // A missing font is reported but not fatal: the empty result still goes on to the renderer.
    if (files.regular.empty()) err << "[desktop] " << problem << "; text is not drawn" << std::endl;
    return files;
}

// The desktop's device services while the window is open; the do-nothing ones afterwards.
class InstalledServices {
public:
    explicit InstalledServices(std::ostream& err) : notifications(err), review(err) {
        // The engine is handed the addresses of these members, so the object must not be copied
        // and the destructor has to withdraw them.
        engine::Vibration::SetCurrent(&vibration_);
        engine::WebLink::SetCurrent(&link_);
        engine::Ads::SetCurrent(&ads);
        engine::Notifications::SetCurrent(&notifications);
        engine::ReviewPrompt::SetCurrent(&review);
    }
    ~InstalledServices() {
        // This body runs before the members are destroyed, so the engine is not left pointing at a
        // dead service.
        engine::Vibration::SetCurrent(nullptr);
        engine::WebLink::SetCurrent(nullptr);
        engine::Ads::SetCurrent(nullptr);
        engine::Notifications::SetCurrent(nullptr);
        engine::ReviewPrompt::SetCurrent(nullptr);
    }
    InstalledServices(const InstalledServices&) = delete;
    InstalledServices& operator=(const InstalledServices&) = delete;

    // Once a frame, with the real seconds since the last one.
    void Update(float realSeconds) {
        ads.Update(realSeconds);
        notifications.Update();
    }

    sdl::SdlAds ads;
    sdl::SdlNotifications notifications;
    sdl::SdlReviewPrompt review;

private:
    sdl::SdlVibration vibration_;
    sdl::SdlWebLink link_;
};

// The engine's voices play through the mixer while this lives, and on silently afterwards, so
// the mixer closes while SDL still runs.
class MixerSound {
public:
    MixerSound(engine::Engine& engine, std::ostream& out) : engine_(engine) {
        std::string problem;
        std::unique_ptr<sdl::SdlAudioBackend> backend = sdl::SdlAudioBackend::Open(problem);
        // Not fatal: the engine keeps the backend it had, and the destructor leaves that alone
        // because installed_ stays false.
        if (!backend) {
            out << "[desktop] no sound (" << problem << "): silent" << std::endl;
            return;
        }
        engine_.Service<engine::AudioSystem>().SetBackend(std::move(backend));
        installed_ = true;
    }
    ~MixerSound() {
        if (installed_) engine_.Service<engine::AudioSystem>().SetBackend(std::make_unique<engine::SilentAudioBackend>());
    }
    MixerSound(const MixerSound&) = delete;
    MixerSound& operator=(const MixerSound&) = delete;

private:
    engine::Engine& engine_;
    bool installed_ = false;
};

// What a frame shows: the world through the main camera, graded by the live volumes, then the canvases over it (world-space
// ones first, then the screens in sorting order), then an ad when one shows.
class FramePainter {
public:
    void Paint(sdl::SdlRenderer& renderer, const sdl::SdlAds& ads) {
        engine::Camera* camera = engine::Camera::main();
        // Without a main camera the frame is filled with black and the emptied world list is
        // drawn, so nothing of the last scene lingers under the canvases.
        renderer.BeginFrame(camera ? engine::RenderSettings::Current().BackgroundFor(*camera) : kNoCameraBackground);
        world_.Clear();
        if (camera) worldPainter_.Paint(*camera, world_);
        renderer.Draw(world_);
        // Sits between the two draws so that the grade changes the world already drawn and not the
        // canvases that follow. A missing or neutral grade skips the pass.
        if (const std::optional<engine::ColorGrade> grade = engine::ColorGrade::FromVolumes(); grade && !grade->IsNeutral())
            renderer.PostProcess(*grade);
        ui_.Clear();
        uiPainter_.Paint(ui_);
        ads.Paint(ui_, engine::Screen::width(), engine::Screen::height());
        renderer.Draw(ui_);
        renderer.EndFrame();
    }

private:
    engine::WorldPainter worldPainter_;
    engine::UiPainter uiPainter_;
    engine::DrawList world_;
    engine::DrawList ui_;
};

}  // namespace

bool ScriptedClick::Parse(const std::string& text, ScriptedClick& click) {
    int consumed = 0;
    ScriptedClick parsed;
    // %n stores how many characters were read and is not counted in the result, hence 3. Comparing
    // it with the length refuses trailing text: "270,860@5" is 9 characters, all read, while
    // "270,860@5x" has one left over. Frames below 1 are refused because Run counts from 1.
    if (std::sscanf(text.c_str(), "%d,%d@%d%n", &parsed.x, &parsed.y, &parsed.frame, &consumed) != 3 ||
        consumed != static_cast<int>(text.size()) || parsed.frame < 1)
        return false;
    click = parsed;
    return true;
}

bool ScriptedDrag::Parse(const std::string& text, ScriptedDrag& drag) {
    int consumed = 0;
    ScriptedDrag parsed;
    // For "10,20>30,40@5+10" the press is at frame 5, the move at 6 and the release at 15. A hold
    // under 2 would put the release in the move's frame or before it.
    if (std::sscanf(text.c_str(), "%d,%d>%d,%d@%d+%d%n", &parsed.x, &parsed.y, &parsed.toX, &parsed.toY, &parsed.frame,
                    &parsed.hold, &consumed) != 6 ||
        consumed != static_cast<int>(text.size()) || parsed.frame < 1 || parsed.hold < 2)
        return false;
    drag = parsed;
    return true;
}

bool ScriptedShot::Parse(const std::string& text, ScriptedShot& shot) {
    int frame = 0;
    int consumed = 0;
    // The result is 1 even when the colon is missing, but then %n is not reached and consumed
    // stays 0. "12:a.png" reads 3 characters and leaves "a.png" as the path; "12:" leaves nothing
    // and is refused. Later colons belong to the path.
    if (std::sscanf(text.c_str(), "%d:%n", &frame, &consumed) != 1 || consumed == 0 || frame < 1 ||
        consumed == static_cast<int>(text.size()))
        return false;
    shot = ScriptedShot{frame, text.substr(static_cast<std::size_t>(consumed))};
    return true;
}

int DesktopOptions::LastFrame() const {
    // The frames option counts only with a screenshot. With 30 frames and a shot at 45 the run
    // goes on to 45, and the screenshot then shows that frame too.
    int last = screenshot.empty() ? 0 : frames;
    for (const ScriptedShot& shot : shots) last = std::max(last, shot.frame);
    return last;
}

// Members are made in order and torn down in reverse, SDL itself last.
struct DesktopFrontEnd::Session {
    // Initialisation follows the order in which the members are declared below: the runtime has to
    // be up before the window, and the window before the renderer and the input that take it.
    Session(engine::Engine& engine, const DesktopOptions& options, std::unique_ptr<sdl::SdlRuntime> started,
            std::ostream& out, std::ostream& err)
        : runtime(std::move(started)),
          window(sdl::WindowOptions{.width = options.width,
                                    .height = options.height,
                                    .hidden = options.Scripted(),
                                    .hardwareRenderer = !options.Scripted()}),
          renderer(window, FindFont(options.font, err), options.Scripted()),
          services(err),
          // An ad on screen takes the pointer from the game, as the ad network's own screen does.
          input(window, [this](const engine::InputEvent& event) {
              if (!services.ads.TakeInput(event)) FeedEngine(event);
          }) {
        // A scripted run is for tests and pictures: it stays quiet.
        if (!options.Scripted()) sound.emplace(engine, out);
    }

    std::unique_ptr<sdl::SdlRuntime> runtime;
    sdl::SdlWindow window;
    sdl::SdlRenderer renderer;
    InstalledServices services;
    // Declared after the services, since its handler first offers each event to services.ads.
    sdl::SdlInput input;
    std::optional<MixerSound> sound;
    FramePainter painter;
};

DesktopFrontEnd::DesktopFrontEnd(engine::Engine& engine, std::ostream& out, std::ostream& err)
    : engine_(engine), out_(out), err_(err) {}

// Defined here because deleting the Session needs its full definition, which the header does not
// have.
DesktopFrontEnd::~DesktopFrontEnd() = default;

bool DesktopFrontEnd::Open(const DesktopOptions& options, std::string& problem) {
    options_ = options;
    std::unique_ptr<sdl::SdlRuntime> runtime = sdl::SdlRuntime::Start(problem);
    if (!runtime) return false;
    // An exception from building the Session becomes a false result with its reason. session_ is
    // not set then, so Run must not follow.
    try {
        session_ = std::make_unique<Session>(engine_, options_, std::move(runtime), out_, err_);
    } catch (const std::exception& e) {
        problem = e.what();
        return false;
    }
    session_->input.AnnounceScreen();
    out_ << "[desktop] window " << session_->window.width() << "x" << session_->window.height()
         << (options_.Scripted() ? " (hidden)" : "") << std::endl;
    return true;
}

int DesktopFrontEnd::Run() {
    const bool scripted = options_.Scripted();
    const int lastFrame = options_.LastFrame();
    Session& s = *session_;
    using Clock = std::chrono::steady_clock;
    Clock::time_point last = Clock::now();
    Clock::time_point next = last;
    for (int frame = 1; !engine::Application::quitRequested(); ++frame) {
        // Scripted events are pushed before Poll, so they are read in this same frame and take the
        // path of real ones, including the ad's first claim on them. A click at frame 5 is pressed
        // at 5 and released at 6.
        for (const ScriptedClick& click : options_.clicks) {
            if (click.frame == frame) out_ << "[desktop] click at " << click.x << "," << click.y << std::endl;
            if (click.frame == frame || click.frame + 1 == frame)
                sdl::SdlInput::PushMouseButton(s.window, click.x, click.y, click.frame == frame);
        }
        for (const ScriptedDrag& drag : options_.drags) {
            if (drag.frame == frame) {
                out_ << "[desktop] drag from " << drag.x << "," << drag.y << " to " << drag.toX << "," << drag.toY
                     << std::endl;
                sdl::SdlInput::PushMouseButton(s.window, drag.x, drag.y, true);
            }
            if (drag.frame + 1 == frame) sdl::SdlInput::PushMouseMotion(s.window, drag.toX, drag.toY, true);
            if (drag.frame + drag.hold == frame) sdl::SdlInput::PushMouseButton(s.window, drag.toX, drag.toY, false);
        }
        s.input.Poll();

        float dt = kScriptedFrameSeconds;
        if (!scripted) {
            Clock::time_point now = Clock::now();
            // Covers the whole previous frame, its sleep included. For the first frame it is close
            // to zero, because last was read just before the loop.
            dt = std::chrono::duration<float>(now - last).count();
            last = now;
        }
        s.services.Update(dt);
        engine_.Frame(dt);
        s.painter.Paint(s.renderer, s.services.ads);

        // The frame has just been painted, so the picture shows the state after this step. One
        // that cannot be written ends the run at once with exit code 1.
        for (const ScriptedShot& shot : options_.shots)
            if (shot.frame == frame && !WriteShot(shot.path, frame)) return 1;
        if (scripted && frame >= lastFrame) {
            if (!options_.screenshot.empty() && !WriteShot(options_.screenshot, frame)) return 1;
            break;
        }
        if (!scripted) {
            // The deadline moves by a whole period, so the frame's own work comes out of the
            // sleep: at 30 frames a second, 12 ms of work leaves about 21 ms.
            next += FramePeriod();
            Clock::time_point now = Clock::now();
            if (next < now) next = now;  // running late: do not rush to catch up
            std::this_thread::sleep_until(next);
        }
    }
    // Reached both on a quit request and after the last scripted frame.
    engine::Application::DeliverQuit();
    return 0;
}

bool DesktopFrontEnd::WriteShot(const std::string& path, int frame) {
    sdl::Picture picture = session_->renderer.ReadFrame();
    if (!sdl::WritePng(path, picture.width, picture.height, picture.rgb)) {
        err_ << "[desktop] cannot write the screenshot " << path << std::endl;
        return false;
    }
    out_ << "[desktop] screenshot " << path << " (" << picture.width << "x" << picture.height << ", frame " << frame
         << ")" << std::endl;
    return true;
}
