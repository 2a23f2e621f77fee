/*
 * Asks the C library for the zone offset in force at the given moment.
 */
#include "engine/clock.h"

#include <ctime>

namespace briskal {

std::chrono::seconds SystemClock::LocalOffset(UtcTime at) const {
  const std::time_t t = std::chrono::system_clock::to_time_t(at);
  std::tm local{};
  localtime_r(&t, &local);
  return std::chrono::seconds{local.tm_gmtoff};
}

}  // namespace briskal
