#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/debug_log.h"

namespace briskal::testing {

// Collects the debug log's lines while it lives: all of them in order, and
// the message and the error lines apart.
class LogCapture {
 public:
  LogCapture() {
    DebugLog::SetSink([this](DebugLog::Level level, std::string_view line) {
      lines_.emplace_back(line);
      (level == DebugLog::Level::kError ? errors_ : messages_).emplace_back(line);
    });
  }
  ~LogCapture() { DebugLog::SetSink({}); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  [[nodiscard]] const std::vector<std::string>& lines() const noexcept { return lines_; }
  [[nodiscard]] const std::vector<std::string>& messages() const noexcept { return messages_; }
  [[nodiscard]] const std::vector<std::string>& errors() const noexcept { return errors_; }

 private:
  std::vector<std::string> lines_;
  std::vector<std::string> messages_;
  std::vector<std::string> errors_;
};

}  // namespace briskal::testing
