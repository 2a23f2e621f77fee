/*
 * Checks which links LinkOpener passes on to the system and how store links are rewritten as web
 * addresses. A recorder takes the place of the real launch, so Open's own decision shows in its
 * result, in the recorded links and in the log.
 */
#include "platform/link_opener.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/log_capture.h"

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

}  // namespace
}  // namespace briskal
