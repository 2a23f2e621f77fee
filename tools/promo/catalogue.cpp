/*
 * Reads the promotion catalogue, finds the entry for a request and writes the answer to it. Parse
 * splits the text into lines and fields, has Problem check them, and keeps an entry only if its
 * title, platform and language are not already taken; one bad line withholds the whole catalogue.
 * Find and AnswerFor therefore work on checked entries and test nothing again.
 */
#include "tools/promo/catalogue.h"

#include <algorithm>
#include <array>
#include <sstream>

namespace briskal::promo {
namespace {

constexpr std::string_view kAny = "*";
constexpr std::string_view kNoLink = "-";

// Plain ranges keep the test independent of the locale, and no slash is accepted, so a name cannot
// contain a folder.
[[nodiscard]] bool IsNameCharacter(char c) noexcept {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
         c == '-' || c == '_';
}

// The names the game caches a picture under.
[[nodiscard]] bool IsPictureFileName(std::string_view name) noexcept {
  // The minimum of three characters also rules out "." and "..", which consist of accepted
  // characters.
  return name.size() >= 3 && std::all_of(name.begin(), name.end(), IsNameCharacter);
}

[[nodiscard]] bool IsWebAddress(std::string_view text) noexcept {
  return text.starts_with("http://") || text.starts_with("https://");
}

[[nodiscard]] bool IsLanguage(std::string_view text) noexcept {
  return text == kAny || (text.size() == 2 && std::all_of(text.begin(), text.end(), [](char c) {
                            return c >= 'a' && c <= 'z';
                          }));
}

// Why the fields make no entry; empty when they do.
std::string Problem(const CatalogueEntry& e) {
  // The separate test for empty is needed because all_of is true for an empty range.
  if (e.title.empty() || !std::all_of(e.title.begin(), e.title.end(), IsNameCharacter))
    return "the title \"" + e.title + "\" is not letters, digits, \".\", \"-\" and \"_\"";
  if (e.platform != "ios" && e.platform != "android" && e.platform != kAny)
    return "the platform \"" + e.platform + "\" is not ios, android or *";
  if (!IsLanguage(e.language))
    return "the language \"" + e.language + "\" is not two lower-case letters or *";
  if (!IsWebAddress(e.picture) && !IsPictureFileName(e.picture))
    return "the picture \"" + e.picture +
           "\" is neither an http(s) address nor a file name of letters, digits, \".\", \"-\" "
           "and \"_\"";
  if (e.picture.find('|') != std::string::npos || e.link.find('|') != std::string::npos)
    return "a picture or link may not hold \"|\", which separates them in the answer";
  return {};
}

}  // namespace

bool CatalogueEntry::servesOwnPicture() const {
  return !IsWebAddress(picture);
}

CatalogueParse Catalogue::Parse(std::string_view text) {
  std::vector<CatalogueEntry> entries;
  std::vector<std::string> errors;
  std::istringstream lines{std::string(text)};
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    std::istringstream fields(line);
    std::array<std::string, 5> f;
    std::string extra;
    // Extraction skips leading blanks, so an indented "#" still starts a comment and a blank line
    // fails here. Both are skipped but counted, so line numbers match the file.
    if (!(fields >> f[0]) || f[0].starts_with('#')) continue;
    const auto fail = [&](const std::string& why) {
      errors.push_back("line " + std::to_string(number) + ": " + why);
    };
    // Reading a sixth field must fail; a "#" note after the link therefore makes the line an
    // error.
    if (!(fields >> f[1] >> f[2] >> f[3] >> f[4]) || (fields >> extra)) {
      fail("expected five fields: title platform language picture link");
      continue;
    }
    CatalogueEntry entry{f[0], f[1], f[2], f[3], f[4] == kNoLink ? "" : f[4], number};
    if (const std::string problem = Problem(entry); !problem.empty()) {
      fail(problem);
      continue;
    }
    // Find returns the first match, so a second entry with the same three values could never be
    // reached.
    const auto same = std::find_if(entries.begin(), entries.end(), [&](const CatalogueEntry& e) {
      return e.title == entry.title && e.platform == entry.platform && e.language == entry.language;
    });
    if (same != entries.end()) {
      fail("the same title, platform and language as line " + std::to_string(same->line));
      continue;
    }
    entries.push_back(std::move(entry));
  }
  if (!errors.empty()) return {std::nullopt, std::move(errors)};
  return {Catalogue(std::move(entries)), {}};
}

const CatalogueEntry* Catalogue::Find(std::string_view title, std::string_view platform,
                                      std::string_view language) const {
  const std::array<std::pair<std::string_view, std::string_view>, 4> preferences{
      {{platform, language}, {platform, kAny}, {kAny, language}, {kAny, kAny}}};
  for (const auto& [p, l] : preferences)
    for (const CatalogueEntry& e : entries_)
      if (e.title == title && e.platform == p && e.language == l) return &e;
  return nullptr;
}

std::string AnswerFor(const CatalogueEntry& entry, std::string_view publicUrl) {
  std::string picture = entry.picture;
  if (entry.servesOwnPicture()) {
    std::string base(publicUrl);
    while (base.ends_with('/')) base.pop_back();
    picture = base + "/pictures/" + picture;
  }
  return picture + "|" + entry.link;
}

}  // namespace briskal::promo
