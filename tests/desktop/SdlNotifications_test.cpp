/*
 * Drives SdlNotifications with a fake clock and a small shell script as its notifier. The script
 * appends each title and text to a file, which Shown reads back, so the tests see what was really
 * displayed as well as what was logged. Time moves only when a test sets the clock, and a
 * notification that has come due is handled by the next Update.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Clock.h"
#include "engine/platform/sdl/SdlServices.h"

namespace {

namespace fs = std::filesystem;
using engine::DateTime;

class SdlNotificationsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's folder.
        folder_ = fs::temp_directory_path() / ("isleforge-notify-" + std::to_string(getpid()));
        fs::create_directories(folder_);
        // Stands in for the desktop's notify-send: writes down what it was asked to show.
        notifier_ = folder_ / "notify";
        // The temporary stream closes at the end of this statement, so the script is complete on
        // disk before it is made executable and run.
        std::ofstream(notifier_) << "#!/bin/sh\nprintf '%s|%s\\n' \"$1\" \"$2\" >> \"" << (folder_ / "shown").string()
                                 << "\"\n";
        fs::permissions(notifier_, fs::perms::owner_all);
        engine::Clock::SetCurrent(&clock_);
        clock_.Set(DateTime(2026, 3, 1, 12, 0));
    }
    void TearDown() override {
        // The current clock is a global pointer to a member of this fixture, so it must be cleared
        // before the fixture goes away.
        engine::Clock::SetCurrent(nullptr);
        fs::remove_all(folder_);
    }
    // Gives an empty string while the file does not exist, which is how a test sees that nothing
    // has been shown yet.
    std::string Shown() const {
        std::ifstream in(folder_ / "shown");
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }

    fs::path folder_;
    fs::path notifier_;
    engine::FakeClock clock_;
};

TEST_F(SdlNotificationsTest, ListsWhatIsScheduledAndShowsEachOnceWhenDue) {
    std::ostringstream log;
    engine::sdl::SdlNotifications notifications(log, notifier_.string());
    notifications.RegisterChannel({"default", "Default", "Offline notifications", 3});
    notifications.Schedule({"Come back", "Your island misses you", "default", DateTime(2026, 3, 1, 15, 0)});
    notifications.Schedule({"Later", "Much later", "default", DateTime(2026, 3, 2, 11, 0)});
    EXPECT_NE(log.str().find("at 2026-03-01 15:00 on \"default\": Come back - Your island misses you"),
              std::string::npos)
        << log.str();

    notifications.Update();
    EXPECT_EQ(Shown(), "");
    // Exactly the scheduled minute, so due includes the time itself. The second Update must not
    // show it again, and the one for the next day stays scheduled.
    clock_.Set(DateTime(2026, 3, 1, 15, 0));
    notifications.Update();
    notifications.Update();
    EXPECT_EQ(Shown(), "Come back|Your island misses you\n");
    ASSERT_EQ(notifications.scheduled().size(), 1u);

    notifications.CancelAll();
    // Past the time of the cancelled one too, so it would be shown now if CancelAll had left it in
    // the list.
    clock_.Set(DateTime(2026, 3, 3, 0, 0));
    notifications.Update();
    EXPECT_EQ(Shown(), "Come back|Your island misses you\n");
    EXPECT_NE(log.str().find("1 notifications cancelled"), std::string::npos);
}

TEST_F(SdlNotificationsTest, WithoutANotifierADueOneIsOnlyLogged) {
    std::ostringstream log;
    engine::sdl::SdlNotifications notifications(log, (folder_ / "no-such-program").string());
    // Due at once, as the clock stands at 12:00. A notifier that cannot be run must not keep the
    // entry in the list.
    notifications.Schedule({"Now", "Text", "default", DateTime(2026, 3, 1, 12, 0)});
    notifications.Update();
    EXPECT_NE(log.str().find("notification due: Now - Text"), std::string::npos);
    EXPECT_TRUE(notifications.scheduled().empty());
}

}  // namespace
