/*
 * Runs one set of contract tests against three stores: in memory, in SQLite and over web storage.
 * Each factory owns what its store is built on, and the typed fixture makes a new factory and
 * store for every test, so no case sees names left by another. The tests speak to the store only
 * through the KeyValueStore interface, so a further store needs just a factory and a place in the
 * type list.
 */
#include "platform/key_value_store.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/memory_store.h"
#include "platform/sqlite_store.h"
#include "platform/web_storage_store.h"
#include "tests/support/log_capture.h"
#include "tests/support/memory_web_storage.h"
#include "tests/support/temp_directory.h"

namespace briskal {
namespace {

using testing::TempDirectory;

// Both stores keep the same contract; each case runs against each.
struct MemoryStoreFactory {
  std::unique_ptr<KeyValueStore> Make() { return std::make_unique<MemoryStore>(); }
};
struct SqliteStoreFactory {
  testing::LogCapture log;  // a store that stops persisting says so
  TempDirectory directory;
  std::unique_ptr<KeyValueStore> Make() {
    return std::make_unique<SqliteStore>(SqliteStore::Open(directory.path()));
  }
};

struct WebStorageStoreFactory {
  testing::LogCapture log;
  // The store is opened on this object, so it has to live at least as long as the store.
  testing::MemoryWebStorage storage;
  std::unique_ptr<KeyValueStore> Make() {
    return std::make_unique<WebStorageStore>(WebStorageStore::Open(storage));
  }
};

template <typename Factory>
class KeyValueStoreTest : public ::testing::Test {
 protected:
  // Declared before the store because the store is made from it. Members are destroyed in reverse,
  // so the store goes before the folder or storage beneath it.
  Factory factory;
  std::unique_ptr<KeyValueStore> store = factory.Make();
};

using Factories = ::testing::Types<MemoryStoreFactory, SqliteStoreFactory, WebStorageStoreFactory>;
TYPED_TEST_SUITE(KeyValueStoreTest, Factories);

TYPED_TEST(KeyValueStoreTest, SetReplacesAndEmptyValueIsNotAbsence) {
  // The fixture is a template here, so its member can be reached only through this->.
  KeyValueStore& store = *this->store;
  EXPECT_EQ(store.Get("a"), std::nullopt);
  EXPECT_FALSE(store.HasKey("a"));
  store.Set("a", "1");
  store.Set("a", "2");
  store.Set("b", "");
  EXPECT_EQ(store.Get("a"), "2");
  EXPECT_EQ(store.Get("b"), "");
  EXPECT_TRUE(store.HasKey("b"));
  EXPECT_EQ(store.Get("A"), std::nullopt);  // names are case-sensitive
}

TYPED_TEST(KeyValueStoreTest, KeepsAnyBytesWhole) {
  KeyValueStore& store = *this->store;
  // The length 10 is given because a plain literal would end at the NUL, after three characters.
  const std::string odd[] = {std::string("nul\0inside", 10), "caf\xc3\xa9 \xe2\x82\xac",
                             "quote ' and \"; DROP TABLE prefs; --", std::string(200000, 'x')};
  // Each text serves as both name and value. Four names at the end show that none was lost or
  // merged with another.
  for (std::size_t i = 0; i < std::size(odd); ++i) store.Set(odd[i], odd[i]);
  for (const std::string& text : odd) EXPECT_EQ(store.Get(text), text);
  EXPECT_EQ(store.Names().size(), std::size(odd));
}

// A default string_view points nowhere; it is still the empty text, never a missing one.
TYPED_TEST(KeyValueStoreTest, EmptyViewIsTheEmptyText) {
  KeyValueStore& store = *this->store;
  store.Set("a", std::string_view{});
  EXPECT_EQ(store.Get("a"), "");
  store.Set(std::string_view{}, "unnamed");
  EXPECT_EQ(store.Get(""), "unnamed");
  EXPECT_EQ(store.Get(std::string_view{}), "unnamed");
  // A default view and "" are the same name, so this removes the entry read by both spellings and
  // leaves "a".
  store.Delete(std::string_view{});
  EXPECT_EQ(store.Names(), (std::vector<std::string>{"a"}));
}

TYPED_TEST(KeyValueStoreTest, DeleteRemovesOneAndDeleteAllEverything) {
  KeyValueStore& store = *this->store;
  for (const char* name : {"c", "a", "b"}) store.Set(name, name);
  // Names come back sorted, not in the order c, a, b in which they were set.
  EXPECT_EQ(store.Names(), (std::vector<std::string>{"a", "b", "c"}));
  store.Delete("b");
  // Deleting a name that is not there changes nothing.
  store.Delete("missing");
  EXPECT_EQ(store.Names(), (std::vector<std::string>{"a", "c"}));
  EXPECT_EQ(store.Get("a"), "a");
  store.DeleteAll();
  EXPECT_TRUE(store.Names().empty());
  EXPECT_EQ(store.Get("c"), std::nullopt);
  store.Set("c", "again");
  EXPECT_EQ(store.Get("c"), "again");
}

TYPED_TEST(KeyValueStoreTest, AfterStoppingToPersistTheRunReadsWhatItWrites) {
  KeyValueStore& store = *this->store;
  EXPECT_EQ(store.persistence(), Persistence{});
  store.Set("a", "1");
  {
    // The stop falls in the middle of a write group, so "c" is written after it but before the
    // group closes, and must still be listed afterwards.
    const WriteGroup together(store);
    store.Set("b", "2");
    store.StopPersisting("the disk is full");
    store.Set("c", "3");
  }
  store.StopPersisting("another reason");
  // The first reason stands; a second stop does not replace it.
  EXPECT_EQ(store.persistence(), (Persistence{false, "the disk is full"}));
  store.Set("a", "4");
  store.Delete("b");
  EXPECT_EQ(store.Get("a"), "4");
  EXPECT_EQ(store.Names(), (std::vector<std::string>{"a", "c"}));
  store.DeleteAll();
  EXPECT_TRUE(store.Names().empty());
}

}  // namespace
}  // namespace briskal
