// The HTTP client's poll, which the frame loop runs once a frame: with
// nothing under way, and with one request waiting on a server that never
// answers (the cost a slow promotion server adds to each frame).
#include <benchmark/benchmark.h>

#include <chrono>

#include "platform/curl_http_client.h"
#include "tests/support/loopback_server.h"

namespace briskal {
namespace {

using namespace std::chrono_literals;

void BM_PollIdle(benchmark::State& state) {
  CurlHttpClient client;
  for (auto _ : state) client.Poll();
}
BENCHMARK(BM_PollIdle);

void BM_PollWaiting(benchmark::State& state) {
  const testing::SilentServer silent;
  CurlHttpClient client;
  const HttpRequestPtr request = client.Get(silent.Url("/cross/"), {.connect = 1h, .total = 1h});
  for (auto _ : state) client.Poll();
  if (request->done()) state.SkipWithError(request->result().error.c_str());
}
BENCHMARK(BM_PollWaiting)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace briskal

BENCHMARK_MAIN();
