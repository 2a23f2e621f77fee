// The desktop's game service: what it keeps in services.sqlite3 and what its
// two screens show.

#include "platform/local_game_service.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/ui/pointer_input.h"
#include "engine/ui/text.h"
#include "persistence/date_time_text.h"
#include "platform/desktop_resources.h"
#include "platform/services_database.h"
#include "tests/support/player.h"
#include "tests/support/temp_directory.h"

namespace briskal {
namespace {

using namespace std::chrono;
using testing::Player;
using testing::TempDirectory;

// Noon UTC, the starting time of the clocks here, so the expected dates can be worked out by
// adding each Advance.
UtcTime March10() {
  return sys_days{year{2024} / March / 10} + hours{12};
}

class LocalGameServiceTest : public ::testing::Test {
 protected:
  // The callback writes to a local variable, so it has to run before ReportProgress returns. An
  // empty result means that no answer came, which differs from a refusal, false.
  std::optional<bool> Report(double percent, const std::string& id = "ach") {
    std::optional<bool> answer;
    service.ReportProgress(id, percent, [&](bool ok) { answer = ok; });
    return answer;
  }
  std::optional<bool> Score(std::int64_t score, const std::string& board = "board") {
    std::optional<bool> answer;
    service.ReportScore(score, board, [&](bool ok) { answer = ok; });
    return answer;
  }

  // The service is built from the clock and the database, so both are declared before it and
  // outlive it.
  ManualClock clock{March10()};
  ServicesDatabase database = ServicesDatabase::InMemory();
  LocalGameService service{database, clock, FormatDateTime};
};

TEST_F(LocalGameServiceTest, ThePlayerIsAlwaysSignedIn) {
  EXPECT_TRUE(service.IsAuthenticated());
  for (const auto mode : {SignInInteractivity::kNoPrompt, SignInInteractivity::kCanPromptAlways}) {
    std::optional<SignInStatus> status;
    service.Authenticate(mode, [&](SignInStatus s) { status = s; });
    EXPECT_EQ(status, SignInStatus::kSuccess);
  }
}

// The reports come at 12:00 (40), 13:00 (100) and 14:00 (60, then 100 again). The date kept is
// 13:00, so neither a lower report nor an equal one may move it.
TEST_F(LocalGameServiceTest, KeepsTheHighestPercentageWithTheDateItWasReached) {
  EXPECT_FALSE(service.FindAchievement("ach"));
  EXPECT_EQ(Report(40), true);
  clock.Advance(hours{1});
  EXPECT_EQ(Report(100), true);
  clock.Advance(hours{1});
  EXPECT_EQ(Report(60), true) << "a lower report is taken, and changes nothing";
  EXPECT_EQ(Report(100), true);

  const auto kept = service.FindAchievement("ach");
  ASSERT_TRUE(kept);
  EXPECT_DOUBLE_EQ(kept->percent, 100);
  EXPECT_EQ(kept->updated, "2024-03-10 13:00:00");
}

TEST_F(LocalGameServiceTest, APercentageOutsideTheScaleIsHeldToItAndNoNumberIsRefused) {
  EXPECT_EQ(Report(250), true);
  EXPECT_DOUBLE_EQ(service.FindAchievement("ach")->percent, 100);
  // NaN cannot be held to the scale, so it is answered with false and leaves no achievement
  // behind.
  EXPECT_EQ(Report(std::nan(""), "other"), false);
  EXPECT_FALSE(service.FindAchievement("other"));
}

TEST_F(LocalGameServiceTest, KeepsTheBestScoreWholeBeyondThirtyTwoBits) {
  // Above 4,294,967,295, the largest unsigned 32-bit number. The later kBig - 1 differs by one, a
  // difference a 32-bit float could not hold at this size.
  constexpr std::int64_t kBig = 5'000'000'123;
  EXPECT_EQ(Score(300), true);
  clock.Advance(minutes{5});
  EXPECT_EQ(Score(kBig), true);
  clock.Advance(minutes{5});
  EXPECT_EQ(Score(kBig - 1), true);
  const auto kept = service.FindScore("board");
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->best, kBig);
  // The best score came at 12:05; the lower one at 12:10 is accepted but leaves the date alone.
  EXPECT_EQ(kept->updated, "2024-03-10 12:05:00");

