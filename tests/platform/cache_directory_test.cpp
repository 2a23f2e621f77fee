// The files of the temporary cache: plain names only, whole writes, and
// nothing outside the folder.

#include "platform/cache_directory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/file_contents.h"
#include "tests/support/temp_directory.h"

namespace briskal {
namespace {

namespace fs = std::filesystem;

// Only "." and ".." are special among names made of dots, so "..." is allowed. The percent sign
// falls outside the set, so "%2e%2e" is refused without being decoded.
TEST(CacheDirectoryTest, APlainNameIsLettersDigitsDotsDashesAndUnderscores) {
  for (const char* name : {"banner.png", "Banner_2-b.JPG", "a", "...", ".hidden", "x..y"})
    EXPECT_TRUE(CacheDirectory::IsPlainName(name)) << name;
  for (const char* name : {"", ".", "..", "a/b.png", "../b.png", "/etc/passwd", "a\\b.png",
                           "a b.png", "b.png?v=2", "%2e%2e", "b\n.png", "b\xC3\xA9.png", "C:x"})
    EXPECT_FALSE(CacheDirectory::IsPlainName(name)) << name;
  // The explicit length carries the NUL into the check; as a C string this would end at "a", which
  // is a plain name.
  EXPECT_FALSE(CacheDirectory::IsPlainName(std::string_view("a\0b", 3)));
}

TEST(CacheDirectoryTest, APlainNameIsNoLongerThanTheFileSystemTakes) {
  const testing::TempDirectory temp;
  const CacheDirectory cache(temp.path());
  const std::string longest(255, 'a');
  EXPECT_TRUE(CacheDirectory::IsPlainName(longest));
  // The write has to succeed at the full 255 characters, so a longer working name derived from
  // this one would break it.
  EXPECT_TRUE(cache.Write(longest, "picture"));
  EXPECT_EQ(cache.Read(longest, 100), "picture");
  // One more, and no file of that name could ever be written.
  EXPECT_FALSE(CacheDirectory::IsPlainName(longest + "a"));
}

TEST(CacheDirectoryTest, WritesReadsAndRemovesWholeFilesMakingTheFolder) {
  const testing::TempDirectory temp;
  // Neither folder exists yet; the first Write has to make both levels.
  const CacheDirectory cache(temp.path() / "cache" / "briskal-slots");
  EXPECT_FALSE(cache.Exists("a.png"));
  EXPECT_FALSE(cache.Read("a.png", 100).has_value());
  ASSERT_TRUE(cache.Write("a.png", "first"));
  ASSERT_TRUE(cache.Write("a.png", "second"));
  EXPECT_TRUE(cache.Exists("a.png"));
  EXPECT_EQ(cache.Read("a.png", 100), "second");
  // "second" has six bytes, one over the limit, and the read gives nothing instead of the first
  // five.
  EXPECT_FALSE(cache.Read("a.png", 5).has_value()) << "larger than asked for";
  // No leftovers from the writes: only the file itself.
  EXPECT_EQ(std::distance(fs::directory_iterator(cache.folder()), fs::directory_iterator()), 1);
  cache.Remove("a.png");
  EXPECT_FALSE(cache.Exists("a.png"));
}

TEST(CacheDirectoryTest, NeverTouchesAnythingOutsideTheFolder) {
  const testing::TempDirectory temp;
  const fs::path outside = temp.path() / "outside.png";
  testing::WriteFile(outside, "keep");
  const CacheDirectory cache(temp.path() / "cache");
  // From the cache folder, "../outside.png" leads to the file written above, so a Write or Remove
  // that followed it would change or lose "keep".
  for (const char* name : {"../outside.png", "..", "", "sub/x.png"}) {
    EXPECT_FALSE(cache.Write(name, "evil")) << name;
    cache.Remove(name);
  }
  EXPECT_EQ(testing::ReadFile(outside), "keep");

  // A link planted under the name is replaced, not written through.
  fs::create_directories(cache.folder());
  fs::create_symlink(outside, cache.folder() / "banner.png");
  ASSERT_TRUE(cache.Write("banner.png", "picture"));
  EXPECT_EQ(testing::ReadFile(outside), "keep");
  EXPECT_FALSE(fs::is_symlink(cache.folder() / "banner.png"));
  EXPECT_EQ(cache.Read("banner.png", 100), "picture");
}

TEST(CacheDirectoryTest, AFolderThatCannotBeMadeIsAFailedWrite) {
  const testing::TempDirectory temp;
  testing::WriteFile(temp.path() / "file", "not a folder");
  // The parent of this folder is a regular file, so making the directory must fail; the failure
  // comes back as false and not as an exception.
  const CacheDirectory cache(temp.path() / "file" / "cache");
  EXPECT_FALSE(cache.Write("a.png", "x"));
  EXPECT_FALSE(cache.Exists("a.png"));
}

TEST(CacheDirectoryTest, BannerPicturesHaveAFolderOfTheirOwnInsideTheCache) {
  EXPECT_EQ(BannerFolder("/c/briskal-slots"), fs::path("/c/briskal-slots/banners"));
}

// The data folder against the cache folder: the same, inside it, beside it.
TEST(CacheDirectoryTest, AFolderLiesWithinItselfAndItsParentsOnly) {
  const testing::TempDirectory temp;
  const fs::path cache = temp.path() / "cache";
  fs::create_directories(cache / "banners");
  fs::create_symlink(cache, temp.path() / "link");
  const struct {
    fs::path folder;
    bool within;
  } cases[] = {
      {cache, true},
      {cache / "banners", true},
      {cache / "not-made-yet" / "data", true},
      {cache / "banners" / ".." / "..", false},
      {temp.path() / "link" / "data", true},  // by a link into it
      {cache.string() + "/", true},
      {temp.path() / "cache2", false},  // a name that starts alike
      {temp.path(), false},
      {temp.path() / "data", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LiesWithin(c.folder, cache), c.within) << c.folder;
    EXPECT_EQ(LiesWithin(c.folder, cache.string() + "/"), c.within) << c.folder << " in cache/";
  }
}

}  // namespace
}  // namespace briskal
