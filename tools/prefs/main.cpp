// briskal-prefs: reads a player's saved state for support and debugging.
// It opens the store read-only and never writes, creates or repairs a file.
//
// The data directory must be named: the game's default, SDL's per-user
// preference folder, is created by SDL on asking, and this tool must not
// create anything.

#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "briskal/version.h"
#include "core/saved_state.h"
#include "persistence/prefs_key_material.h"
#include "persistence/security_player_prefs.h"
#include "platform/memory_store.h"
#include "platform/services_database.h"
#include "platform/sqlite_store.h"
#include "platform/table_text.h"

namespace briskal {
namespace {

constexpr int kFailed = 1;
constexpr int kBadArguments = 2;

constexpr std::string_view kUsage =
    "usage: briskal-prefs --data-dir DIR dump | get KEY | notifications, "
    "or --web-store FILE dump | get KEY";
// A page's saved game is small; a file far larger is not one.
constexpr std::size_t kMaxWebStoreBytes = 16 << 20;

struct Arguments {
  std::string dataDirectory;
  // The text of the browser's "briskal-slots/prefs" item, saved to a file.
  std::optional<std::string> webStore;
  std::string command;
  std::optional<std::string> key;
};

void PrintError(std::string_view message) {
  std::fprintf(stderr, "briskal-prefs: %.*s\n", static_cast<int>(message.size()), message.data());
}

// nullopt, with the reason in `error`, for arguments that do not make a command.
std::optional<Arguments> ParseArguments(const std::vector<std::string_view>& words,
                                        std::string& error) {
  Arguments arguments;
  std::vector<std::string_view> positional;
  bool haveDirectory = false;
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (words[i] == "--data-dir") {
      if (i + 1 == words.size() || words[i + 1].empty()) {
        error = "--data-dir needs a directory";
        return std::nullopt;
      }
      arguments.dataDirectory = words[++i];
      haveDirectory = true;
    } else if (words[i] == "--web-store") {
      if (i + 1 == words.size() || words[i + 1].empty()) {
        error = "--web-store needs a file";
        return std::nullopt;
      }
      arguments.webStore = std::string(words[++i]);
    } else if (words[i].starts_with("-")) {
      error = "unknown option " + std::string(words[i]);
      return std::nullopt;
    } else {
      positional.push_back(words[i]);
    }
  }
  if (positional.empty()) {
    error = "no command given";
    return std::nullopt;
  }
  arguments.command = positional[0];
  if (arguments.command == "dump" || arguments.command == "notifications") {
    if (positional.size() > 1) error = arguments.command + " takes no key";
  } else if (arguments.command == "get") {
    if (positional.size() < 2) error = "get needs a KEY";
    if (positional.size() > 2) error = "get takes one KEY";
    if (positional.size() >= 2) arguments.key = std::string(positional[1]);
  } else {
    error = "unknown command " + arguments.command;
  }
  if (error.empty() && haveDirectory && arguments.webStore)
    error = "--data-dir and --web-store name two saved games; give one";
  if (error.empty() && arguments.webStore && arguments.command == "notifications")
    error = "the browser keeps no notification schedule";
  if (error.empty() && !haveDirectory && !arguments.webStore) {
    error =
        "--data-dir DIR is required (the game's saved state is in SDL's per-user preference "
        "folder, on Linux ~/.local/share/Briskal/BriskalSlots)";
  }
  if (!error.empty()) return std::nullopt;
  return arguments;
}

// The value in double quotes, with quotes, backslashes and control
// characters escaped so that every entry stays on one line.
std::string Quoted(std::string_view value) {
  std::string quoted = "\"";
  for (const char c : value) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      quoted += '\\';
      quoted += c;
    } else if (byte < 0x20 || byte == 0x7f) {
      char escape[5];
      std::snprintf(escape, sizeof escape, "\\x%02x", byte);
      quoted += escape;
    } else {
      quoted += c;
    }
  }
  return quoted + "\"";
}

enum class EntryState { kValue, kAbsent, kUnreadable };

struct Entry {
  EntryState state;
  std::string value;
};

Entry Read(const SecurityPlayerPrefs& prefs, std::string_view key) {
  if (auto value = prefs.ReadVerified(key)) return {EntryState::kValue, std::move(*value)};
  return {prefs.HasKey(key) ? EntryState::kUnreadable : EntryState::kAbsent, {}};
}

const char* Marker(EntryState state) {
  return state == EntryState::kAbsent ? "(absent)" : "(unreadable)";
}

