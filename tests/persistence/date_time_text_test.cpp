/*
 * Pins the text form of a UTC date-time, "YYYY-MM-DD hh:mm:ss", from both sides. Known instants
 * must format to known text, formatted text must parse back to the same whole second, and text of
 * another shape or range must parse to nullopt. At builds the expected instants without the code
 * under test.
 */
#include "persistence/date_time_text.h"

#include <gtest/gtest.h>

namespace briskal {
namespace {

using namespace std::chrono;

UtcTime At(int y, unsigned mo, unsigned d, int h, int mi, int s,
           nanoseconds fraction = nanoseconds{0}) {
  return UtcTime{sys_days{year{y} / month{mo} / day{d}} + hours{h} + minutes{mi} + seconds{s}} +
         fraction;
}

TEST(DateTimeTextTest, FormatsToTheSecondDroppingFractions) {
  // Fractions must round down, not toward zero: 1969-12-31 23:59:59.5 lies half a second before
  // the epoch, and cutting -0.5 s to 0 would print 1970-01-01 00:00:00.
  const std::pair<UtcTime, const char*> cases[] = {
      {At(1970, 1, 1, 0, 0, 0), "1970-01-01 00:00:00"},
      {At(2026, 12, 22, 21, 46, 59, milliseconds{999}), "2026-12-22 21:46:59"},
      {At(2024, 2, 29, 9, 5, 3), "2024-02-29 09:05:03"},
      {At(1969, 12, 31, 23, 59, 59, milliseconds{500}), "1969-12-31 23:59:59"},
      {At(2099, 1, 1, 0, 0, 0) - nanoseconds{1}, "2098-12-31 23:59:59"},
  };
  for (const auto& [time, text] : cases) EXPECT_EQ(FormatDateTime(time), text);
}

TEST(DateTimeTextTest, ParsesWhatItFormats) {
  // The uneven step shifts date, hour, second and fraction together, on both sides of 1970. The
  // text loses the fraction, hence the floor in the comparison.
  for (UtcTime time = At(1900, 1, 1, 0, 0, 0); time < At(2200, 1, 1, 0, 0, 0);
       time += hours{24 * 97 + 7} + seconds{13} + milliseconds{321}) {
    EXPECT_EQ(ParseDateTime(FormatDateTime(time)), floor<seconds>(time)) << FormatDateTime(time);
  }
  EXPECT_EQ(ParseDateTime("2024-02-29 23:59:59"), At(2024, 2, 29, 23, 59, 59));
  EXPECT_EQ(ParseDateTime("2000-02-29 00:00:00"), At(2000, 2, 29, 0, 0, 0));
}

TEST(DateTimeTextTest, RejectsEveryOtherFormAndOutOfRangeFields) {
  const char* const rejected[] = {
      "",
      "2026-12-22",
      "2026-12-22T21:46:59",
      "2026-12-22 21:46:59Z",
      "2026-12-22 21:46:59.5",
      " 2026-12-22 21:46:59",
      "2026-12-22  21:46:59",
      "2026-1-22 21:46:59",
      "12/22/2026 9:46:59 PM",
      "22.12.2026 21:46:59",
      "+026-12-22 21:46:59",
      "2026-12-22 -1:46:59",
      "2026-13-01 00:00:00",
      "2026-00-10 00:00:00",
      "2026-01-00 00:00:00",
      "2026-02-29 00:00:00",
      "1900-02-29 00:00:00",
      "2026-04-31 00:00:00",
      "2026-12-22 24:00:00",
      "2026-12-22 23:60:00",
      "2026-12-22 23:59:60",
      "0000-01-01 00:00:00",
      "9999-12-31 23:59:59",
      "2262-04-11 23:47:17",  // one second past what the clock can count
      "1677-09-21 00:12:43",  // one second before it
  };
  for (const char* text : rejected) EXPECT_EQ(ParseDateTime(text), std::nullopt) << text;
  // The last and the first whole second that a 64-bit count of nanoseconds from 1970 can hold.
  EXPECT_TRUE(ParseDateTime("2262-04-11 23:47:16"));
  EXPECT_TRUE(ParseDateTime("1677-09-21 00:12:44"));
}

}  // namespace
}  // namespace briskal
