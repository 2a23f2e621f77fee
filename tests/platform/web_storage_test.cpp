/*
 * Tests how saves are kept in a browser's storage, in three layers: a table of strings turned into
 * ASCII JSON and back, WebStorageStore keeping such a table in one item, and WebStorageDatabase
 * keeping a SQLite database in another. MemoryWebStorage holds the items in memory and counts
 * writes; a text in refuseWrites or unavailable makes it fail with that reason. Opening a second
 * object on the same storage plays a page reload. After a failure, the tests compare what the run
 * still reads with what the storage still holds.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/crypto.h"
#include "platform/sqlite_database.h"
#include "platform/table_text.h"
#include "platform/web_storage_database.h"
#include "platform/web_storage_store.h"
#include "tests/support/log_capture.h"
#include "tests/support/memory_web_storage.h"

namespace briskal {
namespace {

using testing::LogCapture;
using testing::MemoryWebStorage;

TEST(TableText, AnyBytesReadBackAsWrittenInPureAscii) {
  // The explicit length of 6 keeps the zero byte inside the name; built from the bare literal, the
  // string would end at "nul".
  const TextTable table{{"", ""},
                        {"SpinCount", "abc+/="},
                        {std::string("nul\0in", 6), "\"quoted\" \\ back"},
                        {"caf\xc3\xa9", "\x01\x1f\x7f\x80\xff tab\tnew\nline"}};
  const std::string text = TableToText(table);
  // Where char is signed, bytes from 0x80 up are negative and fail the first comparison; where it
  // is unsigned, they fail the second.
  for (const char c : text) EXPECT_TRUE(c >= 0x20 && c < 0x7f) << static_cast<int>(c);
  EXPECT_EQ(TableFromText(text), table);
  EXPECT_EQ(TableToText({}), "{}");
  EXPECT_EQ(TableToText({{"a", "\xe9"}}), R"({"a":"\u00e9"})");
}

TEST(TableText, ReadsJsonWhiteSpaceAndEscapes) {
  EXPECT_EQ(TableFromText(" { \"a\" : \"1\" ,\n\t\"b\":\"\\n\\/\\u0041\\u00ff\" } "),
            (TextTable{{"a", "1"}, {"b", "\n/A\xff"}}));
}

TEST(TableText, RefusesWhatItDoesNotWrite) {
  for (const char* text : {"", "{", "}", "[]", "null", "{\"a\"}", "{\"a\":1}", "{\"a\":\"1\",}",
                           "{,}", "{\"a\":\"1\"} x", "{\"a\":\"1\"}{}", "{\"a\":\"1\",\"a\":\"2\"}",
                           "{\"a\":\"\\u0100\"}", "{\"a\":\"\\u00\"}", "{\"a\":\"\\x41\"}",
                           "{\"a\":\"unterminated}", "{\"a\":\"tab\there\"}", "{'a':'1'}"})
    EXPECT_EQ(TableFromText(text), std::nullopt) << text;
}

TEST(WebStorageStore, WhatWasWrittenIsThereAfterAReload) {
  MemoryWebStorage storage;
  {
    // The scope ends this store, so the next one can learn the entries only from the storage.
    WebStorageStore store = WebStorageStore::Open(storage);
    store.Set("SpinCount", "one");
    store.Set("Credit", "two");
    store.Delete("Credit");
  }
  WebStorageStore reloaded = WebStorageStore::Open(storage);
  EXPECT_EQ(reloaded.Names(), std::vector<std::string>{"SpinCount"});
  EXPECT_EQ(reloaded.Get("SpinCount"), "one");
  // All entries share a single item, and the deleted one leaves no trace in it.
  EXPECT_EQ(storage.items.size(), 1u);
  EXPECT_EQ(TableFromText(storage.items.at(WebStorageStore::kItem)),
            (TextTable{{"SpinCount", "one"}}));
}

TEST(WebStorageStore, AGroupReachesTheStorageWholeWhenItEnds) {
  MemoryWebStorage storage;
  WebStorageStore store = WebStorageStore::Open(storage);
  store.Set("a", "0");
  // Counted after the first Set, so only the writes of the group make a difference.
  const int before = storage.writes;
  {
    const WriteGroup outer(store);
    store.Set("a", "1");
    {
      const WriteGroup inner(store);
      store.Set("b", "2");
    }
    store.Delete("a");
    EXPECT_EQ(storage.writes, before);  // nothing of it yet, the inner group included
    // A second store opened during the group still reads the old value, as a page reloaded at that
    // moment would.
    EXPECT_EQ(WebStorageStore::Open(storage).Get("a"), "0");
  }
  // Two Sets and a Delete reach the storage as one write, made when the outer group ends.
  EXPECT_EQ(storage.writes, before + 1);
  const WebStorageStore reloaded = WebStorageStore::Open(storage);
  EXPECT_EQ(reloaded.Get("a"), std::nullopt);
  EXPECT_EQ(reloaded.Get("b"), "2");
}

TEST(WebStorageStore, AFullStorageKeepsTheLastWholeWriteAndTheRunPlaysOn) {
  LogCapture log;
  MemoryWebStorage storage;
  WebStorageStore store = WebStorageStore::Open(storage);
  store.Set("a", "1");
  // From here on writes are refused. The group below fails as a whole, so neither its a nor its b
  // may appear after the reload.
  storage.refuseWrites = "the browser's storage for this page is full";
  {
    const WriteGroup together(store);
    store.Set("a", "2");
    store.Set("b", "3");
  }
  store.Set("c", "4");
  EXPECT_EQ(store.persistence(),
            (Persistence{false, "the browser's storage for this page is full"}));
  EXPECT_EQ(store.Get("a"), "2");
  EXPECT_EQ(store.Get("c"), "4");
  storage.refuseWrites.clear();
  store.Set("d", "5");  // the run stays in memory even once the storage takes writes again
  const WebStorageStore reloaded = WebStorageStore::Open(storage);
  EXPECT_EQ(reloaded.Names(), std::vector<std::string>{"a"});
  EXPECT_EQ(reloaded.Get("a"), "1");
  // Later writes in the same run do not repeat the error.
  EXPECT_EQ(log.errors().size(), 1u);
}

TEST(WebStorageStore, ADamagedItemIsCopiedAsideAndTheStoreStartsEmpty) {
  LogCapture log;
  MemoryWebStorage storage;
  // JSON cut off after the colon, as a half-written item would be.
  storage.items[WebStorageStore::kItem] = "{\"SpinCount\":";
  WebStorageStore store = WebStorageStore::Open(storage);
  EXPECT_TRUE(store.Names().empty());
  EXPECT_TRUE(store.persistence().persistent);
  ASSERT_EQ(storage.items.size(), 2u);
  // Relies on items being in key order: the main key is the beginning of the copy's key, so it
  // sorts first and the copy comes second.
  const auto aside = std::next(storage.items.begin());
  EXPECT_TRUE(aside->first.starts_with(std::string(WebStorageStore::kItem) + ".corrupt-"));
  EXPECT_EQ(aside->second, "{\"SpinCount\":");
  // The damaged text is replaced by an empty table at opening, before any Set.
  EXPECT_EQ(storage.items.at(WebStorageStore::kItem), "{}");
  ASSERT_EQ(log.errors().size(), 1u);
  EXPECT_NE(log.errors()[0].find(aside->first), std::string::npos);
}

TEST(WebStorageStore, ADamagedItemThatCannotBeCopiedAsideIsLeftAlone) {
  LogCapture log;
  MemoryWebStorage storage;
  storage.items[WebStorageStore::kItem] = "damaged";
  // With writes refused, no copy can be made, so overwriting the item would destroy the only one
  // there is.
  storage.refuseWrites = "the browser's storage for this page is full";
  WebStorageStore store = WebStorageStore::Open(storage);
  store.Set("a", "1");
  EXPECT_EQ(store.Get("a"), "1");
  EXPECT_FALSE(store.persistence().persistent);
  // Even when the storage accepts writes again, the store must not save over the damaged item.
  storage.refuseWrites.clear();
  store.Set("b", "2");
  EXPECT_EQ(storage.items, (decltype(storage.items){{WebStorageStore::kItem, "damaged"}}));
}

TEST(WebStorageStore, WithoutStorageTheRunIsKeptInMemory) {
  LogCapture log;
  MemoryWebStorage storage;
  storage.unavailable = "the browser does not let this page keep data";
  WebStorageStore store = WebStorageStore::Open(storage);
  store.Set("a", "1");
  EXPECT_EQ(store.Get("a"), "1");
  // The reason reported is the storage's own text, word for word.
  EXPECT_EQ(store.persistence(),
            (Persistence{false, "the browser does not let this page keep data"}));
  EXPECT_EQ(log.errors().size(), 1u);
}

// A row of the achievements table, as the local game service writes it.
void Achieve(ServicesDatabase& database, const char* id, double percent) {
  sqlite::Statement insert;
  ASSERT_EQ(sqlite::Prepare(database.handle(),
                            "INSERT INTO achievements(id, percent, updated) VALUES(?1, ?2, 'now')",
                            insert),
            SQLITE_OK);
  sqlite::StatementRun run(insert.get());
  // Parameters are numbered from 1, while the result columns read in PercentOf are numbered from
  // 0.
  ASSERT_TRUE(run.Bind(1, std::string_view(id)));
  ASSERT_TRUE(run.Bind(2, percent));
  ASSERT_EQ(run.Step(), SQLITE_DONE);
}

// Gives -1 when the query fails or has no row. The tests store only percentages from 10 to 100, so
// -1 cannot be mistaken for a saved value.
double PercentOf(const ServicesDatabase& database, const char* id) {
  sqlite::Statement select;
  if (sqlite::Prepare(database.handle(), "SELECT percent FROM achievements WHERE id = ?1",
                      select) != SQLITE_OK)
    return -1;
  sqlite::StatementRun run(select.get());
  if (!run.Bind(1, std::string_view(id)) || run.Step() != SQLITE_ROW) return -1;
  return run.Double(0);
}

TEST(WebStorageDatabase, TheServicesTablesAreThereAfterAReload) {
  MemoryWebStorage storage;
  {
    WebStorageDatabase stored(storage);
    stored.SaveChanges();
    EXPECT_EQ(storage.writes, 0);  // nothing changed, nothing written
    Achieve(stored.database(), "first", 50);
    stored.SaveChanges();
    // The second call finds nothing new since the first, so the count stays at one write.
    stored.SaveChanges();
    EXPECT_EQ(storage.writes, 1);
  }
  WebStorageDatabase reloaded(storage);
  EXPECT_EQ(PercentOf(reloaded.database(), "first"), 50);
  Achieve(reloaded.database(), "second", 100);
  reloaded.SaveChanges();
  // The temporary database lives until the whole expression is evaluated, so its handle is still
  // open while PercentOf reads.
  EXPECT_EQ(PercentOf(WebStorageDatabase(storage).database(), "second"), 100);
}

TEST(WebStorageDatabase, ADamagedImageIsCopiedAsideAndTheServicesStartEmpty) {
  // This one decodes as base64 but is no database, so it gets past the decoding that "not base64!"
  // fails at.
  const std::string notAnImage = crypto::Base64Encode(crypto::AsBytes("SQLite format 3 and junk"));
  for (const std::string& damaged : {std::string("not base64!"), notAnImage}) {
    LogCapture log;
    MemoryWebStorage storage;
    storage.items[WebStorageDatabase::kItem] = damaged;
    WebStorageDatabase stored(storage);
    EXPECT_EQ(PercentOf(stored.database(), "first"), -1);
    Achieve(stored.database(), "first", 25);
    stored.SaveChanges();
    EXPECT_EQ(storage.items.size(), 2u);
    // As with the store's item, the copy's key sorts after the main one, so it is the second
    // entry.
    EXPECT_EQ(std::next(storage.items.begin())->second, damaged);
    EXPECT_EQ(PercentOf(WebStorageDatabase(storage).database(), "first"), 25);
    EXPECT_EQ(log.errors().size(), 1u) << damaged;
  }
}

TEST(WebStorageDatabase, ARefusedWriteLeavesTheLastImageAndSaysSoOnce) {
  LogCapture log;
  MemoryWebStorage storage;
  WebStorageDatabase stored(storage);
  Achieve(stored.database(), "first", 10);
  stored.SaveChanges();
  storage.refuseWrites = "the browser's storage for this page is full";
  Achieve(stored.database(), "second", 20);
  stored.SaveChanges();
  storage.refuseWrites.clear();
  // The storage takes writes again, yet this save must not go out: the image would then also hold
  // "second", which the reload below finds missing.
  Achieve(stored.database(), "third", 30);
  stored.SaveChanges();
  EXPECT_EQ(PercentOf(stored.database(), "third"), 30);
  WebStorageDatabase reloaded(storage);
  EXPECT_EQ(PercentOf(reloaded.database(), "first"), 10);
  EXPECT_EQ(PercentOf(reloaded.database(), "second"), -1);
  EXPECT_EQ(log.errors().size(), 1u);
}

}  // namespace
}  // namespace briskal
