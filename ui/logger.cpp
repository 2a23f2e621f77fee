/*
 * Passes messages to the engine's debug log, adding the context object's name in brackets:
 * "Stopped" for an object named "Reel" becomes "Stopped (Reel)".
 */
#include "ui/logger.h"

#ifdef ENABLE_LOG

#include <string>

#include "engine/debug_log.h"
#include "engine/game_object.h"

namespace briskal {

void Logger::Log(std::string_view message) {
  DebugLog::Message(message);
}

void Logger::Log(std::string_view message, const GameObject* context) {
  if (!context) {
    DebugLog::Message(message);
    return;
  }
  std::string line(message);
  line.append(" (").append(context->name()).append(")");
  DebugLog::Message(line);
}

}  // namespace briskal

#endif
