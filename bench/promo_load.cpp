// briskal-promo under attack on the loopback address, bounded in count and
// time: the game's requests beside slow clients, then the server's peak
// memory after each attack that once filled it. It reports; it asserts nothing.
//
//   promo_load [SLOW_CLIENTS] [REQUESTS]      (defaults 64 and 400)

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstring>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/file_contents.h"
#include "tests/support/promo_server.h"
#include "tests/support/raw_client.h"
#include "tests/support/temp_directory.h"

namespace briskal {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr auto kAttackTime = 10s;  // each attack ends here at the latest

int Argument(int argc, char** argv, int index, int fallback) {
  int value = fallback;
  if (argc > index) std::from_chars(argv[index], argv[index] + std::strlen(argv[index]), value);
  return std::clamp(value, 1, 1000);
}

// The server's peak resident memory so far, in MiB.
long PeakMiB(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.starts_with("VmHWM:")) return std::stol(line.substr(6)) / 1024;
  return -1;
}

double Percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[std::min(values.size() - 1, static_cast<std::size_t>(p * values.size()))];
}

void LatencyBesideSlowClients(const testing::PromoServer& promo, int slowCount, int requests) {
  std::vector<std::unique_ptr<testing::RawClient>> slow(static_cast<std::size_t>(slowCount));
  std::atomic<bool> done = false;
  // Each sends a header line a second and never ends its head; one dropped
  // by the server comes back at once.
  std::thread trickle([&] {
    while (!done) {
      for (auto& client : slow)
        if (!client || !client->Send("X-Slow: y\r\n")) {
          client = std::make_unique<testing::RawClient>(promo.url());
          client->Send("GET /cross/?title=briskal HTTP/1.1\r\nHost: x\r\n");
        }
      std::this_thread::sleep_for(1s);
    }
  });
  std::this_thread::sleep_for(1500ms);  // all of them connected
  std::vector<double> ms;
  int failed = 0;
  const auto end = Clock::now() + 60s;
  httplib::Client game(promo.url());
  game.set_read_timeout(30s);
  for (int i = 0; i < requests && Clock::now() < end; ++i) {
    const auto start = Clock::now();
    const auto answer = game.Get(i % 2 ? "/pictures/banner.png" : "/cross/?title=briskal");
    if (answer && answer->status == 200)
      ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    else
      ++failed;
  }
  done = true;
  trickle.join();
  std::printf("%d slow clients: %zu requests answered, %d failed; latency ms p50 %.2f p95 %.2f "
              "max %.2f\n",
              slowCount, ms.size(), failed, Percentile(ms, 0.5), Percentile(ms, 0.95),
              ms.empty() ? 0 : *std::max_element(ms.begin(), ms.end()));
}

// Sends `piece` again and again until the server stops taking it, `limit`
// bytes have gone or the attack's time is up.
void Flood(const testing::PromoServer& promo, const std::string& head, const std::string& piece,
           long long limit) {
  testing::RawClient client(promo.url());
  client.Send(head);
  const auto end = Clock::now() + kAttackTime;
  for (long long sent = 0; sent < limit && Clock::now() < end; sent += piece.size())
    if (!client.Send(piece)) break;
  (void)client.Answer(2s);
}

void Attacks(const testing::PromoServer& promo) {
  const pid_t pid = promo.pid();
  std::printf("peak memory at start: %ld MiB\n", PeakMiB(pid));
  {
    std::string ranges = "bytes=0-";
    for (int i = 0; i < 1000; ++i) ranges += ",0-";
    httplib::Client client(promo.url());
    client.set_read_timeout(30s);
    const auto answer = client.Get("/pictures/banner.png", {{"Range", ranges}});
    std::printf("1000 ranges of a 1 MiB picture: %s, %zu bytes; peak %ld MiB\n",
                answer ? std::to_string(answer->status).c_str() : "no answer",
                answer ? answer->body.size() : 0, PeakMiB(pid));
  }
  Flood(promo, "POST /cross/ HTTP/1.1\r\nHost: x\r\nContent-Length: 1073741824\r\n\r\n",
        std::string(1 << 20, 'b'), 1LL << 30);
  std::printf("a 1 GiB POST: peak %ld MiB\n", PeakMiB(pid));
  std::string lines;
  for (int i = 0; i < 1000; ++i) lines += "X-Flood: y\r\n";
  Flood(promo, "GET /cross/?title=briskal HTTP/1.1\r\nHost: x\r\n", lines, 2LL << 30);
  std::printf("header lines for %lld s: peak %ld MiB\n",
              static_cast<long long>(kAttackTime.count()), PeakMiB(pid));
}

}  // namespace
}  // namespace briskal

int main(int argc, char** argv) {
  using namespace briskal;
  const testing::TempDirectory temp;
  testing::WriteFile(temp.path() / "pictures" / "banner.png", std::string(1 << 20, 'p'));
  testing::WriteFile(temp.path() / "catalogue.txt", "briskal * * banner.png https://example.com\n");
  const testing::PromoServer promo(temp.path() / "catalogue.txt", temp.path() / "pictures");
  if (!promo.ready()) {
    std::fputs("promo_load: briskal-promo did not start\n", stderr);
    return 1;
  }
  std::printf("briskal-promo on %s\n", promo.url().c_str());
  LatencyBesideSlowClients(promo, Argument(argc, argv, 1, 64), Argument(argc, argv, 2, 400));
  Attacks(promo);
  return 0;
}
