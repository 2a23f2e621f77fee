#pragma once

// The promotion catalogue: which picture and link each title shows, by
// platform and language. One entry a line, five fields apart by spaces or
// tabs; "#" starts a comment line:
//
//   # title  platform  language  picture            link
//   briskal  *         *         lucky_sevens.png   https://example.com/lucky-sevens
//   briskal  ios       *         lucky_sevens.png   itms-apps://itunes.apple.com/app/id1000000003
//   briskal  android   de        sevens_de.jpg      market://details?id=com.example.sevens
//
// platform: ios, android or * (any); language: two lower-case letters or *.
// picture: an http or https address, or the name of a file of the pictures
// folder (letters, digits, ".", "-", "_"). link: any address, "-" for none.
// Neither may hold a "|". The entry with * for both is the title's default.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace briskal::promo {

struct CatalogueEntry {
  std::string title;
  std::string platform;
  std::string language;
  std::string picture;
  std::string link;  // empty for "-"
  int line = 0;

  // A file of the pictures folder, not an address.
  [[nodiscard]] bool servesOwnPicture() const;
};

struct CatalogueParse;

class Catalogue {
 public:
  // Every malformed line is reported, not just the first.
  [[nodiscard]] static CatalogueParse Parse(std::string_view text);

  // The most specific entry of the title: platform and language as asked,
  // then the platform with any language, then any platform with the
  // language, then the title's default. Null when the title has none of them.
  [[nodiscard]] const CatalogueEntry* Find(std::string_view title, std::string_view platform,
                                           std::string_view language) const;
  [[nodiscard]] const std::vector<CatalogueEntry>& entries() const noexcept { return entries_; }

 private:
  explicit Catalogue(std::vector<CatalogueEntry> entries) : entries_(std::move(entries)) {}
  std::vector<CatalogueEntry> entries_;
};

struct CatalogueParse {
  std::optional<Catalogue> catalogue;  // only when every line parsed
  std::vector<std::string> errors;     // "line N: why"
};

// The game's answer: "picture address|link", a picture of the pictures
// folder under publicUrl/pictures/.
[[nodiscard]] std::string AnswerFor(const CatalogueEntry& entry, std::string_view publicUrl);

}  // namespace briskal::promo
