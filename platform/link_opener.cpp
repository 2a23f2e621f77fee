/*
 * Decides which links may reach the system and turns store-app links into web pages. Both jobs
 * split the link at its first "://" and compare schemes without regard to case. Open hands a link
 * to the subclass's Launch only after the check has passed, while StoreWebPage makes no such check
 * itself.
 */
#include "platform/link_opener.h"

#include <array>
#include <cctype>

#include "engine/debug_log.h"

namespace briskal {
namespace {

constexpr std::array<std::string_view, 4> kSchemes{"http", "https", "market", "itms-apps"};
constexpr std::string_view kPlayStore = "https://play.google.com/store/";

// std::tolower is undefined for most negative values, so the character goes through unsigned char
// first.
[[nodiscard]] char Lower(char c) noexcept {
  return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

[[nodiscard]] bool EqualsIgnoringCase(std::string_view a, std::string_view b) noexcept {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

// The scheme and what follows its "://"; an empty scheme when there is none.
struct SplitLink {
  std::string_view scheme;
  std::string_view rest;
};
[[nodiscard]] SplitLink Split(std::string_view link) noexcept {
  const auto colon = link.find("://");
  if (colon == std::string_view::npos) return {{}, link};
  return {link.substr(0, colon), link.substr(colon + 3)};
}

}  // namespace

bool IsOpenableLink(std::string_view link) noexcept {
  // The cast keeps bytes from 0x80 up from counting as negative where char is signed, which would
  // refuse them.
  for (const char c : link)
    if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) return false;
  const SplitLink split = Split(link);
  if (split.rest.empty()) return false;
  for (const std::string_view scheme : kSchemes)
    if (EqualsIgnoringCase(split.scheme, scheme)) return true;
  return false;
}

std::string StoreWebPage(std::string_view link) {
  const SplitLink split = Split(link);
  if (EqualsIgnoringCase(split.scheme, "itms-apps")) return "https://" + std::string(split.rest);
  if (!EqualsIgnoringCase(split.scheme, "market")) return std::string(link);
  // The app's page lives under apps/, a search at the store's top.
  if (split.rest.starts_with("details"))
    return std::string(kPlayStore) + "apps/" + std::string(split.rest);
  return std::string(kPlayStore) + std::string(split.rest);
}

bool LinkOpener::Open(std::string_view link) {
  if (!IsOpenableLink(link)) {
    DebugLog::Error("Refused to open a link that is not a web or store link: " +
                    std::string(link.substr(0, 200)));
    return false;
  }
  return Launch(link);
}

}  // namespace briskal
