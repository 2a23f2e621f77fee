/*
 * Installs a handler in ALSA that turns each of its error reports into one debug log message.
 */
#include "platform/alsa_messages.h"

#include <alsa/asoundlib.h>

#include <array>
#include <cstdarg>
#include <cstdio>
#include <string>

#include "engine/debug_log.h"

namespace briskal {
namespace {

void ToDebugLog(const char* /*file*/, int /*line*/, const char* function, int error,
                const char* format, ...) {
  std::array<char, 512> text{};
  va_list arguments;
  va_start(arguments, format);
  // Cuts the text after 511 characters; the result still ends in a zero.
  std::vsnprintf(text.data(), text.size(), format, arguments);
  va_end(arguments);
  std::string line = std::string("ALSA ") + (function ? function : "") + ": " + text.data();
  // Zero means there is no error code to explain.
  if (error != 0) line.append(": ").append(snd_strerror(error));
  DebugLog::Message(line);
}

}  // namespace

void SendAlsaMessagesToDebugLog() {
  snd_lib_error_set_handler(ToDebugLog);
}

}  // namespace briskal
