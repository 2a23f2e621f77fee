// Compiled with ENABLE_LOG undefined, as in a build without the log.
#ifdef ENABLE_LOG
#error "this file must be compiled without ENABLE_LOG"
#endif

#include <string>

#include "ui/logger.h"

namespace briskal {
namespace {

std::string Expensive(int& evaluations) {
  ++evaluations;
  return "evaluated";
}

}  // namespace

int LogWithoutTheSwitch(int& evaluations) {
  BRISKAL_LOG(Expensive(evaluations));
  BRISKAL_LOG(Expensive(evaluations), nullptr);
  return evaluations;
}

}  // namespace briskal
