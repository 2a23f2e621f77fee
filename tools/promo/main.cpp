// briskal-promo: the cross-promotion server. It tells the game which other
// game to promote, for its title, platform and language, and serves the
// banner pictures. Plain HTTP: put it behind a TLS proxy on the internet.

#include <httplib.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "briskal/version.h"
#include "tools/promo/guarded_server.h"
#include "tools/promo/promo_server.h"

namespace briskal::promo {
namespace {

constexpr int kFailed = 1;
constexpr int kBadArguments = 2;

constexpr std::string_view kUsage =
    "usage: briskal-promo serve --port N --catalogue FILE [--pictures DIR]\n"
    "                           [--host ADDRESS] [--public-url URL] [--read-timeout S]\n"
    "  --port N          listen on port N; 0 picks a free one\n"
    "  --catalogue FILE  the promotions (see the README for the format)\n"
    "  --pictures DIR    serve the banner pictures of DIR under /pictures/\n"
    "  --host ADDRESS    listen on this address (default 127.0.0.1)\n"
    "  --public-url URL  the address the games reach this server by, for the\n"
    "                    picture addresses (default http://ADDRESS:PORT)\n"
    "  --read-timeout S  seconds a client has to send its whole request (default 5)\n";

struct Arguments {
  int port = -1;
  std::string catalogue;
  std::optional<std::string> pictures;
  std::string host = "127.0.0.1";
  std::optional<std::string> publicUrl;
  int readTimeout = 5;
};

void PrintError(std::string_view message) {
  std::fprintf(stderr, "briskal-promo: %.*s\n", static_cast<int>(message.size()), message.data());
}

[[nodiscard]] bool ParseNumber(const std::string& text, int least, int most, int& number) {
  const auto [end, failed] = std::from_chars(text.data(), text.data() + text.size(), number);
  return failed == std::errc{} && end == text.data() + text.size() && number >= least &&
         number <= most;
}

// nullopt, with the reason in `error`, for arguments that do not make a command.
std::optional<Arguments> ParseArguments(const std::vector<std::string_view>& words,
                                        std::string& error) {
  if (words.empty() || words[0] != "serve") {
    error = words.empty() ? "no command given" : "unknown command " + std::string(words[0]);
    return std::nullopt;
  }
  Arguments arguments;
  for (std::size_t i = 1; i < words.size(); ++i) {
    const std::string_view flag = words[i];
    if (flag != "--port" && flag != "--catalogue" && flag != "--pictures" && flag != "--host" &&
        flag != "--public-url" && flag != "--read-timeout") {
      error = "unknown option " + std::string(flag);
      return std::nullopt;
    }
    if (i + 1 == words.size() || words[i + 1].empty()) {
      error = std::string(flag) + " needs a value";
      return std::nullopt;
    }
    const std::string value(words[++i]);
    if (flag == "--port") {
      if (!ParseNumber(value, 0, 65535, arguments.port)) {
        error = "--port needs a number from 0 to 65535, not " + value;
        return std::nullopt;
      }
    } else if (flag == "--read-timeout") {
      if (!ParseNumber(value, 1, 3600, arguments.readTimeout)) {
        error = "--read-timeout needs a number of seconds from 1 to 3600, not " + value;
        return std::nullopt;
      }
    } else if (flag == "--catalogue") {
      arguments.catalogue = value;
    } else if (flag == "--pictures") {
      arguments.pictures = value;
    } else if (flag == "--host") {
      arguments.host = value;
    } else {
      arguments.publicUrl = value;
    }
  }
  if (arguments.port < 0 || arguments.catalogue.empty()) {
    error = "serve needs --port and --catalogue";
    return std::nullopt;
  }
  return arguments;
}

// nullopt means the file could not be opened; an empty file gives an empty string, which parses to
// a catalogue without entries.
std::optional<std::string> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

int Serve(const Arguments& arguments) {
  const auto text = ReadFile(arguments.catalogue);
  if (!text) {
    PrintError("cannot read the catalogue " + arguments.catalogue);
    return kFailed;
  }
  CatalogueParse parsed = Catalogue::Parse(*text);
  for (const std::string& error : parsed.errors) PrintError(arguments.catalogue + ": " + error);
  if (!parsed.catalogue) return kFailed;
  ServerSetup setup{std::move(*parsed.catalogue), {}, {}};
  if (arguments.pictures) setup.pictures = *arguments.pictures;
  const std::vector<std::string> missing = MissingPictures(setup.catalogue, setup.pictures);
  for (const std::string& error : missing) PrintError(arguments.catalogue + ": " + error);
  if (!missing.empty()) return kFailed;

  GuardedServer server(ServerLimits{.requestTime = std::chrono::seconds(arguments.readTimeout)});
  const int port =
      arguments.port == 0
          ? server.bind_to_any_port(arguments.host)
          : (server.bind_to_port(arguments.host, arguments.port) ? arguments.port : -1);
  if (port <= 0) {
    PrintError("cannot listen on " + arguments.host + " port " + std::to_string(arguments.port));
    return kFailed;
  }
  // An IPv6 address takes brackets in an address, or its colons read as the port's.
  const bool ipv6 = arguments.host.find(':') != std::string::npos;
  const std::string own = "http://" + (ipv6 ? "[" + arguments.host + "]" : arguments.host) + ":" +
                          std::to_string(port);
  setup.publicUrl = arguments.publicUrl.value_or(own);
  AddRoutes(server, setup);
  // The first line says where it listens; a test waits for it.
  std::printf("briskal-promo: %zu promotions on %s\n", setup.catalogue.entries().size(),
              own.c_str());
  std::fflush(stdout);
  return server.listen_after_bind() ? 0 : kFailed;
}

}  // namespace
}  // namespace briskal::promo

int main(int argc, char** argv) {
  using namespace briskal::promo;
  const std::vector<std::string_view> words(argv + 1, argv + argc);
  if (words.size() == 1 && (words[0] == "--help" || words[0] == "-h")) {
    std::fputs(kUsage.data(), stdout);
    return 0;
  }
  if (words.size() == 1 && words[0] == "--version") {
    std::fputs(briskal::VersionLine("briskal-promo").c_str(), stdout);
    return 0;
  }
  std::string error;
  const auto arguments = ParseArguments(words, error);
  if (!arguments) {
    PrintError(error);
    std::fputs(kUsage.data(), stderr);
    return kBadArguments;
  }
  return Serve(*arguments);
}
