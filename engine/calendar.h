#pragma once

// Calendar arithmetic on local times, the fields as a wall clock shows them.

#include <chrono>

namespace briskal {

template <class Duration>
[[nodiscard]] int YearOf(std::chrono::local_time<Duration> time) {
  const std::chrono::year_month_day date{std::chrono::floor<std::chrono::days>(time)};
  return static_cast<int>(date.year());
}

// 1 on the first of January, 366 on the last day of a leap year.
template <class Duration>
[[nodiscard]] int DayOfYear(std::chrono::local_time<Duration> time) {
  const std::chrono::local_days day = std::chrono::floor<std::chrono::days>(time);
  const std::chrono::local_days newYear{std::chrono::year_month_day{day}.year() / 1 / 1};
  return static_cast<int>((day - newYear).count()) + 1;
}

// The same month, day and time of day a year later; 29 February becomes the 28th.
[[nodiscard]] inline std::chrono::local_seconds SameTimeNextYear(std::chrono::local_seconds time) {
  const std::chrono::local_days day = std::chrono::floor<std::chrono::days>(time);
  std::chrono::year_month_day date = std::chrono::year_month_day{day} + std::chrono::years{1};
  if (!date.ok()) date = date.year() / date.month() / std::chrono::last;
  return std::chrono::local_days{date} + (time - day);
}

}  // namespace briskal
