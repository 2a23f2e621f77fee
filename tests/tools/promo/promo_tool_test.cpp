// briskal-promo as a publisher runs it: a child process on the loopback
// address, asked as the game asks.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/file_contents.h"
#include "tests/support/promo_server.h"
#include "tests/support/raw_client.h"
#include "tests/support/temp_directory.h"

namespace briskal {
namespace {

using namespace std::chrono_literals;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// Gives each test its own folder with one picture and a two-line catalogue: a general entry with a
// picture file, and an entry for German on ios with a full picture address. Tests may overwrite
// the catalogue before they start the tool.
class PromoToolTest : public ::testing::Test {
 protected:
  PromoToolTest() {
    testing::WriteFile(pictures_ / "sevens.png", "not really a picture");
    testing::WriteFile(catalogue_,
                       "briskal * * sevens.png https://example.com/sevens\n"
                       "briskal ios de https://cdn.example.com/de.png itms-apps://x/de\n");
  }

  // Must stay the first member: members are initialised in the order of declaration, and the two
  // paths below are built from this one.
  const testing::TempDirectory temp_;
  const std::filesystem::path pictures_ = temp_.path() / "pictures";
  const std::filesystem::path catalogue_ = temp_.path() / "catalogue.txt";
};

TEST_F(PromoToolTest, AnswersTheGamesRequestAndServesThePictures) {
  const testing::PromoServer promo(catalogue_, pictures_);
  // Stops here when the server did not come up, as the requests below would then fail for a
  // misleading reason.
  ASSERT_TRUE(promo.ready());
  httplib::Client client(promo.url());

  // Both catalogue lines fit this request. The ios and German one is the closer match, and its
  // picture is already a full address, so the answer holds it unchanged.
  const auto german = client.Get("/cross/?title=briskal&platform=ios&lang=de");
  ASSERT_TRUE(german);
  EXPECT_EQ(german->status, 200);
  EXPECT_EQ(german->body, "https://cdn.example.com/de.png|itms-apps://x/de");

  const auto other = client.Get("/cross/?title=briskal&platform=android&lang=en");
  ASSERT_TRUE(other);
  // The general entry names a bare file, so the answer puts the server's own address and
  // "/pictures/" before it. The picture request further down uses that same path.
  EXPECT_EQ(other->body, promo.url() + "/pictures/sevens.png|https://example.com/sevens");

  const auto picture = client.Get("/pictures/sevens.png");
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->status, 200);
  EXPECT_EQ(picture->body, "not really a picture");
  // A page of another origin may read both: the game in a web browser.
  for (const auto* answer : {&german, &picture})
    EXPECT_EQ((*answer)->get_header_value("Access-Control-Allow-Origin"), "*");

