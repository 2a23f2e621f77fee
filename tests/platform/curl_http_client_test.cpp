// The desktop HTTP client against servers on the loopback address, polled
// as the frame loop polls it.

#include "platform/curl_http_client.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "tests/support/child_process.h"
#include "tests/support/loopback_server.h"
#include "tests/support/temp_directory.h"

namespace briskal {
namespace {

using namespace std::chrono_literals;
using ::testing::HasSubstr;

constexpr HttpLimits kLimits{.connect = 5s, .total = 10s, .maxBytes = 1024};

// Polls as frames do until the request is done; counts the polls.
int PollUntilDone(CurlHttpClient& client, const HttpRequestPtr& request) {
  // The 20 s cap is twice the total of kLimits, so a request should end by its own limit first; it
  // sums the sleeps and not real time. On giving up the function returns as usual, so callers
  // check done() themselves.
  int polls = 0;
  for (auto waited = 0ms; !request->done() && waited < 20s; waited += 2ms) {
    client.Poll();
    ++polls;
    std::this_thread::sleep_for(2ms);
  }
  return polls;
}

class CurlHttpClientTest : public ::testing::Test {
 protected:
  // Routes are registered before Start, so the server has them from its first request. ASSERT
  // works here because SetUp returns void.
  void SetUp() override {
    httplib::Server& s = server_.server();
    s.Get("/hello", [](const httplib::Request&, httplib::Response& r) {
      r.set_content("hello", "text/plain");
    });
    s.Get("/missing", [](const httplib::Request&, httplib::Response& r) {
      r.status = 404;
      r.set_content("no such thing", "text/plain");
    });
    s.Get("/large", [](const httplib::Request&, httplib::Response& r) {
      r.set_content(std::string(kLimits.maxBytes + 1, 'x'), "text/plain");
    });
    // No length announced: the cap has to hold while the bytes arrive.
    s.Get("/stream", [](const httplib::Request&, httplib::Response& r) {
      // Ten pieces of 300 bytes make 3000; the fourth takes the total to 1200, past the 1024 cap,
      // with more still to come.
      r.set_chunked_content_provider("text/plain", [](std::size_t, httplib::DataSink& sink) {
        const std::string piece(300, 'y');
        for (int i = 0; i < 10; ++i) sink.write(piece.data(), piece.size());
        sink.done();
        return true;
      });
    });
    s.Get("/moved",
          [](const httplib::Request&, httplib::Response& r) { r.set_redirect("/hello"); });
    s.Get("/to-file", [](const httplib::Request&, httplib::Response& r) {
      r.set_redirect("file:///etc/passwd");
    });
    ASSERT_TRUE(server_.Start());
  }

  // Runs a request to its end and hands back a copy of the result. ASSERT cannot be used in a
  // function that returns a value, so a request that is not done gives a recorded failure and an
  // empty result in place of reading an unfinished one.
  HttpResult Fetch(const std::string& url, const HttpLimits& limits = kLimits) {
    const HttpRequestPtr request = client_.Get(url, limits);
    PollUntilDone(client_, request);
    EXPECT_TRUE(request->done()) << url;
    return request->done() ? request->result() : HttpResult{};
  }

