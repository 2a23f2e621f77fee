// The saved state is written on events only (a spin, a bonus), on the main
// thread: these measure what one such write or read costs on disk.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "persistence/prefs_key_material.h"
#include "persistence/security_player_prefs.h"
#include "platform/sqlite_store.h"

namespace briskal {
namespace {

// Makes a fresh directory under the system's temporary path and removes it with its contents on
// destruction. The benchmarks declare it before their store, so the store is destroyed first and
// its directory outlives it.
class ScratchDirectory {
 public:
  ScratchDirectory() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "briskal-bench-XXXXXX").string();
    // mkdtemp replaces the six X characters in place, so it needs the string's own writable
    // buffer. If it fails, `path_` stays empty.
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~ScratchDirectory() {
    // The overload taking an error code reports a failed removal without a filesystem exception,
    // which must not leave a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  // A copy would remove the same directory a second time, perhaps while the other's store still
  // uses it.
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;
  [[nodiscard]] const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// A stored name and value of the sizes the protected store writes.
const std::string kName(32, 'a');
const std::string kValue(64, 'b');

void BM_SqliteStoreWrite(benchmark::State& state) {
  ScratchDirectory directory;
  SqliteStore store = SqliteStore::Open(directory.path());
  for (auto _ : state) store.Set(kName, kValue);
}
// Real time counts the waiting for the disk, which CPU time leaves out.
BENCHMARK(BM_SqliteStoreWrite)->UseRealTime();

void BM_SqliteStoreRead(benchmark::State& state) {
  ScratchDirectory directory;
  SqliteStore store = SqliteStore::Open(directory.path());
  store.Set(kName, kValue);
  for (auto _ : state) benchmark::DoNotOptimize(store.Get(kName));
}
BENCHMARK(BM_SqliteStoreRead);

void BM_SqliteStoreOpen(benchmark::State& state) {
  ScratchDirectory directory;
  {
    // The inner block destroys the filling store before the timed opens begin.
    SqliteStore store = SqliteStore::Open(directory.path());
    // The number in front makes 13 different names out of the one constant.
    for (int i = 0; i < 13; ++i) store.Set(std::to_string(i) + kName, kValue);
  }
  // The opened store is a temporary that dies within the statement, so each pass times its
  // destruction as well as its opening.
  for (auto _ : state) benchmark::DoNotOptimize(SqliteStore::Open(directory.path()));
}
BENCHMARK(BM_SqliteStoreOpen);

void BM_PrefsSetString(benchmark::State& state) {
  ScratchDirectory directory;
  SqliteStore store = SqliteStore::Open(directory.path());
  SecurityPlayerPrefs prefs(store, DefaultPrefsKeyMaterial());
  for (auto _ : state) prefs.SetString("Reel", "12|0|29");
}
BENCHMARK(BM_PrefsSetString)->UseRealTime();

// A spin's result: five saves, committed as one group.
void BM_PrefsSpinResult(benchmark::State& state) {
  ScratchDirectory directory;
  SqliteStore store = SqliteStore::Open(directory.path());
  SecurityPlayerPrefs prefs(store, DefaultPrefsKeyMaterial());
  for (auto _ : state) {
    // Declared inside the loop, so the group ends with each pass and its end is part of the
    // measured time.
    const auto together = prefs.Together();
    prefs.SetLong("Credit", 5'000'000'000);
    prefs.SetLong("SpinCount", 1234);
    prefs.SetLong("WinAll", 987'654);
    prefs.SetInt("Bet", 3);
    prefs.SetString("Reel", "12|0|29");
  }
}
BENCHMARK(BM_PrefsSpinResult)->UseRealTime();

void BM_PrefsGetString(benchmark::State& state) {
  ScratchDirectory directory;
  SqliteStore store = SqliteStore::Open(directory.path());
  SecurityPlayerPrefs prefs(store, DefaultPrefsKeyMaterial());
  // Saved before the loop so that the reads find a value instead of returning the fallback.
  prefs.SetString("Reel", "12|0|29");
  for (auto _ : state) benchmark::DoNotOptimize(prefs.GetString("Reel", "0|0|0"));
}
BENCHMARK(BM_PrefsGetString);

// What the first use in a process pays once: two PBKDF2 derivations.
void BM_KeyDerivation(benchmark::State& state) {
  // Fetched once outside the loop, which leaves the derivations alone in the timing.
  const PrefsKeyMaterial material = DefaultPrefsKeyMaterial();
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        crypto::Pbkdf2HmacSha1(material.keyNamePassword, material.salt, 1000, 16));
    benchmark::DoNotOptimize(
        crypto::Pbkdf2HmacSha1(material.cipherPassword, material.salt, 1000, 48));
  }
}
BENCHMARK(BM_KeyDerivation);

}  // namespace
}  // namespace briskal

BENCHMARK_MAIN();
