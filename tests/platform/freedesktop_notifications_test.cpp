// Notifications through the freedesktop service over libnotify: to a stand-in
// service on a session bus of the test's own, or to nobody at all.

#include "platform/freedesktop_notifications.h"

#include <gio/gio.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>

#include "tests/support/log_capture.h"
#include "tests/support/notification_server.h"
#include "tests/support/temp_directory.h"

namespace briskal {
namespace {

using namespace std::chrono_literals;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

constexpr std::string_view kTitle = "💎Feeling lucky🍒?";
constexpr std::string_view kText = "Come & Play 💎BRISKAL SLOTS!";

// One bus for the whole run: GLib keeps a process's session bus connection
// for good, so a test may not take it away from the next.
testing::NotificationServer& Server() {
  static testing::NotificationServer server;
  static const bool connected = [] {
    if (!server.ready()) return false;
    setenv("DBUS_SESSION_BUS_ADDRESS", server.address().c_str(), 1);
    // The bus goes when the run ends; the run must not end with it.
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    if (bus) g_dbus_connection_set_exit_on_close(bus, FALSE);
    return bus != nullptr;
  }();
  static_cast<void>(connected);
  return server;
}

TEST(FreedesktopNotificationsTest, ShowsTitleAndTextUnderTheGamesNameAndIcon) {
  if (!Server().ready()) GTEST_SKIP() << "needs dbus-daemon";
  Server().SetBodyMarkup(false);
  const std::size_t before = Server().shown().size();
  FreedesktopNotifications display("Briskal Slots", "/games/briskal/icon.svg");
  display.Show(kTitle, kText);
  const auto shown = Server().WaitForShown(before + 1, 10s);
  ASSERT_EQ(shown.size(), before + 1);
  EXPECT_EQ(shown.back().application, "Briskal Slots");
  EXPECT_EQ(shown.back().icon, "/games/briskal/icon.svg");
  EXPECT_EQ(shown.back().summary, kTitle);
  EXPECT_EQ(shown.back().body, kText);
}

TEST(FreedesktopNotificationsTest, EscapesTheTextForAServiceThatReadsMarkup) {
  if (!Server().ready()) GTEST_SKIP() << "needs dbus-daemon";
  Server().SetBodyMarkup(true);
  const std::size_t before = Server().shown().size();
  FreedesktopNotifications display("Briskal Slots", {});
  display.Show(kTitle, kText);
  display.Show("<b>", "<i>a</i> & b");
  const auto shown = Server().WaitForShown(before + 2, 10s);
  ASSERT_EQ(shown.size(), before + 2);
  EXPECT_EQ(shown[before].body, "Come &amp; Play 💎BRISKAL SLOTS!");
  EXPECT_EQ(shown[before].summary, kTitle) << "a summary is plain text to every service";
  EXPECT_EQ(shown[before + 1].body, "&lt;i&gt;a&lt;/i&gt; &amp; b");
  EXPECT_EQ(shown[before].icon, "");
}

TEST(FreedesktopNotificationsTest, WithoutASessionBusShowsNothingAndStartsNoBus) {
  const char* address = getenv("DBUS_SESSION_BUS_ADDRESS");
  const std::string saved = address ? address : "";
  unsetenv("DBUS_SESSION_BUS_ADDRESS");
  const testing::TempDirectory runtime;  // with no bus socket in it
  setenv("XDG_RUNTIME_DIR", runtime.path().c_str(), 1);

  const testing::LogCapture log;
  FreedesktopNotifications display("Briskal Slots", {});
  display.Show(kTitle, kText);
  display.Show(kTitle, kText);
  EXPECT_THAT(log.messages(), Contains(HasSubstr("no session bus")));
  EXPECT_EQ(log.messages().size(), 1u) << "looked for once";
  EXPECT_THAT(log.errors(), IsEmpty());
  if (!saved.empty()) setenv("DBUS_SESSION_BUS_ADDRESS", saved.c_str(), 1);
}

}  // namespace
}  // namespace briskal
