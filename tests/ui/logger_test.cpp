/*
 * Checks the log macro both ways: compiled in, a call records its message, followed by the
 * object's name in brackets when one is given; compiled out, a call records nothing and leaves its
 * arguments unevaluated.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene.h"
#include "tests/support/log_capture.h"
#include "ui/logger.h"

namespace briskal {
namespace {

using ::testing::ElementsAre;

class LoggerTest : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so the capture is in place before the body
  // logs.
  const testing::LogCapture log;
};

TEST_F(LoggerTest, NamesTheSwitchThatCompilesItIn) {
  EXPECT_EQ(Logger::ENABLE_LOGS, "ENABLE_LOG");
}

#ifdef ENABLE_LOG
TEST_F(LoggerTest, WritesToTheDebugLogWithTheObjectItConcerns) {
  Scene scene;
  const GameObject& reel = scene.CreateObject("Reel_1");
  BRISKAL_LOG("stopped");
  BRISKAL_LOG("stopped", &reel);
  BRISKAL_LOG("stopped", nullptr);
  EXPECT_THAT(log.lines(), ElementsAre("stopped", "stopped (Reel_1)", "stopped"));
}
#endif

}  // namespace

// Defined in logger_disabled_test.cpp, which is compiled without the switch.
int LogWithoutTheSwitch(int& evaluations);

namespace {

// The helper's lambda adds one each time it is evaluated, so 0 shows that neither of its two calls
// ran it.
TEST_F(LoggerTest, WithoutTheSwitchTheCallAndItsArgumentsVanish) {
  int evaluations = 0;
  EXPECT_EQ(LogWithoutTheSwitch(evaluations), 0);
  EXPECT_EQ(evaluations, 0);
  EXPECT_TRUE(log.lines().empty());
}

}  // namespace
}  // namespace briskal
