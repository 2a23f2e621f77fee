#pragma once

#include <memory>
#include <vector>

#include "platform/http_client.h"

namespace briskal {

// HTTP GET through the browser's fetch, under the same limits as the desktop:
// no answer's headers within the connect time, or no whole answer within the
// total time, aborts the request, and so does a body past the size limit,
// read as it streams in. The browser answers between frames; Poll hands the
// finished requests their results on the main thread. The browser decides
// what the page may ask: another origin must allow it (CORS), and an https
// page asks no http address.
class FetchHttpClient final : public HttpClient {
 public:
  FetchHttpClient() = default;
  FetchHttpClient(const FetchHttpClient&) = delete;
  FetchHttpClient& operator=(const FetchHttpClient&) = delete;
  ~FetchHttpClient() override;

  [[nodiscard]] HttpRequestPtr Get(std::string_view url, const HttpLimits& limits) override;
  void Poll() override;

 private:
  struct Transfer {
    int id;
    std::weak_ptr<HttpRequest> request;
  };
  std::vector<Transfer> transfers_;
  int nextId_ = 1;
};

}  // namespace briskal
