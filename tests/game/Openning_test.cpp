/*
 * Checks what the first scene does at start: it settles the language, warms up shaders once and
 * hands over to the home scene. The language cases write the device language and the preferences
 * first and open the scene afterwards, because the choice is made while it starts. The other tests
 * read the label, count shader compiles or hold the running load to see what DoStart changes.
 */
#include "Openning.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>

#include "Managers/Storage.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/SceneObjects.h"
#include "engine/i18n/Localization.h"
#include "support/GameSceneTest.h"
#include "support/UiDriver.h"

namespace {

using engine::SystemLanguage;

// One start of the game: what the device and the preferences hold, and the language that must
// result. Empty optional and null pointer both mean that the key is not written at all, which is a
// different case from a stored 0.
struct LanguageCase {
    SystemLanguage device;
    std::optional<int> languageSelected;  // none: never written
    const char* expected;
    const char* stored = nullptr;  // the language kept from an earlier start

    friend void PrintTo(const LanguageCase& c, std::ostream* os) {
        *os << "device " << static_cast<int>(c.device) << ", LANGUAGE_SELECTED "
            << (c.languageSelected ? std::to_string(*c.languageSelected) : "unset") << ", kept "
            << (c.stored ? c.stored : "none");
    }
};

class OpenningLanguageTest : public gametest::GameSceneTest, public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(OpenningLanguageTest, TheKeptLanguageComesBackElseTraditionalChineseUntilThePlayerChoseOne) {
    // The language this device showed before the first scene starts.
    engine::Localization::Instance().SetCurrentLanguage("French");
    engine::Application::set_systemLanguage(GetParam().device);
    // Written only when the case has a value, so the unset cases exercise the default for an
    // absent key.
    if (GetParam().languageSelected) GamePreferences().SetInt(Openning::kLanguageSelectedKey, *GetParam().languageSelected);
    if (GetParam().stored) GamePreferences().SetString(engine::Localization::kLanguagePreference, GetParam().stored);

    Open(kFirstSceneName);
    EXPECT_EQ(engine::Localization::Instance().CurrentLanguage(), GetParam().expected);
}

// An expected "French" means the start left the earlier language alone. "Klingon" is a kept name
// that must not be adopted: the result is the same as with nothing kept, French after a choice (1)
// and Traditional Chinese without one.
INSTANTIATE_TEST_SUITE_P(
    Devices, OpenningLanguageTest,
    ::testing::Values(LanguageCase{SystemLanguage::ChineseTraditional, std::nullopt, "Chinese (Traditional)"},
                      LanguageCase{SystemLanguage::ChineseTraditional, 0, "Chinese (Traditional)"},
                      LanguageCase{SystemLanguage::ChineseTraditional, 1, "French"},
                      LanguageCase{SystemLanguage::ChineseSimplified, std::nullopt, "French"},
                      LanguageCase{SystemLanguage::English, std::nullopt, "French"},
                      LanguageCase{SystemLanguage::English, 1, "Japanese", "Japanese"},
                      LanguageCase{SystemLanguage::ChineseTraditional, 1, "German", "German"},
                      LanguageCase{SystemLanguage::ChineseTraditional, 1, "French", "Klingon"},
                      LanguageCase{SystemLanguage::ChineseTraditional, std::nullopt, "Chinese (Traditional)", "Klingon"}));

class OpenningTest : public gametest::GameSceneTest {};

TEST_F(OpenningTest, TheLabelIsInThePickedLanguage) {
    engine::Application::set_systemLanguage(SystemLanguage::ChineseTraditional);
    Open(kFirstSceneName);
    world.StepFrames(1);
    EXPECT_EQ(test::UiDriver::TextOf("Canvas/txtLoading"), "載入中.");
}

TEST_F(OpenningTest, AShaderSetIsWarmedUpOnceAcrossVisitsOfTheFirstScene) {
    auto collection = std::make_shared<ShaderVariantCollection>();
    int compiles = 0;
    collection->compile = [&] { ++compiles; };
    for (int visit = 0; visit < 2; ++visit) {
        // No frame is stepped, so the warm-up has to happen by the time this scope closes, after
        // the collection has been assigned. Both visits share one collection, whose warmed-up
        // state must stop a second compile.
        engine::Lifecycle::CreationScope scope;
        engine::GameObject::Create("Openning")->AddComponent<Openning>()->collection = collection;
    }
    EXPECT_TRUE(collection->isWarmedUp());
    EXPECT_EQ(compiles, 1);
}

TEST_F(OpenningTest, DoStartLetsAHeldLoadTakeOverAndFadesTheCoverOut) {
    Open(kFirstSceneName);
    Openning* openning = engine::FindObjectOfType<Openning>();
    world.Step(1.f);
    ASSERT_NE(openning->async, nullptr);
    // Set while the load is still pending, this keeps the finished load from switching scenes
    // during the next second.
    openning->async->allowSceneActivation = false;
    world.Step(1.f);
    EXPECT_EQ(ActiveScene(), SceneNames::openning) << "held";

    // The test never sets the flag back itself, so the home scene can only arrive because DoStart
    // releases the load.
    openning->DoStart();
    EXPECT_EQ(openning->canvas->status, SceneFader::kFadingOut);
    EXPECT_EQ(StepUntilScene(SceneNames::home, 2), 1);
}

}  // namespace
