// The cross-promotion server's answer, the way the game reads it: the picture
// address and the link, and the cache file the address names. The answer
// splits as its form says, a name never leaves the cache folder, and what is
// cached under it reads back whole.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz/require.h"
#include "fuzz/scratch_folder.h"
#include "platform/cache_directory.h"
#include "services/banner_protocol.h"

namespace briskal {
namespace {

constexpr std::size_t kNpos = std::string_view::npos;

bool IsNameCharacter(char c) {
  return std::string_view("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.-_")
             .find(c) != kNpos;
}

// The piece after the last "/": three characters or more, each one allowed,
// and no more than a file name may have.
std::optional<std::string_view> ModelFileName(std::string_view address) {
  const std::string_view name = address.substr(address.rfind('/') + 1);
  if (name.size() < 3 || name.size() > 255) return std::nullopt;
  for (const char c : name)
    if (!IsNameCharacter(c)) return std::nullopt;
  return name;
}

bool EndsInPng(std::string_view name) {
  if (name.size() < 3) return false;
  std::string last(name.substr(name.size() - 3));
  for (char& c : last)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return last == "png";
}

const CacheDirectory& Cache() {
  static const ScratchFolder folder("promotion");
  static const CacheDirectory cache(folder.path() / "cache");
  return cache;
}

// Everything under the scratch folder: only the cache folder, and in it at
// most the one file.
void RequireOnlyInCache(const std::optional<std::string>& name) {
  const auto scratch = Cache().folder().parent_path();
  std::size_t entries = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(scratch)) {
    ++entries;
    const auto& path = entry.path();
    FUZZ_REQUIRE(path == Cache().folder() || (name && path == Cache().folder() / *name));
  }
  FUZZ_REQUIRE(entries <= (name ? 2u : 1u));
}

}  // namespace
}  // namespace briskal

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace briskal;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const auto answer = ParseBannerAnswer(input);
  // The answer's one line: the line ends it closes with belong to no piece.
  const std::size_t kept = input.find_last_not_of("\r\n");
  const std::string_view body = input.substr(0, kept == kNpos ? 0 : kept + 1);
  const std::size_t bar = body.find('|');
  FUZZ_REQUIRE(answer.has_value() == (bar != kNpos && bar > 0));
  if (!answer) return 0;
  const std::string_view rest = body.substr(bar + 1);
  FUZZ_REQUIRE(answer->imageUrl == body.substr(0, bar));
  FUZZ_REQUIRE(answer->bannerLink == rest.substr(0, rest.find('|')));

  const auto name = BannerFileName(answer->imageUrl);
  const auto model = ModelFileName(answer->imageUrl);
  FUZZ_REQUIRE(name.has_value() == model.has_value());
  if (!name) return 0;
  FUZZ_REQUIRE(*name == *model);
  FUZZ_REQUIRE(StoredAsPng(*name) == EndsInPng(*name));

  // The rest of the answer stands in for the picture's bytes.
  FUZZ_REQUIRE(Cache().Write(*name, rest));
  RequireOnlyInCache(name);
  FUZZ_REQUIRE(Cache().Read(*name, rest.size()) == rest);
  Cache().Remove(*name);
  FUZZ_REQUIRE(!Cache().Exists(*name));
  RequireOnlyInCache(std::nullopt);
  return 0;
}
