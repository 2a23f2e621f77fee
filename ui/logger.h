#pragma once

#include <string_view>

namespace briskal {

class GameObject;

// Diagnostic messages for the engine's debug log. The two Log operations
// exist only in builds that define ENABLE_LOG; call them through BRISKAL_LOG,
// which elsewhere leaves the arguments type-checked but never evaluated.
class Logger {
 public:
  static constexpr std::string_view ENABLE_LOGS = "ENABLE_LOG";

#ifdef NDEBUG
  static constexpr bool isDebugBuild = false;
#else
  static constexpr bool isDebugBuild = true;
#endif

#ifdef ENABLE_LOG
  static void Log(std::string_view message);
  // Names the scene object the message concerns; a null one is left out.
  static void Log(std::string_view message, const GameObject* context);
#else
  // The signatures of Log, for unevaluated use only: never defined.
  static char Unevaluated(std::string_view message);
  static char Unevaluated(std::string_view message, const GameObject* context);
#endif
};

}  // namespace briskal

#ifdef ENABLE_LOG
#define BRISKAL_LOG(...) ::briskal::Logger::Log(__VA_ARGS__)
#else
#define BRISKAL_LOG(...) static_cast<void>(sizeof(::briskal::Logger::Unevaluated(__VA_ARGS__)))
#endif
