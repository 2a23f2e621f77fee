#include "platform/link_opener.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/desktop_link_opener.h"
#include "tests/support/child_process.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_directory.h"

namespace briskal {
namespace {

// Its Launch always succeeds, so a false from Open can only mean that the link was refused
// beforehand.
class LaunchRecorder final : public LinkOpener {
 public:
  std::vector<std::string> launched;

 protected:
  bool Launch(std::string_view link) override {
    launched.emplace_back(link);
    return true;
  }
};

struct LinkCase {
  const char* link;
  bool opens;
};

TEST(LinkOpenerTest, OnlyWebAndStoreLinksReachTheSystem) {
  // The scheme may be in capitals, but something has to follow it. A space or a line break refuses
  // an otherwise good link.
  const LinkCase cases[] = {
      {"https://example.com/game", true},
      {"http://example.com/?a=b&c=d", true},
      {"HTTPS://EXAMPLE.COM/", true},
      {"market://details?id=com.briskal.slots", true},
      {"itms-apps://itunes.apple.com/apps/briskal", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"ftp://example.com/x", false},
      {"/usr/bin/xterm", false},
      {"-e /bin/sh", false},
      {"https://", false},
      {"https://example.com/a b", false},
      {"https://example.com/\n--help", false},
      {"", false},
  };
  for (const LinkCase& c : cases) {
    // A new log and recorder for each link keep the counts at nought or one.
    const testing::LogCapture log;
    LaunchRecorder opener;
    EXPECT_EQ(opener.Open(c.link), c.opens) << c.link;
    EXPECT_EQ(opener.launched.size(), c.opens ? 1u : 0u) << c.link;
    EXPECT_EQ(log.errors().size(), c.opens ? 0u : 1u) << c.link;
  }
}

TEST(LinkOpenerTest, StoreAppLinksBecomeTheStoresWebPages) {
  EXPECT_EQ(StoreWebPage("market://details?id=com.briskal.slots"),
            "https://play.google.com/store/apps/details?id=com.briskal.slots");
  EXPECT_EQ(StoreWebPage("market://search?q=pub:Briskal"),
            "https://play.google.com/store/search?q=pub:Briskal");
  EXPECT_EQ(StoreWebPage("itms-apps://itunes.apple.com/apps/briskal"),
            "https://itunes.apple.com/apps/briskal");
  // A link that is already a web address passes through unchanged.
  EXPECT_EQ(StoreWebPage("https://example.com/x"), "https://example.com/x");
}

// The desktop opener finds xdg-open on the PATH: while this lives, the PATH
// leads first to a folder holding a stand-in (when asked for) that writes
// down the link it was given and the descriptors open in the program it
// runs, which are the ones it inherited and the listing's own (3).
class StandInOpener {
 public:
  explicit StandInOpener(bool present) {
    if (const char* path = std::getenv("PATH")) oldPath_ = path;
    if (present) {
      const std::filesystem::path script = folder_.path() / "xdg-open";
      std::ofstream(script) << "#!/bin/sh\n"
                               "dir=$(dirname \"$0\")\n"
                               "printf %s \"$1\" > \"$dir/link\"\n"
                               "exec ls /proc/self/fd > \"$dir/fds\"\n";
      std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    }
    // The stand-in's shell and tools stay reachable by their full paths.
    setenv("PATH", (folder_.path().string() + ":/usr/bin:/bin").c_str(), 1);
    if (!present) setenv("PATH", folder_.path().c_str(), 1);
  }
  ~StandInOpener() { setenv("PATH", oldPath_.c_str(), 1); }
  StandInOpener(const StandInOpener&) = delete;
  StandInOpener& operator=(const StandInOpener&) = delete;

  [[nodiscard]] std::optional<std::string> Written(const char* name) const {
    std::ifstream in(folder_.path() / name);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

 private:
  testing::TempDirectory folder_;
  std::string oldPath_;
};

TEST(DesktopLinkOpenerTest, TheBrowsersOpenerInheritsTheTerminalsThreeDescriptorsOnly) {
  // What a running game holds: files and a socket, none marked close-on-exec.
  const int file = open("/dev/null", O_RDONLY);
  const int socketFd = socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(file, 3);
  ASSERT_GE(socketFd, 3);
  const StandInOpener standIn(true);
  DesktopLinkOpener opener;
  EXPECT_TRUE(opener.Open("https://example.com/game?a=1&b=2"));
  const auto fds = testing::WaitFor(
      [&]() -> std::optional<std::string> {
        auto written = standIn.Written("fds");
        if (written && written->ends_with("\n")) return written;
        return std::nullopt;
      },
      std::chrono::seconds(20), std::chrono::milliseconds(20));
  EXPECT_EQ(fds, "0\n1\n2\n3\n") << "3 is the listing's own";
  EXPECT_EQ(standIn.Written("link"), "https://example.com/game?a=1&b=2");
  close(socketFd);
  close(file);
}

TEST(DesktopLinkOpenerTest, NoOpenerToStartIsReportedAndLogged) {
  const StandInOpener nothing(false);
  const testing::LogCapture log;
  DesktopLinkOpener opener;
  EXPECT_FALSE(opener.Open("https://example.com/"));
  ASSERT_EQ(log.errors().size(), 1u);
  EXPECT_NE(log.errors()[0].find("xdg-open"), std::string::npos) << log.errors()[0];
}

}  // namespace
}  // namespace briskal
