#include "engine/render/RenderSettings.h"

#include "engine/core/Engine.h"

namespace engine {

namespace {
struct RenderSettingsService : EngineService {
    explicit RenderSettingsService(Engine&) {}
    RenderSettings settings;
};
}  // namespace

RenderSettings& RenderSettings::Current() { return Engine::Current().Service<RenderSettingsService>().settings; }

}  // namespace engine
