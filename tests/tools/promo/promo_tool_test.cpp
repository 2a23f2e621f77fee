// briskal-promo as a publisher runs it: a child process on the loopback
// address, asked as the game asks.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <httplib.h>

#include <string>

#include "tests/support/child_process.h"
#include "tests/support/file_contents.h"
#include "tests/support/promo_server.h"
#include "tests/support/temp_directory.h"

namespace briskal {
namespace {

using ::testing::HasSubstr;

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

}  // namespace
}  // namespace briskal