  // Stored as a whole integer, not a rounded float.
  sqlite::Statement statement;
  ASSERT_EQ(sqlite::Prepare(database.handle(),
                            "SELECT typeof(best), best FROM scores WHERE leaderboard = 'board'",
                            statement),
            SQLITE_OK);
  sqlite::StatementRun run(statement.get());
  ASSERT_EQ(run.Step(), SQLITE_ROW);
  EXPECT_EQ(run.Text(0), "integer");
  EXPECT_EQ(run.Int64(1), kBig);
}

// Values a hand or another program left in the number columns.
TEST_F(LocalGameServiceTest, AValueThatIsNoNumberReadsAsZeroAndTheNextReportReplacesIt) {
  ASSERT_EQ(sqlite3_exec(database.handle(),
                         "INSERT INTO achievements VALUES('ach', 'abc', 'then');"
                         "INSERT INTO scores VALUES('board', 'lots', 'then')",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  EXPECT_DOUBLE_EQ(service.FindAchievement("ach")->percent, 0);
  EXPECT_EQ(service.FindScore("board")->best, 0);
  // SQLite orders text above every number, so a rise was never found.
  EXPECT_EQ(Report(25), true);
  EXPECT_EQ(Score(40), true);
  EXPECT_DOUBLE_EQ(service.FindAchievement("ach")->percent, 25);
  EXPECT_EQ(service.FindScore("board")->best, 40);
  EXPECT_EQ(service.FindScore("board")->updated, "2024-03-10 12:00:00");
  // From there on only a rise counts.
  EXPECT_EQ(Report(10), true);
  EXPECT_DOUBLE_EQ(service.FindAchievement("ach")->percent, 25);
}

TEST(LocalGameServiceFileTest, WhatIsKeptOutlivesTheRun) {
  const TempDirectory directory;
  ManualClock clock(March10());
  {
    // The inner block ends this service and its database before the folder is opened again, so the
    // values read below can only come from what was stored on disk.
    ServicesDatabase database = ServicesDatabase::Open(directory.path());
    LocalGameService service(database, clock, FormatDateTime);
    // An empty callback is allowed when the caller wants no answer.
    service.ReportProgress("ach", 100, {});
    service.ReportScore(777, "board", {});
  }
  ServicesDatabase database = ServicesDatabase::Open(directory.path());
  LocalGameService service(database, clock, FormatDateTime);
  EXPECT_DOUBLE_EQ(service.FindAchievement("ach")->percent, 100);
  EXPECT_EQ(service.FindScore("board")->best, 777);
}

// The screens, on a scene of their own with the game's pictures and fonts.
class LocalGameServiceScreenTest : public LocalGameServiceTest {
 protected:
  LocalGameServiceScreenTest() {
    // The catalogue supplies the order and wording of the screens, while the service's own records
    // supply progress and scores. Its formatScore puts "#" before a number, so a test can tell
    // that the game's own format was used.
    GameServiceCatalog catalog;
    catalog.achievements = {{"first", "First", "Win once"}, {"second", "Second", "Win twice"}};
    catalog.leaderboard = {"board", "Total Wins", "Everything won"};
    // Appended, not "#" + text: g++ 12 at -O3 sees a false overlap in the latter.
    catalog.formatScore = [](std::int64_t n) { return std::string("#").append(std::to_string(n)); };
    service.Attach(Overlay(scene, resources, {"Fonts/Rambla-Bold", "Fonts/Digital-7MonoA"}),
                   std::move(catalog));
  }
  // Gathers the text of every object with this name at or below the root, in the order the tree
  // holds them, so comparing lists also checks the order of the rows.
  std::vector<std::string> Texts(const GameObject& root, std::string_view name) {
    std::vector<std::string> found;
    Collect(root, name, found);
    return found;
  }
  static void Collect(const GameObject& o, std::string_view name, std::vector<std::string>& out) {
    if (o.name() == name)
      if (const auto* text = o.GetComponent<Text>()) out.push_back(text->text);
    // Children are searched even when the object itself does not match or carries no text.
    for (const auto& child : o.children()) Collect(*child, name, out);
  }

  // Members of a derived class are destroyed before those of its base, so the scene ends while the
  // service attached to it still exists.
  Scene scene;
  DesktopResources resources{DesktopResources::DefaultAssetsDir()};
};

TEST_F(LocalGameServiceScreenTest, TheAchievementsScreenListsEveryOneInOrderLockedOrWithItsDate) {
  // Only the second achievement is reported, yet "First" must still head the list: the order is
  // the catalogue's, and an unreported achievement shows as locked.
  Report(100, "second");
  service.ShowAchievementsUI();
  const GameObject* screen = scene.Find("Achievements Screen");
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(Texts(*screen, "Name"), (std::vector<std::string>{"First", "Second"}));
  EXPECT_EQ(Texts(*screen, "Description"), (std::vector<std::string>{"Win once", "Win twice"}));
  EXPECT_EQ(Texts(*screen, "Status"),
            (std::vector<std::string>{"Locked", "Unlocked\n2024-03-10 12:00:00"}));
}

TEST_F(LocalGameServiceScreenTest, APercentOutsideTheScaleInTheFileShowsOnTheScale) {
  struct Case {
    const char* stored;
    const char* shown;
  };
  const Case cases[] = {{"-1e300", "0 %"}, {"-0.5", "0 %"}, {"42.9", "42 %"}, {"1e300", ""}};
  for (const Case& c : cases) {
    ASSERT_EQ(sqlite3_exec(database.handle(),
                           ("INSERT OR REPLACE INTO achievements VALUES('first', " +
                            std::string(c.stored) + ", 'then')")
                               .c_str(),
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    service.ShowAchievementsUI();
    GameObject* screen = scene.Find("Achievements Screen");
    ASSERT_NE(screen, nullptr);
    const std::string expected = *c.shown ? c.shown : "Unlocked\nthen";
    EXPECT_EQ(Texts(*screen, "Status").front(), expected) << c.stored;
    scene.DestroyImmediate(*screen);
  }
}

TEST_F(LocalGameServiceScreenTest, TheLeaderboardShowsTheBestInTheGamesOwnWriting) {
  service.ShowLeaderboardUI("board");
  ASSERT_NE(scene.Find("Leaderboard Screen"), nullptr);
  EXPECT_EQ(Texts(*scene.Find("Leaderboard Screen"), "Reported"),
            std::vector<std::string>{"No wins reported yet"});
  scene.DestroyImmediate(*scene.Find("Leaderboard Screen"));

  Score(1234567);
  service.ShowLeaderboardUI("board");
  const GameObject* screen = scene.Find("Leaderboard Screen");
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(Texts(*screen, "Best"), std::vector<std::string>{"#1234567"});
  EXPECT_EQ(Texts(*screen, "Reported"),
            std::vector<std::string>{"Best reported 2024-03-10 12:00:00"});
}

// Both screens read the kept UTC times on the player's own clock, alike.
TEST_F(LocalGameServiceScreenTest, BothScreensShowTheirDatesInThePlayersLocalTime) {
  for (const auto offset : {hours{2}, -hours{5}}) {
    SCOPED_TRACE(offset.count());
    clock.SetLocalOffset(offset);
    Report(100, "first");
    Score(50);
    const std::string local = offset > hours{0} ? "2024-03-10 14:00:00" : "2024-03-10 07:00:00";
    service.ShowAchievementsUI();
    EXPECT_EQ(Texts(*scene.Find("Achievements Screen"), "Status"),
              (std::vector<std::string>{"Unlocked\n" + local, "Locked"}));
    service.ShowLeaderboardUI("board");
    EXPECT_EQ(Texts(*scene.Find("Leaderboard Screen"), "Reported"),
              std::vector<std::string>{"Best reported " + local});
    scene.DestroyImmediate(*scene.Find("Achievements Screen"));
    scene.DestroyImmediate(*scene.Find("Leaderboard Screen"));
  }
  EXPECT_EQ(service.FindScore("board")->updated, "2024-03-10 12:00:00") << "kept in UTC";
}

TEST_F(LocalGameServiceScreenTest, TheCrossClosesAScreen) {
  service.ShowAchievementsUI();
  GameObject* close = scene.Find("Achievements Screen")->FindChild("Close");
  ASSERT_NE(close, nullptr);
  PointerInput input(scene);
  // A press and release at the same point make a click on the cross. The screen is looked for
  // after one more step, by which time it has to be gone.
  input.Down(Player::CentreOf(*close));
  input.Up(Player::CentreOf(*close));
  scene.Step(1.0f / 60);
  EXPECT_EQ(scene.Find("Achievements Screen"), nullptr);
}

// Nothing is compared here: the calls only have to return.
TEST(LocalGameServiceDetachedTest, WithoutAScreenToDrawOnTheScreensOpenNowhere) {
  ManualClock clock(March10());
  ServicesDatabase database = ServicesDatabase::InMemory();
  LocalGameService service(database, clock, FormatDateTime);
  {
    // The scene and the resources end with this block, while the service that was attached to them
    // lives on.
    Scene scene;
    DesktopResources resources{DesktopResources::DefaultAssetsDir()};
    service.Attach(Overlay(scene, resources, {}), {});
  }
  service.ShowAchievementsUI();  // the scene has ended
  service.ShowLeaderboardUI("board");
}

}  // namespace
}  // namespace briskal
