#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "support/World.h"

using engine::Application;
using engine::SystemLanguage;

namespace {

struct PauseProbe : engine::Behaviour {
    std::vector<bool> pauses;
    int quits = 0;
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
    void OnApplicationQuit() override { ++quits; }
};

TEST(Application, PauseReachesLiveBehavioursOncePerChange) {
    test::World world;
    PauseProbe *live = nullptr, *off = nullptr;
    world.Build([&](engine::Scene&) {
        live = engine::GameObject::Create("live")->AddComponent<PauseProbe>();
        off = engine::GameObject::Create("off")->AddComponent<PauseProbe>();
        off->gameObject()->SetActive(false);
    });
    Application::Pause(true);
    Application::Pause(true);
    Application::Pause(false);
    Application::DeliverQuit();
    EXPECT_EQ(live->pauses, (std::vector<bool>{true, false}));
    EXPECT_EQ(live->quits, 1);
    EXPECT_TRUE(off->pauses.empty());
}

TEST(Application, DeviceLocaleNamesTheLanguage) {
    struct Case {
        const char* locale;
        SystemLanguage language;
    };
    const Case cases[] = {
        {"zh_TW.UTF-8", SystemLanguage::ChineseTraditional}, {"zh_HK", SystemLanguage::ChineseTraditional},
        {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},  {"en_GB.UTF-8", SystemLanguage::English},
        {"pt_BR", SystemLanguage::Portuguese},               {"C.UTF-8", SystemLanguage::Unknown},
    };
    for (const Case& c : cases) EXPECT_EQ(Application::LanguageFromLocale(c.locale), c.language) << c.locale;
}

}  // namespace