  testing::LoopbackServer server_;
  CurlHttpClient client_;
};

TEST_F(CurlHttpClientTest, AnswersWithTheBodyOfA2xxAnswerOnly) {
  const HttpResult hello = Fetch(server_.Url("/hello"));
  EXPECT_TRUE(hello.succeeded) << hello.error;
  EXPECT_EQ(hello.status, 200);
  EXPECT_EQ(hello.body, "hello");

  const HttpResult missing = Fetch(server_.Url("/missing"));
  EXPECT_FALSE(missing.succeeded);
  EXPECT_EQ(missing.status, 404);
  // The server does send "no such thing" with the 404; the client has to drop it so that a caller
  // cannot take it for content.
  EXPECT_EQ(missing.body, "") << "an error page is no answer";
  EXPECT_EQ(missing.error, "HTTP status 404");

  const HttpResult moved = Fetch(server_.Url("/moved"));
  EXPECT_TRUE(moved.succeeded) << moved.error;
  EXPECT_EQ(moved.body, "hello");
}

TEST_F(CurlHttpClientTest, RefusesAnAnswerLargerThanItsCapWithOrWithoutALength) {
  for (const char* path : {"/large", "/stream"}) {
    const HttpResult result = Fetch(server_.Url(path));
    EXPECT_FALSE(result.succeeded) << path;
    EXPECT_EQ(result.body, "") << path;
    EXPECT_THAT(result.error, HasSubstr("larger than 1024 bytes")) << path;
  }
  // Exactly 3000 bytes pass a cap of 3000, so the limit is inclusive. Limits not named here keep
  // their defaults.
  const HttpResult roomy = Fetch(server_.Url("/stream"), {.maxBytes = 3000});
  EXPECT_TRUE(roomy.succeeded) << roomy.error;
  EXPECT_EQ(roomy.body.size(), 3000u);
}

TEST_F(CurlHttpClientTest, SpeaksOnlyHttpAndHttpsRedirectsIncluded) {
  // The last URL starts as ordinary HTTP and is redirected to a file, so the protocol rule has to
  // hold for redirect targets too.
  for (const std::string& url : {std::string("file:///etc/passwd"), std::string("ftp://127.0.0.1/"),
                                 std::string("gopher://127.0.0.1/"), server_.Url("/to-file")}) {
    const HttpResult result = Fetch(url);
    EXPECT_FALSE(result.succeeded) << url;
    EXPECT_EQ(result.body, "") << url;
  }
}

TEST(CurlHttpClientRedirectTest, AnHttpsAddressIsRedirectedOnlyToHttps) {
  struct Case {
    const char* url;
    std::string_view protocols;
  } const cases[] = {
      {"https://promo.example.com/cross/", "https"},
      {"HTTPS://promo.example.com/cross/", "https"},
      {"Https://x", "https"},
      {"http://promo.example.com/cross/", "http,https"},
      {"http://x/https://y", "http,https"},
  };
  for (const Case& c : cases) EXPECT_EQ(RedirectProtocols(c.url), c.protocols) << c.url;
}

TEST(CurlHttpClientLimitsTest, AServerThatNeverAnswersEndsAtTheTimeLimitWhilePollsGoOn) {
  const testing::SilentServer silent;
  ASSERT_TRUE(silent.ready());
  CurlHttpClient client;
  const HttpRequestPtr request = client.Get(silent.Url("/cross/"), {.total = 300ms});
  client.Poll();
  EXPECT_FALSE(request->done()) << "a poll only moves the request on";
  const int polls = PollUntilDone(client, request);
  ASSERT_TRUE(request->done());
  EXPECT_FALSE(request->result().succeeded);
  EXPECT_THAT(request->result().error, HasSubstr("timed out"));
  // At 2 ms of sleep per poll, 300 ms allow up to about 150 polls; a client that blocked until the
  // timeout would show one or two. The bound of 10 still holds on a slow machine.
  EXPECT_GT(polls, 10) << "each poll returned while the server kept silent";
  EXPECT_EQ(client.underWay(), 0u);
}

TEST(CurlHttpClientLimitsTest, LettingGoOfARequestCancelsIt) {
  const testing::SilentServer silent;
  ASSERT_TRUE(silent.ready());
  CurlHttpClient client;
  HttpRequestPtr request = client.Get(silent.Url("/"), kLimits);
  client.Poll();
  EXPECT_EQ(client.underWay(), 1u);
  // The handle held here is what keeps the request wanted; dropping it is the whole cancellation,
  // and the next Poll has to clear it from the count.
  request.reset();
  client.Poll();
  EXPECT_EQ(client.underWay(), 0u);
}

// A server whose certificate no authority signed, as a stranger on the
// network would present for the promotion server's name.
TEST(CurlHttpClientTlsTest, RefusesAServerWhoseCertificateItCannotVerify) {
  if (!testing::Installed("openssl")) GTEST_SKIP() << "needs the openssl command";
  const testing::TempDirectory keys;
  const std::string cert = (keys.path() / "cert.pem").string();
  const std::string key = (keys.path() / "key.pem").string();
  ASSERT_TRUE(testing::CommandOutput(
      "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 "
      "-addext subjectAltName=IP:127.0.0.1 -keyout " +
      testing::ShellQuoted(key) + " -out " + testing::ShellQuoted(cert)));
  auto tls = std::make_unique<httplib::SSLServer>(cert.c_str(), key.c_str());
  ASSERT_TRUE(tls->is_valid());
  tls->Get("/cross/", [](const httplib::Request&, httplib::Response& r) {
    r.set_content("http://127.0.0.1/x.png|https://example.com", "text/plain");
  });
  testing::LoopbackServer server(std::move(tls));
  ASSERT_TRUE(server.Start());

  // The server itself works: a client that skips verification gets the answer.
  httplib::SSLClient trusting("127.0.0.1", server.port());
  trusting.enable_server_certificate_verification(false);
  const auto answer = trusting.Get("/cross/");
  ASSERT_TRUE(answer);
  EXPECT_THAT(answer->body, HasSubstr("x.png"));

  CurlHttpClient client;
  const HttpRequestPtr request = client.Get(server.Url("/cross/", "https"), kLimits);
  PollUntilDone(client, request);
  ASSERT_TRUE(request->done());
  EXPECT_FALSE(request->result().succeeded);
  EXPECT_EQ(request->result().body, "");
  // The error text has to name the certificate, since a refused connection or a timeout would meet
  // the two checks above as well.
  EXPECT_THAT(request->result().error, HasSubstr("certificate"));
}

}  // namespace
}  // namespace briskal
