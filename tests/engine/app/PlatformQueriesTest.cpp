/*
 * Checks the URL opener, the application's arguments and quit flag, and the device queries as a
 * desktop without a window answers them. UrlOpener is handed its platform call as a function, so
 * the tests record or fail an opening without starting a browser. The application's state is
 * shared by the whole process, so its test clears what it sets.
 */
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Device.h"
#include "engine/platform/UrlOpener.h"

#include <gtest/gtest.h>

namespace frost {
namespace {

TEST(UrlOpener, OpensOnlyConfiguredAddresses) {
    std::vector<std::string> opened;
    UrlOpener opener({"https://example.org/game", "https://example.org/maker"},
                     [&](const std::string& url) {
                         opened.push_back(url);
                         return true;
                     });
    log::Capture log;
    EXPECT_TRUE(opener.open("https://example.org/game"));
    // This begins with a listed address but is not one, and a shared prefix is not enough.
    EXPECT_FALSE(opener.open("https://example.org/game/../elsewhere"));
    EXPECT_FALSE(opener.open("file:///etc/passwd"));
    EXPECT_FALSE(opener.open(""));
    // Refused addresses never reach the platform function, so only the listed one is recorded.
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/game"});
    EXPECT_EQ(log.count("Open URL refused: "), 3u);
}

TEST(UrlOpener, APlatformThatCannotOpenIsLoggedNotThrown) {
    // The address is listed and passes the check, so the failure comes from the platform function
    // alone.
    UrlOpener opener({"https://example.org/"}, [](const std::string&) { return false; });
    log::Capture log;
    EXPECT_FALSE(opener.open("https://example.org/"));
    EXPECT_TRUE(log.contains("Open URL failed: https://example.org/"));
}

TEST(Application, ArgumentsAndQuit) {
    Application::setArguments({"--no-shadows", "--force-native"});
    EXPECT_TRUE(Application::hasArgument("--force-native"));
    EXPECT_FALSE(Application::hasArgument("--no-postprocess"));
    Application::clearQuit();
    EXPECT_FALSE(Application::quitRequested());
    Application::quit();
    EXPECT_TRUE(Application::quitRequested());
    Application::clearQuit();
    Application::setArguments({});
}

TEST(Device, DesktopAnswersForEveryQuery) {
    EXPECT_FALSE(Device::androidSdkLevel().has_value());
    EXPECT_GT(Device::systemMemoryMB(), 0);
    float level = Device::batteryLevel();
    // Either -1 or a fraction from 0 to 1 is accepted, since a desktop machine may have no
    // battery.
    EXPECT_TRUE(level == -1.0f || (level >= 0.0f && level <= 1.0f)) << level;
    BatteryStatus status = Device::batteryStatus();
    EXPECT_NE(status, BatteryStatus::NotCharging);  // SDL cannot tell that one apart
    // Without a window no graphics interface is in use.
    EXPECT_EQ(Device::graphicsInterface(), GraphicsInterface::Null);
    EXPECT_EQ(Device::graphicsInterfaceName(GraphicsInterface::OpenGLES3), "OpenGLES3");
}

}  // namespace
}  // namespace frost
