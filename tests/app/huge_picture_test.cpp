// The real briskal-slots on a copy of the shipped pictures in which the
// background declares itself 100000 x 100000: it starts, draws and quits
// with its memory bounded, read from the kernel's account of the child.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "tests/support/bomb_pictures.h"
#include "tests/support/file_contents.h"
#include "tests/support/temp_directory.h"

extern char** environ;

namespace briskal {
namespace {

namespace fs = std::filesystem;

struct Finished {
  int status = -1;
  long peakKilobytes = 0;
};

// Runs a program to its end, as wait4 reports it; what it prints on its
// standard error goes to `errors` when one is given.
Finished RunToEnd(const std::vector<std::string>& argv, const fs::path& errors = {}) {
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  std::vector<std::string> envText{"SDL_AUDIODRIVER=dummy"};
  for (char** e = environ; *e; ++e) envText.emplace_back(*e);
  std::vector<char*> env;
  for (auto& e : envText) env.push_back(e.data());
  env.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (!errors.empty())
    posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), env.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return {};
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) return {};
  return {status, usage.ru_maxrss};
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
constexpr bool kSanitized = __has_feature(address_sanitizer);
#else
constexpr bool kSanitized = false;
#endif

TEST(HugePictureTest, ABackgroundDeclaring100000PixelsASideStartsInBoundedMemory) {
  const testing::TempDirectory dir;
  const fs::path assets = dir.path() / "assets";
  fs::copy(BRISKAL_ASSETS_DIR, assets, fs::copy_options::recursive);
  const fs::path bg = assets / "images" / "bg.svg";
  const std::string original = testing::ReadFile(bg);
  const std::string huge = std::regex_replace(
      original, std::regex(R"(<svg([^>]*) width="640" height="1136")"),
      R"(<svg$1 width="100000" height="100000")", std::regex_constants::format_first_only);
  ASSERT_NE(huge, original);
  testing::WriteFile(bg, huge);

  const Finished run =
      RunToEnd({BRISKAL_SLOTS_BINARY, "--headless", "--frames", "2", "--data-dir",
                (dir.path() / "data").string(), "--cache-dir", (dir.path() / "cache").string(),
                "--assets", assets.string(), "--screenshot", (dir.path() / "shot.png").string()});
  ASSERT_TRUE(WIFEXITED(run.status)) << "ended by signal " << WTERMSIG(run.status);
  EXPECT_EQ(WEXITSTATUS(run.status), 0);
  EXPECT_TRUE(fs::is_regular_file(dir.path() / "shot.png"));
  // Made at its declared size, the picture alone would take 40 GB; the game
  // takes about 30 MB with the shipped one.
  if (!kSanitized) {
    EXPECT_LT(run.peakKilobytes, 100 * 1024) << "peak resident kilobytes";
  }
}

// Asset pictures that pass every size check but cost a careless decoder
// gigabytes or seconds: compressed text chunks in a PNG (its one pixel is
// drawn), a JPEG of thousands of scans (named .png, as a decoder goes by the
// bytes) and the spin button with strokes a million wide (both refused).
TEST(HugePictureTest, PicturesThatCostMoreThanTheirSizeSaysStartInBoundedMemory) {
  const std::string spin =
      testing::ReadFile(fs::path(BRISKAL_ASSETS_DIR) / "images" / "bt_spin.svg");
  const std::string wideStrokes =
      std::regex_replace(spin, std::regex(R"(stroke-linejoin="round")"),
                         R"(stroke-linejoin="round" stroke-width="1e6")");
  ASSERT_NE(wideStrokes, spin);
  const struct {
    const char* name;
    const char* file;
    std::string bytes;
    const char* refused;  // what the debug log says, if refused
  } cases[] = {
      {"text chunks", "bt_spin.png", testing::TextChunkPng(60, 7'800'000), nullptr},
      {"scans", "bt_spin.png", testing::ManyScanJpeg(4096, 4096, 3000), "more than 256 scans"},
      {"strokes", "bt_spin.svg", wideStrokes, "a stroke 1000000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const testing::TempDirectory dir;
    const fs::path assets = dir.path() / "assets";
    fs::copy(BRISKAL_ASSETS_DIR, assets, fs::copy_options::recursive);
    fs::remove(assets / "images" / "bt_spin.svg");
    testing::WriteFile(assets / "images" / c.file, c.bytes);
    const fs::path log = dir.path() / "log.txt";
    const Finished run = RunToEnd({BRISKAL_SLOTS_BINARY, "--headless", "--frames", "2", "--verbose",
                                   "--data-dir", (dir.path() / "data").string(), "--cache-dir",
                                   (dir.path() / "cache").string(), "--assets", assets.string()},
                                  log);
    ASSERT_TRUE(WIFEXITED(run.status)) << "ended by signal " << WTERMSIG(run.status);
    EXPECT_EQ(WEXITSTATUS(run.status), 0);
    const std::string said = testing::ReadFile(log);
    const bool refused = said.find("cannot draw picture \"Images/bt_spin\"") != std::string::npos;
    EXPECT_EQ(refused, c.refused != nullptr) << said;
    if (c.refused) {
      EXPECT_NE(said.find(c.refused), std::string::npos) << said;
    }
    if (!kSanitized) {
      EXPECT_LT(run.peakKilobytes, 100 * 1024) << "peak resident kilobytes";
    }
  }
}

}  // namespace
}  // namespace briskal
