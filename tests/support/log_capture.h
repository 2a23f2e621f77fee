#pragma once

#include <string>
#include <vector>

#include "engine/debug_log.h"

namespace briskal {

// Collects the debug log's error lines while it lives.
class LogCapture {
 public:
  LogCapture() {
    DebugLog::SetSink([this](DebugLog::Level level, std::string_view line) {
      if (level == DebugLog::Level::kError) errors_.emplace_back(line);
    });
  }
  ~LogCapture() { DebugLog::SetSink({}); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  [[nodiscard]] const std::vector<std::string>& errors() const noexcept { return errors_; }

 private:
  std::vector<std::string> errors_;
};

}  // namespace briskal
