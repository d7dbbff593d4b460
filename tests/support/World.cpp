/*
 * Sets up the engine's global state for one test and takes it down again. The constructor points
 * the engine's static service slots at members of the world, the stepping methods move the fake
 * clock and the engine together, and the destructor empties the slots before those members die.
 * The slots are shared by the whole process, so two worlds must not be alive at once.
 */
#include "support/World.h"

#include <cmath>
#include <cstdlib>
#include <random>

#include "engine/core/Application.h"
#include "engine/core/Random.h"
#include "support/UiDriver.h"

namespace test {

namespace {
std::filesystem::path MakeTempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "isleforge-test-XXXXXX").string();
    // mkdtemp writes the unique name over the X's in place, so the string must be writable.
    if (!mkdtemp(pattern.data())) std::abort();
    return pattern;
}
}  // namespace

World::World(unsigned seed) : dataDir_(MakeTempDir()) {
    engine::Application::Reset();
    engine::Application::set_persistentDataPath(dataDir_);
    engine::Application::set_systemLanguage(engine::SystemLanguage::English);
    engine::Random::InitState(seed);
    engine::Clock::SetCurrent(&clock_);
    engine::Vibration::SetCurrent(&vibration_);
    engine::WebLink::SetCurrent(&webLink_);
    engine::Ads::SetCurrent(&ads_);
    engine::Notifications::SetCurrent(&notifications_);
    engine::ReviewPrompt::SetCurrent(&reviewPrompt_);
}

World::~World() {
    engine::Clock::SetCurrent(nullptr);
    engine::Vibration::SetCurrent(nullptr);
    engine::WebLink::SetCurrent(nullptr);
    engine::Ads::SetCurrent(nullptr);
    engine::Notifications::SetCurrent(nullptr);
    engine::ReviewPrompt::SetCurrent(nullptr);
    // The error_code overload keeps a failed delete from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(dataDir_, ignored);
}

void World::Build(const engine::SceneManager::Builder& builder, const std::string& name) {
    engine_.scenes().BuildNow(name, builder);
}

void World::Step(float seconds) { StepFrames(static_cast<int>(std::lround(seconds / kFrameSeconds))); }

void World::StepFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
        clock_.Advance(engine::TimeSpan::FromSeconds(kFrameSeconds));
        engine_.Frame(kFrameSeconds);
    }
}

bool World::Press(std::string_view path) {
    return UiDriver(engine_, [this](int frames) { StepFrames(frames); }).Press(path);
}

std::string World::TextOf(std::string_view path) const { return UiDriver::TextOf(path); }

}  // namespace test
