#pragma once

#include <curl/curl.h>

#include <memory>
#include <string_view>
#include <vector>

#include "platform/http_client.h"

namespace briskal {

// The schemes a request may be redirected to: an https address only ever
// to https (a redirect to http would hand the answer to anyone on the way);
// an http one to either.
[[nodiscard]] const char* RedirectProtocols(std::string_view url) noexcept;

// HTTP GET on libcurl's multi interface, moved on by Poll from the frame
// loop. Only http and https, redirects included, and never from https down
// to http; TLS peers are verified against the system's certificates.
class CurlHttpClient final : public HttpClient {
 public:
  CurlHttpClient();
  CurlHttpClient(const CurlHttpClient&) = delete;
  CurlHttpClient& operator=(const CurlHttpClient&) = delete;
  ~CurlHttpClient() override;

  [[nodiscard]] HttpRequestPtr Get(std::string_view url, const HttpLimits& limits) override;
  void Poll() override;
  [[nodiscard]] std::size_t underWay() const noexcept { return transfers_.size(); }

 private:
  struct Transfer;

  void DropCancelled();
  void Remove(Transfer& transfer);

  struct EasyCleanup {
    void operator()(CURL* easy) const noexcept { curl_easy_cleanup(easy); }
  };
  struct MultiCleanup {
    void operator()(CURLM* multi) const noexcept { curl_multi_cleanup(multi); }
  };
  std::unique_ptr<CURLM, MultiCleanup> multi_;
  std::vector<std::unique_ptr<Transfer>> transfers_;
};

}  // namespace briskal
