#include "tests/support/promo_server.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <array>

namespace briskal::testing {
namespace {

// Allowed for each next byte, not for the whole line.
constexpr int kPatienceMs = 10'000;
constexpr std::string_view kOn = " on ";

// The server's first line, which names where it listens.
std::string FirstLine(int fd) {
  std::string line;
  char c = 0;
  pollfd waiting{fd, POLLIN, 0};
  while (poll(&waiting, 1, kPatienceMs) == 1 && read(fd, &c, 1) == 1 && c != '\n') line += c;
  return line;
}

}  // namespace

PromoServer::PromoServer(const std::filesystem::path& catalogue,
                         const std::optional<std::filesystem::path>& pictures,
                         const std::vector<std::string>& options) {
  std::array<int, 2> out{};
  if (pipe2(out.data(), O_CLOEXEC) != 0) return;
  std::vector<std::string> argv{BRISKAL_PROMO_BINARY, "serve",           "--port", "0",
                                "--catalogue",        catalogue.string()};
  if (pictures) argv.insert(argv.end(), {"--pictures", pictures->string()});
  argv.insert(argv.end(), options.begin(), options.end());
  process_.emplace(argv, std::vector<std::string>{}, -1, out[1]);
  close(out[1]);
  output_ = out[0];
  const std::string line = FirstLine(output_);
  if (const auto at = line.find(kOn); at != std::string::npos && line.starts_with("briskal-promo"))
    url_ = line.substr(at + kOn.size());
}

PromoServer::~PromoServer() {
  // The child goes first, while the pipe it writes to still has a reader.
  process_.reset();
  if (output_ >= 0) close(output_);
}

}  // namespace briskal::testing
