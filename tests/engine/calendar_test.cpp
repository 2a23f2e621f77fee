/*
 * Checks calendar arithmetic on local times: the number of a day within its year, the year itself,
 * and the same moment one year later, stepping both into and out of the leap year 2024.
 */
#include "engine/calendar.h"

#include <gtest/gtest.h>

#include <chrono>

namespace briskal {
namespace {

using namespace std::chrono;

local_seconds At(int y, unsigned m, unsigned d, int h) {
  return local_days{year{y} / month{m} / day{d}} + hours{h};
}

TEST(CalendarTest, CountsTheDaysOfTheYearFromOne) {
  EXPECT_EQ(DayOfYear(At(2023, 1, 1, 0)), 1);
  EXPECT_EQ(DayOfYear(At(2023, 12, 31, 23)), 365);
  // 31 + 29 + 1 = 61; in a common year the same date is day 60.
  EXPECT_EQ(DayOfYear(At(2024, 3, 1, 12)), 61) << "after a leap day";
  EXPECT_EQ(DayOfYear(At(2024, 12, 31, 0)), 366);
  EXPECT_EQ(YearOf(At(2024, 12, 31, 23) + minutes{59}), 2024);
}

TEST(CalendarTest, AYearOnKeepsTheDayAndTimeAndMovesALeapDayToThe28th) {
  EXPECT_EQ(SameTimeNextYear(At(2023, 7, 4, 15) + seconds{30}), At(2024, 7, 4, 15) + seconds{30});
  EXPECT_EQ(SameTimeNextYear(At(2024, 2, 29, 13)), At(2025, 2, 28, 13));
  EXPECT_EQ(SameTimeNextYear(At(2023, 2, 28, 9)), At(2024, 2, 28, 9));
}

}  // namespace
}  // namespace briskal
