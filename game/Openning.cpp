/*
 * Applies the engine-wide pacing and the language in Awake, then works from a repeating tick that
 * runs while the component is enabled. The tick starts the background load, whose handle is kept
 * in async, and refreshes the pictures and the label.
 */
#include "Openning.h"

#include "Managers/Storage.h"
#include "Scenes/SceneNames.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/i18n/Localization.h"

void Openning::Awake() {
    engine::Application::set_renderScale(kRenderScale);
    engine::Time::set_fixedDeltaTime(kFixedStep);
    engine::Application::set_targetFrameRate(kFrameRate);
    if (collection && !collection->isWarmedUp()) collection->WarmUp();
    LanguageAutoSelect();
}

void Openning::LanguageAutoSelect() {
    const engine::PreferenceStore& preferences = GamePreferences();
    // The order sets the priority: a restored language wins, then the player's recorded choice,
    // and only then does the device language count.
    if (engine::Localization::Instance().RestoreLanguage(preferences)) return;
    if (preferences.GetInt(kLanguageSelectedKey, 0) == 1) return;
    if (engine::Application::systemLanguage() != engine::SystemLanguage::ChineseTraditional) return;
    engine::Localization::Instance().SetCurrentLanguage("Chinese (Traditional)");
}

void Openning::OnEnable() { InvokeRepeating("UpdateTime", &Openning::UpdateTime, 0.f, kTickSeconds); }

void Openning::OnDisable() { CancelInvoke("UpdateTime"); }

void Openning::UpdateTime() {
    time += kTickSeconds;
    // The first tick comes at once and makes time 0.5, so the third tick, one second after
    // enabling, is the first above 1. The async test keeps later ticks from loading again.
    if (time > 1 && !async) async = engine::SceneManager::Current().LoadSceneAsync(SceneNames::home);
    ShowNextPicture(images, stage);
    if (txtLoading) txtLoading->set_text(LoadingLabel(stage));
}

void Openning::DoStart() {
    if (async) async->allowSceneActivation = true;
    if (canvas) canvas->FadeOut(1);
}
