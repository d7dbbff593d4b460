/*
 * Keeps one set of look settings per engine as an engine service and derives colours from its sky
 * material. SkyColor feeds both the ambient update and the camera background; when it returns
 * nothing, the first leaves its values alone and the second uses the camera's own colour.
 */
#include "engine/render/RenderSettings.h"

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"

namespace engine {

namespace {
struct RenderSettingsService : EngineService {
    explicit RenderSettingsService(Engine&) {}
    RenderSettings settings;
};
}  // namespace

RenderSettings& RenderSettings::Current() { return Engine::Current().Service<RenderSettingsService>().settings; }

std::optional<Color> RenderSettings::SkyColor() const {
    if (!skybox) return std::nullopt;
    const Color tint = skybox->GetColor(kSkyTint);
    const float exposure = skybox->HasProperty(kSkyExposure) ? skybox->GetFloat(kSkyExposure) : 1.f;
    return Color(tint.r * exposure, tint.g * exposure, tint.b * exposure, 1);
}

void RenderSettings::UpdateEnvironment() {
    if (ambientMode != AmbientMode::Skybox) return;
    const std::optional<Color> sky = SkyColor();
    if (!sky) return;
    // These are copies, so later changes to the sky material reach them only through another call.
    ambientLight = *sky;
    ambientSkyColor = *sky;
    ambientTint = *sky;
}

Color RenderSettings::BackgroundFor(const Camera& camera) const {
    const std::optional<Color> sky = camera.clearFlags == CameraClearFlags::Skybox ? SkyColor() : std::nullopt;
    return sky ? *sky : camera.backgroundColor;
}

}  // namespace engine
