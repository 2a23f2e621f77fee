#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/routine.h"

namespace briskal {

// The bounds of one request: no answer may keep a routine waiting for long
// or fill the memory, whatever the server does.
struct HttpLimits {
  std::chrono::milliseconds connect{10'000};
  std::chrono::milliseconds total{30'000};
  std::size_t maxBytes = 64 * 1024;  // of the body
};

struct HttpResult {
  bool succeeded = false;  // a 2xx answer, received whole within the limits
  long status = 0;         // the HTTP status; 0 when no answer came
  std::string body;        // only when it succeeded
  std::string error;       // why not, for the debug log

  [[nodiscard]] static HttpResult Failure(std::string why) {
    HttpResult result;
    result.error = std::move(why);
    return result;
  }
};

// One GET under way. The client fills in the result on the main thread, in
// its Poll; a routine waits for it with `co_await WaitUntilDone(request)`.
// Letting go of the request cancels it.
class HttpRequest final : public OutsideWork {
 public:
  explicit HttpRequest(std::string url) : url_(std::move(url)) {}

  [[nodiscard]] const std::string& url() const noexcept { return url_; }
  [[nodiscard]] bool done() const noexcept override { return result_.has_value(); }
  // Only once done.
  [[nodiscard]] const HttpResult& result() const { return result_.value(); }

  void Finish(HttpResult result) { result_ = std::move(result); }

 private:
  std::string url_;
  std::optional<HttpResult> result_;
};

using HttpRequestPtr = std::shared_ptr<HttpRequest>;

// HTTP GET for the game. Nothing blocks: the frame loop calls Poll once a
// frame, which moves the transfers on and finishes those that ended.
class HttpClient {
 public:
  virtual ~HttpClient() = default;
  [[nodiscard]] virtual HttpRequestPtr Get(std::string_view url, const HttpLimits& limits) = 0;
  // Cheap when nothing is under way.
  virtual void Poll() = 0;
};

}  // namespace briskal
