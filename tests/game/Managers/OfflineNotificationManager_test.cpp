// The reminders, on the real home scene: going to the background schedules the eight of them
// through the device's notification service; coming back withdraws them.
#include "Managers/OfflineNotificationManager.h"

#include <vector>

#include <gtest/gtest.h>

#include "Managers/HomeManager.h"
#include "Managers/SaveKeys.h"
#include "Managers/Storage.h"
#include "Scenes/SceneBuilders.h"
#include "Scenes/SceneNames.h"
#include "engine/core/Application.h"
#include "engine/i18n/Localization.h"
#include "support/World.h"

namespace {

// A test calls Open before Leave, since the manager under test comes with the home scene.
// Reminders end up in a recorded list that can be read back.
class OfflineNotificationTest : public ::testing::Test {
protected:
    // Pause and focus belong to the application, not to the test's world, so a test that ends
    // after Leave would pass a paused application on to the next one. The destructor restores them
    // even when an assertion ended the test early.
    ~OfflineNotificationTest() override {
        engine::Application::Pause(false);
        engine::Application::Focus(true);
    }

    void Open() {
        world.Build(BuildHomeScene, SceneNames::home);
        world.StepFrames(2);
    }
    // The game goes to the background, or comes back to the front.
    static void Leave() {
        // One departure sends both signals, focus first, yet only one set of reminders may come of
        // it. Return undoes them in the opposite order.
        engine::Application::Focus(false);
        engine::Application::Pause(true);
    }
    static void Return() {
        engine::Application::Pause(false);
        engine::Application::Focus(true);
    }

    // Expects the clock's time read just before Leave, so that the differences come out as whole
    // hours and match the table exactly.
    std::vector<double> HoursFrom(engine::DateTime left) const {
        std::vector<double> hours;
        for (const auto& reminder : notifications.scheduled)
            hours.push_back((reminder.fireAt - left).TotalHours());
        return hours;
    }

    test::World world;
    test::RecordingNotifications& notifications = world.notifications();
};

// Hours after leaving, in the order of scheduling; the last, 720, is 30 days.
const std::vector<double> kHours{3, 23, 47, 71, 120, 168, 336, 720};

TEST_F(OfflineNotificationTest, LeavingSchedulesTheEightRemindersWithTheirTextsOnTheChannel) {
    Open();
    ASSERT_EQ(notifications.channels.size(), 1u);
    EXPECT_EQ(notifications.channels[0].id, "default");
    EXPECT_EQ(notifications.channels[0].name, "Default");
    EXPECT_EQ(notifications.channels[0].description, "Offline notifications");
    EXPECT_EQ(notifications.channels[0].importance, 3);
    EXPECT_TRUE(notifications.scheduled.empty());

    const engine::DateTime left = world.clock().Now();
    Leave();
    ASSERT_EQ(notifications.scheduled.size(), 8u);
    EXPECT_EQ(HoursFrom(left), kHours);
    const engine::Localization& texts = engine::Localization::Instance();
    for (std::size_t k = 0; k < 8; ++k) {
        // Text numbers start at 1 and stop at 4, so k = 0, 1 and 2 use texts 1, 2 and 3, and k = 3
        // to 7 all use text 4.
        const std::string n = std::to_string(std::min<std::size_t>(k + 1, 4));
        EXPECT_EQ(notifications.scheduled[k].title, texts.Get("NotifiTitle" + n)) << k;
        EXPECT_EQ(notifications.scheduled[k].text, texts.Get("NotifiBody" + n)) << k;
        EXPECT_EQ(notifications.scheduled[k].channelId, "default");
    }
    EXPECT_EQ(notifications.scheduled[0].title, "Your machines are full!");
}

TEST_F(OfflineNotificationTest, OneSetPerAbsenceWithdrawnOnReturnAndTimedFromTheNextLeave) {
    Open();
    Leave();
    // Without a guard against a second pause the list would now hold 16.
    OfflineNotificationManager::Instance()->OnApplicationPause(true);  // paused again while away
    EXPECT_EQ(notifications.scheduled.size(), 8u);

    Return();
    EXPECT_TRUE(notifications.scheduled.empty());
    // A minute passes so that fire times kept from the first leave would come out about 0.017
    // hours short.
    world.Step(60);
    const engine::DateTime left = world.clock().Now();
    Leave();
    EXPECT_EQ(HoursFrom(left), kHours);
}

// Neither pause nor focus loss comes before the quit here, so the quit by itself must schedule the
// set.
TEST_F(OfflineNotificationTest, QuittingSchedulesThemToo) {
    Open();
    engine::Application::DeliverQuit();
    EXPECT_EQ(notifications.scheduled.size(), 8u);
}

TEST_F(OfflineNotificationTest, WithoutThePermissionNothingIsScheduled) {
    notifications.authorized = false;
    Open();
    Leave();
    EXPECT_TRUE(notifications.scheduled.empty());
}

TEST_F(OfflineNotificationTest, AVipPlayersFirstReminderComesLater) {
    // The home scene reads the save while it opens, so the values must be stored before Open.
    SaveKeys::pence.Save(GameSaveStore(), engine::BigDecimal(0));
    SaveKeys::vip.Save(GameSaveStore(), true);
    Open();
    ASSERT_TRUE(HomeManager::Instance()->isVip);
    const engine::DateTime left = world.clock().Now();
    Leave();
    std::vector<double> hours = kHours;
    // Only the first reminder moves, from 3 hours to 9; the other seven keep their times.
    hours[0] = 9;
    EXPECT_EQ(HoursFrom(left), hours);
}

}  // namespace
