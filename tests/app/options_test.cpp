#include "app/options.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "briskal/version.h"

namespace briskal {
namespace {

ParsedOptions Parse(std::vector<std::string> arguments) {
  return ParseOptions(arguments, {"/src/assets", "/build/sounds"});
}

TEST(Options, ReadsEveryFlag) {
  const ParsedOptions parsed =
      Parse({"--data-dir", "/tmp/d", "--headless", "--frames", "120", "--screenshot", "shot.png",
             "--assets", "/art", "--cross-url", "http://127.0.0.1:8080/cross/?title=briskal",
             "--cache-dir", "/tmp/c", "--seed", "18446744073709551615", "--verbose"});
  // An ASSERT, because the next line dereferences the optional and must not be reached when it is
  // empty.
  ASSERT_TRUE(parsed.options);
  const AppOptions& o = *parsed.options;
  EXPECT_EQ(o.dataDir, std::filesystem::path("/tmp/d"));
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.frames, 120);
  EXPECT_EQ(o.screenshot, std::filesystem::path("shot.png"));
  EXPECT_EQ(o.assetsDir, std::filesystem::path("/art"));
  EXPECT_EQ(o.crossUrl, "http://127.0.0.1:8080/cross/?title=briskal");
  EXPECT_EQ(o.cacheDir, std::filesystem::path("/tmp/c"));
  EXPECT_EQ(o.ads, AdsChoice::kHouse);
  // This is 2^64 - 1, the largest unsigned 64-bit value; a seed read through a signed type would
  // not come back intact.
  EXPECT_EQ(o.seed, 18446744073709551615u);
  EXPECT_TRUE(o.verbose);
}

TEST(Options, ChoosesTheAdvertising) {
  const std::pair<const char*, AdsChoice> choices[] = {
      {"house", AdsChoice::kHouse}, {"none", AdsChoice::kNone}, {"failing", AdsChoice::kFailing}};
  for (const auto& [word, choice] : choices) {
    const ParsedOptions parsed = Parse({"--ads", word});
    ASSERT_TRUE(parsed.options) << word;
    EXPECT_EQ(parsed.options->ads, choice) << word;
  }
  EXPECT_NE(Usage().find("--ads"), std::string::npos);
}

TEST(Options, AsksForReducedMotion) {
  // Putting --ads straight after --reduced-motion shows that the latter takes no value: the next
  // word is still read as a flag.
  const ParsedOptions parsed = Parse({"--reduced-motion", "--ads", "none"});
  ASSERT_TRUE(parsed.options);
  EXPECT_TRUE(parsed.options->reducedMotion);
  EXPECT_EQ(parsed.options->ads, AdsChoice::kNone);
  EXPECT_FALSE(Parse({}).options->reducedMotion);
  EXPECT_NE(Usage().find("--reduced-motion"), std::string::npos);
}

TEST(Options, DefaultsToAWindowOnTheSourceAssets) {
  const ParsedOptions parsed = Parse({});
  ASSERT_TRUE(parsed.options);
  EXPECT_FALSE(parsed.options->headless);
  EXPECT_FALSE(parsed.options->verbose);
  EXPECT_FALSE(parsed.options->frames);
  // Paths and addresses left out stay unset, so the parser itself picks no fallback for them.
  EXPECT_FALSE(parsed.options->dataDir);
  EXPECT_FALSE(parsed.options->crossUrl) << "the build's address";
  EXPECT_FALSE(parsed.options->cacheDir);
  EXPECT_FALSE(parsed.options->seed) << "a seed from the system";
  EXPECT_EQ(parsed.options->assetsDir, std::filesystem::path("/src/assets"));
}

TEST(Options, RefusesWhatItCannotRun) {
  for (const std::vector<std::string>& bad :
       std::vector<std::vector<std::string>>{{"--frames"},
                                             {"--frames", "0"},
                                             {"--frames", "-5"},
                                             {"--frames", "12x"},
                                             {"--frames", "99999999999"},
                                             {"--data-dir", ""},
                                             {"--cross-url"},
                                             {"--cache-dir", ""},
                                             {"--seed", "-1"},
                                             {"--seed", "7up"},
                                             {"--headless"},
                                             {"--screenshot", "a.png"},
                                             {"--ads"},
                                             {"--ads", "google"},
                                             {"--fullscreen"}}) {
    const ParsedOptions parsed = Parse(bad);
    EXPECT_FALSE(parsed.options) << bad[0];
    EXPECT_TRUE(parsed.failed) << bad[0];
    EXPECT_NE(parsed.message.find("usage:"), std::string::npos);
  }
  const ParsedOptions help = Parse({"--help"});
  EXPECT_FALSE(help.options);
  EXPECT_FALSE(help.failed);
  const ParsedOptions version = Parse({"--version"});
  EXPECT_FALSE(version.options);
  EXPECT_FALSE(version.failed);
  EXPECT_EQ(version.message, "briskal-slots " + std::string(kVersion) + "\n");
}

}  // namespace
}  // namespace briskal