  // In turn: a title without an entry, a picture that does not exist, a path that climbs out of
  // the pictures folder, and the catalogue itself, which exists on disk but is not served.
  for (const char* path : {"/cross/?title=nobody&platform=ios&lang=de", "/pictures/none.png",
                           "/pictures/../catalogue.txt", "/catalogue.txt"}) {
    const auto missing = client.Get(path);
    ASSERT_TRUE(missing) << path;
    EXPECT_EQ(missing->status, 404) << path;
  }
  // Leaving out the title is a malformed request and gives 400, unlike an unknown title, which
  // gives 404.
  const auto untitled = client.Get("/cross/?platform=ios&lang=de");
  ASSERT_TRUE(untitled);
  EXPECT_EQ(untitled->status, 400);
}

// What it prints and its exit status, 2>&1.
std::string RunTool(const std::string& arguments) {
  // Appended, not "(" + text: g++ 12 at -O3 sees a false overlap in the latter.
  const std::string command = std::string("(")
                                  .append(BRISKAL_PROMO_BINARY)
                                  .append(" ")
                                  .append(arguments)
                                  .append(" 2>&1; echo \"exit $?\")");
  // If the command yields no output value the result is an empty string, which fails the HasSubstr
  // checks of the callers instead of throwing.
  return testing::CommandOutput(command).value_or("");
}

TEST_F(PromoToolTest, RefusesABadCatalogueOrCommandLineAndSaysWhy) {
  testing::WriteFile(catalogue_, "briskal * * sevens.png https://x\nbriskal * German y.png -\n");
  const std::string bad = RunTool("serve --port 0 --catalogue " + catalogue_.string());
  EXPECT_THAT(bad, HasSubstr("line 2: the language \"German\""));
  EXPECT_THAT(bad, HasSubstr("exit 1"));

  // This catalogue parses, but its picture is not in the folder. The tool finds that out at the
  // start and exits, rather than leaving it to a player's request.
  testing::WriteFile(catalogue_, "briskal * * gone.png https://x\n");
  const std::string missing = RunTool("serve --port 0 --catalogue " + catalogue_.string() +
                                      " --pictures " + pictures_.string());
  EXPECT_THAT(missing, HasSubstr("line 1: no picture"));
  EXPECT_THAT(missing, HasSubstr("exit 1"));

  // Exit status 2 marks a wrong command line, where 1 marks a bad catalogue. The cases are no
  // command, no options, a port above 65535, no catalogue, an unknown command, and an option
  // without its value.
  for (const char* arguments : {"", "serve", "serve --port 70000 --catalogue x", "serve --port 1",
                                "publish --port 1 --catalogue x", "serve --port 1 --catalogue"})
    EXPECT_THAT(RunTool(arguments), HasSubstr("exit 2")) << arguments;
  EXPECT_THAT(RunTool("--help"), HasSubstr("usage: briskal-promo serve"));
}

constexpr std::string_view kHead = "GET /cross/?title=briskal HTTP/1.1\r\nHost: x\r\n";

TEST_F(PromoToolTest, RefusesABodyAHeaderFloodAndASlowHeadWithoutReadingThem) {
  // The slow head waits out a short read time; the others must be refused for
  // their size alone, however slowly a busy machine delivers them.
  const testing::PromoServer promo(catalogue_, pictures_, {"--read-timeout", "30"});
  const testing::PromoServer impatient(catalogue_, pictures_, {"--read-timeout", "1"});
  ASSERT_TRUE(promo.ready());
  ASSERT_TRUE(impatient.ready());
  struct Case {
    const char* what;
    std::string sent;
    const char* status;
    const testing::PromoServer* server = nullptr;
  } const cases[] = {
      // Announced, and a first MiB of it sent: the answer comes before the rest.
      {"a body of 1 GiB",
       "POST /cross/ HTTP/1.1\r\nHost: x\r\nContent-Length: 1073741824\r\n\r\n" +
           std::string(1 << 20, 'b'),
       "HTTP/1.1 413"},
      {"a body sent in chunks",
       "POST /cross/ HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n100000\r\n",
       "HTTP/1.1 413"},
      {"a GET with a body", std::string(kHead) + "Content-Length: 5\r\n\r\nhello", "HTTP/1.1 413"},
      {"ten thousand header lines", std::string(kHead) + [] {
         std::string lines;
         for (int i = 0; i < 10'000; ++i) lines += "X-" + std::to_string(i) + ": y\r\n";
         return lines;
       }(), "HTTP/1.1 431"},
      {"one endless header line", std::string(kHead) + "X: " + std::string(100'000, 'y'),
       "HTTP/1.1 431"},
      {"a head that never ends", std::string(kHead) + "X: y\r\n", "HTTP/1.1 408", &impatient},
  };
  for (const Case& c : cases) {
    testing::RawClient client((c.server ? *c.server : promo).url());
    ASSERT_TRUE(client.connected()) << c.what;
    client.Send(c.sent);  // the server may stop reading part way
    EXPECT_THAT(client.Answer(), StartsWith(c.status)) << c.what;
    // The server's close reaches this end a moment later: it takes a few
    // more writes at most, never the rest of a gigabyte.
    const std::string more(1 << 20, 'm');
    int taken = 0;
    while (taken < 64 && client.Send(more)) ++taken;
    EXPECT_LT(taken, 64) << c.what << ": the connection stays closed";
  }
  // And it answers the game all the same.
  httplib::Client game(promo.url());
  const auto answer = game.Get("/cross/?title=briskal&platform=ios&lang=de");
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->status, 200);
}

TEST_F(PromoToolTest, AnswersOneRangeAndManyWithTheWholePicture) {
  const testing::PromoServer promo(catalogue_, pictures_);
  ASSERT_TRUE(promo.ready());
  httplib::Client client(promo.url());
  const auto one = client.Get("/pictures/sevens.png", {{"Range", "bytes=4-9"}});
  ASSERT_TRUE(one);
  EXPECT_EQ(one->status, 206);
  EXPECT_EQ(one->body, "really");

  std::string ranges = "bytes=0-";
  for (int i = 0; i < 1000; ++i) ranges += ",0-";
  const auto many = client.Get("/pictures/sevens.png", {{"Range", ranges}});
  ASSERT_TRUE(many);
  EXPECT_EQ(many->status, 200);
  EXPECT_EQ(many->body.size(), 20u) << "once, not a thousand times";
}

TEST_F(PromoToolTest, ServesOnlyTheCataloguesPicturesAndNoLinkOutOfTheFolder) {
  testing::WriteFile(pictures_ / ".hidden.png", "a dotfile");
  testing::WriteFile(pictures_ / "sub" / "inner.png", "a subfolder's");
  testing::WriteFile(pictures_ / "unlisted.png", "not in the catalogue");
  std::filesystem::create_symlink(catalogue_, pictures_ / "out.png");
  const testing::PromoServer promo(catalogue_, pictures_);
  ASSERT_TRUE(promo.ready());
  httplib::Client client(promo.url());
  for (const char* path :
       {"/pictures/.hidden.png", "/pictures/sub/inner.png", "/pictures/sub", "/pictures/out.png",
        "/pictures/unlisted.png", "/pictures/%2e%2e/catalogue.txt", "/pictures/", "/pictures/."}) {
    const auto answer = client.Get(path);
    ASSERT_TRUE(answer) << path;
    EXPECT_EQ(answer->status, 404) << path;
    EXPECT_EQ(answer->body, "") << path;
  }

  // A catalogue that names the link is refused at the start.
  testing::WriteFile(catalogue_, "briskal * * out.png https://x\n");
  const std::string linked = RunTool("serve --port 0 --catalogue " + catalogue_.string() +
                                     " --pictures " + pictures_.string());
  EXPECT_THAT(linked, HasSubstr("line 1: no picture"));
  EXPECT_THAT(linked, HasSubstr("is a symbolic link"));
  EXPECT_THAT(linked, HasSubstr("exit 1"));
}

// Twice as many slow clients as the server has workers, each sending a
// header line now and then and never the end of its head.
TEST_F(PromoToolTest, SlowClientsDoNotHoldTheGamesRequest) {
  const testing::PromoServer promo(catalogue_, pictures_, {"--read-timeout", "30"});
  ASSERT_TRUE(promo.ready());
  std::vector<std::unique_ptr<testing::RawClient>> slow;
  for (int i = 0; i < 16; ++i) {
    slow.push_back(std::make_unique<testing::RawClient>(promo.url()));
    ASSERT_TRUE(slow.back()->connected());
    ASSERT_TRUE(slow.back()->Send(kHead));
  }
  std::atomic<bool> done = false;
  std::thread trickle([&] {
    while (!done) {
      for (auto& client : slow) client->Send("X: y\r\n");
      std::this_thread::sleep_for(100ms);
    }
  });
  httplib::Client game(promo.url());
  // Far below the slow clients' time: the answer cannot have waited for them.
  game.set_read_timeout(5s);
  for (const char* path : {"/cross/?title=briskal&platform=ios&lang=de", "/pictures/sevens.png"}) {
    const auto answer = game.Get(path);
    EXPECT_TRUE(answer && answer->status == 200) << path;
  }
  done = true;
  trickle.join();
}

TEST_F(PromoToolTest, AnIpv6HostIsBracketedInItsAddresses) {
  const testing::PromoServer promo(catalogue_, pictures_, {"--host", "::1"});
  ASSERT_TRUE(promo.ready()) << "no IPv6 loopback address";
  EXPECT_THAT(promo.url(), StartsWith("http://[::1]:"));
  testing::RawClient client(promo.url());
  ASSERT_TRUE(client.connected());
  client.Send(std::string(kHead).replace(kHead.find(" HTTP"), 0, "&platform=android&lang=en") +
              "Connection: close\r\n\r\n");
  EXPECT_THAT(client.Answer(),
              HasSubstr("\r\n\r\n" + promo.url() + "/pictures/sevens.png|https://example.com/sevens"));
}

}  // namespace
}  // namespace briskal