// The notification schedule, one line per id: id, fire time (local), status,
// channel, then title and text quoted.
int ListNotifications(const std::string& dataDirectory) {
  std::string error;
  const auto database = ServicesDatabase::OpenReadOnly(dataDirectory, error);
  if (!database) {
    PrintError(error);
    return kFailed;
  }
  sqlite::Statement statement;
  if (const int code = sqlite::Prepare(
          database->handle(),
          "SELECT id, fire_at, status, channel, title, text FROM notifications ORDER BY id",
          statement);
      code != SQLITE_OK) {
    PrintError(sqlite::Describe(database->handle(), code));
    return kFailed;
  }
  sqlite::StatementRun run(statement.get());
  int stepped = SQLITE_ROW;
  while ((stepped = run.Step()) == SQLITE_ROW) {
    std::printf("%lld %s %s %s %s %s\n", static_cast<long long>(run.Int64(0)),
                Quoted(run.Text(1)).c_str(), run.Text(2).c_str(), Quoted(run.Text(3)).c_str(),
                Quoted(run.Text(4)).c_str(), Quoted(run.Text(5)).c_str());
  }
  if (stepped != SQLITE_DONE) {
    PrintError(sqlite::Describe(database->handle(), stepped));
    return kFailed;
  }
  return 0;
}

// The browser's saved game, from the text of its item; nullopt, with the
// reason in `error`, when the file does not hold one.
std::optional<MemoryStore> ReadWebStore(const std::string& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot read " + file;
    return std::nullopt;
  }
  std::string text(kMaxWebStoreBytes + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<std::size_t>(in.gcount()));
  const auto table = text.size() <= kMaxWebStoreBytes ? TableFromText(text) : std::nullopt;
  if (!table) {
    error = file + " is not the text of a browser's saved game";
    return std::nullopt;
  }
  MemoryStore store;
  for (const auto& [name, value] : *table) store.Set(name, value);
  return store;
}

// The saved game the arguments name, opened for reading only.
std::unique_ptr<KeyValueStore> OpenStore(const Arguments& arguments, std::string& error) {
  if (arguments.webStore) {
    auto store = ReadWebStore(*arguments.webStore, error);
    return store ? std::make_unique<MemoryStore>(std::move(*store)) : nullptr;
  }
  auto store = SqliteStore::OpenReadOnly(arguments.dataDirectory, error);
  if (!store) return nullptr;
  return std::make_unique<SqliteStore>(std::move(*store));
}

int Run(const Arguments& arguments) {
  if (arguments.command == "notifications") return ListNotifications(arguments.dataDirectory);
  std::string error;
  const std::unique_ptr<KeyValueStore> store = OpenStore(arguments, error);
  if (!store) {
    PrintError(error);
    return kFailed;
  }
  const SecurityPlayerPrefs prefs(*store, DefaultPrefsKeyMaterial());
  if (arguments.command == "dump") {
    for (const std::string_view key : SAVED_KEYS) {
      const Entry entry = Read(prefs, key);
      const std::string shown =
          entry.state == EntryState::kValue ? Quoted(entry.value) : Marker(entry.state);
      std::printf("%.*s = %s\n", static_cast<int>(key.size()), key.data(), shown.c_str());
    }
    return 0;
  }
  // get: the bare value, for scripts; the exit status tells it from the markers.
  const Entry entry = Read(prefs, *arguments.key);
  if (entry.state != EntryState::kValue) {
    std::printf("%s\n", Marker(entry.state));
    return kFailed;
  }
  std::fwrite(entry.value.data(), 1, entry.value.size(), stdout);
  std::fputc('\n', stdout);
  return 0;
}

}  // namespace
}  // namespace briskal

int main(int argc, char** argv) {
  const std::vector<std::string_view> words(argv + 1, argv + argc);
  if (words.size() == 1 && (words[0] == "--help" || words[0] == "-h")) {
    std::printf("%.*s\n", static_cast<int>(briskal::kUsage.size()), briskal::kUsage.data());
    return 0;
  }
  if (words.size() == 1 && words[0] == "--version") {
    std::fputs(briskal::VersionLine("briskal-prefs").c_str(), stdout);
    return 0;
  }
  std::string error;
  const auto arguments = briskal::ParseArguments(words, error);
  if (!arguments) {
    briskal::PrintError(error + " (" + std::string(briskal::kUsage) + ")");
    return briskal::kBadArguments;
  }
  return briskal::Run(*arguments);
}
