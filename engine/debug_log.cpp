/*
 * Sends each line to the installed sink, or to standard error when there is none.
 */
#include "engine/debug_log.h"

#include <cstdio>
#include <utility>

namespace briskal {
namespace {

DebugLog::Sink& CurrentSink() {
  // Built on first use, so logging works even during static initialization.
  static DebugLog::Sink sink;
  return sink;
}

void Write(DebugLog::Level level, std::string_view line) {
  if (const auto& sink = CurrentSink()) {
    sink(level, line);
    return;
  }
  // The explicit length is needed because a string_view need not end in a zero.
  std::fprintf(stderr, "%s%.*s\n", level == DebugLog::Level::kError ? "error: " : "",
               static_cast<int>(line.size()), line.data());
}

}  // namespace

void DebugLog::Message(std::string_view line) {
  Write(Level::kMessage, line);
}
void DebugLog::Error(std::string_view line) {
  Write(Level::kError, line);
}
void DebugLog::SetSink(Sink sink) {
  CurrentSink() = std::move(sink);
}

}  // namespace briskal
