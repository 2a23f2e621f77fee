#pragma once

#include <functional>
#include <string_view>

namespace briskal {

// The engine's debug log: message and error lines, nothing more. A test may
// install a sink to read what was written.
class DebugLog {
 public:
  enum class Level { kMessage, kError };
  using Sink = std::function<void(Level, std::string_view)>;

  static void Message(std::string_view line);
  static void Error(std::string_view line);
  // Replaces the sink (standard error by default); an empty sink restores the default.
  static void SetSink(Sink sink);
};

}  // namespace briskal
