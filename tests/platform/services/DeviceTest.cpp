/*
 * Checks which links the device accepts, that the opener is called with accepted links only, and
 * when a quit request is kept. The log is silenced around calls that may be refused. That setting
 * outlives a test, so each one that changes it turns it back at its end.
 */
#include "platform/services/Device.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>

using platform::Device;

namespace {

TEST(Device, OnlyPlainStoreAndWebLinksAreSafe) {
    for (const char* ok :
         {"market://details?id=com.lodestar.game", "https://example.org/a?b=c&d=e"})
        EXPECT_TRUE(Device::IsSafeLink(ok)) << ok;
    // Many of these start with an accepted prefix and fail on what follows, such as a space, a
    // quote, a line break or a non-ASCII byte.
    for (const char* bad :
         {"", "market://", "http://example.org", "file:///etc/passwd", "javascript:alert(1)",
          "market://details?id=a b", "market://details?id=a;rm -rf ~", "https://x.org/$(id)",
          "https://x.org/`id`", "https://x.org/\"", "https://x.org/a'b", "https://x.org/a|b",
          "https://x.org/\n", "--help", "-market://x", "https://x.org/\xc3\xa9"})
        EXPECT_FALSE(Device::IsSafeLink(bad)) << bad;
    // Plain letters only, so the length of 614 characters is the reason for refusal.
    EXPECT_FALSE(Device::IsSafeLink("https://x.org/" + std::string(600, 'a')));
}

TEST(Device, UnsafeLinksNeverReachTheOpener) {
    platform::Log::SetQuiet(true);
    Device device;
    std::vector<std::string> opened;
    device.SetLinkOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    EXPECT_FALSE(device.OpenURL("market://details?id=x;reboot"));
    EXPECT_TRUE(device.OpenURL("market://details?id=com.lodestar.game"));
    EXPECT_EQ(opened, std::vector<std::string>{"market://details?id=com.lodestar.game"});
    EXPECT_EQ(device.OpenedLinks(), opened);
    platform::Log::SetQuiet(false);
}

// The link itself is acceptable, so the false result comes from the missing opener.
TEST(Device, WithoutAnOpenerALinkIsNotReportedAsOpened) {
    platform::Log::SetQuiet(true);
    Device device;
    EXPECT_FALSE(device.OpenURL("https://example.org"));
    platform::Log::SetQuiet(false);
}

TEST(Device, QuitIsOnlyTakenWhereTheAppMayEndItself) {
    platform::Log::SetQuiet(true);
    Device desktop(true), phone(false);
    desktop.RequestQuit();
    phone.RequestQuit();
    EXPECT_TRUE(desktop.QuitRequested());
    EXPECT_FALSE(phone.QuitRequested());
    platform::Log::SetQuiet(false);
}

} // namespace
