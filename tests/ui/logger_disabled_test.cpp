// Compiled with ENABLE_LOG undefined, as in a build without the log.
#ifdef ENABLE_LOG
#error "this file must be compiled without ENABLE_LOG"
#endif

#include <string>

#include "ui/logger.h"

namespace briskal {

int LogWithoutTheSwitch(int& evaluations) {
  // A lambda rather than a function of this file: clang warns about an internal
  // function named only where it is never evaluated, which is the point here.
  const auto expensive = [&evaluations] {
    ++evaluations;
    return std::string("evaluated");
  };
  BRISKAL_LOG(expensive());
  BRISKAL_LOG(expensive(), nullptr);
  return evaluations;
}

}  // namespace briskal
