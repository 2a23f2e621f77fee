/*
 * Converts between UTC times and their saved text by relabelling the same count of seconds as
 * local time, which is what the calendar text routines work on; no zone offset is applied either
 * way.
 */
#include "persistence/date_time_text.h"

#include "engine/calendar_text.h"

namespace briskal {

using std::chrono::floor;
using std::chrono::seconds;

std::string FormatDateTime(UtcTime time) {
  return FormatCalendarText(std::chrono::local_seconds{floor<seconds>(time).time_since_epoch()});
}

std::optional<UtcTime> ParseDateTime(std::string_view text) {
  const auto fields = ParseCalendarText(text);
  if (!fields) return std::nullopt;
  const std::chrono::sys_seconds moment{fields->time_since_epoch()};
  // The clock counts nanoseconds in 64 bits: about 292 years either side of 1970.
  if (moment < std::chrono::ceil<seconds>(UtcTime::min()) ||
      moment > floor<seconds>(UtcTime::max())) {
    // A well-formed date in the year 2300 ends here, since the cast below would overflow.
    return std::nullopt;
  }
  return std::chrono::time_point_cast<UtcTime::duration>(moment);
}

}  // namespace briskal
