#include "platform/curl_http_client.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace briskal {
namespace {

constexpr long kMaxRedirects = 5;

// Runs curl_global_init once, on first use, and remembers the outcome for later clients.
[[nodiscard]] bool GlobalInit() noexcept {
  static const bool ok = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  return ok;
}

}  // namespace

const char* RedirectProtocols(std::string_view url) noexcept {
  constexpr std::string_view kHttps = "https://";
  const bool secure =
      url.size() >= kHttps.size() &&
      std::equal(kHttps.begin(), kHttps.end(), url.begin(), [](char a, char b) {
        return a == std::tolower(static_cast<unsigned char>(b));
      });
  return secure ? "https" : "http,https";
}

// libcurl keeps raw pointers to this object and its error buffer, so it must stay at one address
// until its handle is removed.
struct CurlHttpClient::Transfer {
  std::unique_ptr<CURL, EasyCleanup> easy;
  std::weak_ptr<HttpRequest> request;
  std::size_t maxBytes = 0;
  std::string body;
  bool tooLarge = false;
  std::array<char, CURL_ERROR_SIZE> error{};

  // The body never exceeds maxBytes, so the subtraction cannot wrap: with a limit of 100 and 90
  // received, 10 more bytes pass and 11 end the transfer.
  static std::size_t Write(char* data, std::size_t size, std::size_t count, void* self) {
    auto& transfer = *static_cast<Transfer*>(self);
    const std::size_t bytes = size * count;
    // An answer that announced no length is cut off here; a short count ends the transfer.
    if (bytes > transfer.maxBytes - transfer.body.size()) {
      transfer.tooLarge = true;
      return 0;
    }
    transfer.body.append(data, bytes);
    return bytes;
  }

  [[nodiscard]] HttpResult Result(CURLcode code) {
    HttpResult result;
    curl_easy_getinfo(easy.get(), CURLINFO_RESPONSE_CODE, &result.status);
    // Tested first, because a short count from Write arrives here as a general write error that
    // would hide the cause.
    if (tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
      result.error = "the answer is larger than " + std::to_string(maxBytes) + " bytes";
    } else if (code != CURLE_OK) {
      result.error = error[0] ? error.data() : curl_easy_strerror(code);
    } else if (result.status < 200 || result.status > 299) {
      result.error = "HTTP status " + std::to_string(result.status);
    } else {
      result.succeeded = true;
      result.body = std::move(body);
    }
    return result;
  }
};

// A null multi handle is allowed for: Get then answers each request with a failure.
CurlHttpClient::CurlHttpClient() : multi_(GlobalInit() ? curl_multi_init() : nullptr) {}

// Transfers still running are dropped without finishing their requests.
CurlHttpClient::~CurlHttpClient() {
  while (!transfers_.empty()) Remove(*transfers_.back());
}

HttpRequestPtr CurlHttpClient::Get(std::string_view url, const HttpLimits& limits) {
  auto request = std::make_shared<HttpRequest>(std::string(url));
  auto transfer = std::make_unique<Transfer>();
  if (multi_) transfer->easy.reset(curl_easy_init());
  CURL* easy = transfer->easy.get();
  if (!easy) {
    request->Finish(HttpResult::Failure("no HTTP client"));
    return request;
  }
  transfer->request = request;
  transfer->maxBytes = limits.maxBytes;

  curl_easy_setopt(easy, CURLOPT_URL, request->url().c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, RedirectProtocols(request->url()));
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(limits.connect.count()));
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(limits.total.count()));
  curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBytes));
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::Write);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->error.data());
  curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
  if (curl_multi_add_handle(multi_.get(), easy) != CURLM_OK) {
    request->Finish(HttpResult::Failure("cannot start the request"));
    return request;
  }
  transfers_.push_back(std::move(transfer));
  return request;
}

void CurlHttpClient::Poll() {
  DropCancelled();
  if (transfers_.empty()) return;
  int running = 0;
  curl_multi_perform(multi_.get(), &running);
  int queued = 0;
  while (CURLMsg* message = curl_multi_info_read(multi_.get(), &queued)) {
    if (message->msg != CURLMSG_DONE) continue;
    Transfer* transfer = nullptr;
    curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
    if (!transfer) continue;
    // Must come before Remove, which destroys the transfer and invalidates the message that holds
    // the result code.
    if (const HttpRequestPtr request = transfer->request.lock())
      request->Finish(transfer->Result(message->data.result));
    Remove(*transfer);
  }
}

void CurlHttpClient::DropCancelled() {
  std::vector<Transfer*> cancelled;
  // Gathers first, since Remove erases from the list being walked.
  for (const auto& transfer : transfers_)
    if (transfer->request.expired()) cancelled.push_back(transfer.get());
  for (Transfer* transfer : cancelled) Remove(*transfer);
}

void CurlHttpClient::Remove(Transfer& transfer) {
  // The easy handle has to leave the multi handle before the erase cleans it up. After the erase
  // the reference no longer refers to a live transfer.
  curl_multi_remove_handle(multi_.get(), transfer.easy.get());
  std::erase_if(transfers_, [&](const auto& t) { return t.get() == &transfer; });
}

}  // namespace briskal
