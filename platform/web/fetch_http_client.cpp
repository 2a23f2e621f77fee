/*
 * Runs HTTP GETs through the browser's fetch and brings their results back to C++ by polling. Get
 * starts a JavaScript transfer under a fresh id and keeps a weak reference to the request, while
 * timers, status, body and error live in a map on the JavaScript side. Poll looks for transfers
 * that have ended, copies their results into C++ memory and finishes the requests. A map entry
 * stays until briskal_fetch_forget removes it: once its result is taken, when the request has been
 * dropped, or when the client is destroyed.
 */
#include "platform/web/fetch_http_client.h"

#include <emscripten.h>

#include <algorithm>
#include <cctype>
#include <string>

namespace briskal {
namespace {

// JavaScript, which clang-format would take for C++.
// clang-format off
// Starts a GET; the browser keeps its state in Module.briskalFetches by id.
EM_JS(void, briskal_fetch_start,
      (int id, const char* address, double connectMs, double totalMs, double maxBytes), {
  const fetches = Module.briskalFetches || (Module.briskalFetches = new Map());
  const url = UTF8ToString(address);
  const controller = new AbortController();
  const transfer = {controller: controller, done: false, status: 0, body: null, error: ""};
  fetches.set(id, transfer);
  let why = "";
  const abort = function(reason) {
    if (transfer.done) return;
    // Set before the abort: the rejection that follows ends in the catch below, which prefers this
    // text to the browser's own message.
    why = reason;
    controller.abort();
  };
  const finish = function(error, body) {
    // The first outcome stands, so a rejection arriving after the transfer has ended or been
    // forgotten changes nothing.
    if (transfer.done) return;
    clearTimeout(transfer.connectTimer);
    clearTimeout(transfer.totalTimer);
    transfer.done = true;
    transfer.error = error;
    transfer.body = body;
  };
  transfer.connectTimer = setTimeout(function() {
    abort("no connection within " + connectMs + " ms");
  }, connectMs);
  transfer.totalTimer = setTimeout(function() {
    abort("no whole answer within " + totalMs + " ms");
  }, totalMs);
  const read = async function() {
    const response = await fetch(url, {
      signal: controller.signal, redirect: "follow", credentials: "omit", cache: "no-store"
    });
    // The headers are here; from now on the total timer alone guards the body.
    clearTimeout(transfer.connectTimer);
    transfer.status = response.status;
    if (!response.ok) {
      finish("HTTP status " + response.status, null);
      // The outcome is already recorded, so this abort just drops the unread body.
      controller.abort();
      return;
    }
    // Read as it streams in, so that no answer past the limit is held whole.
    const chunks = [];
    let length = 0;
    const reader = response.body.getReader();
    for (;;) {
      const part = await reader.read();
      if (part.done) break;
      length += part.value.length;
      // Checked before the chunk is kept: with a limit of 1000, chunks of 600 and 500 make 1100
      // and fail, while exactly 1000 passes.
      if (length > maxBytes) {
        abort("the answer is larger than " + maxBytes + " bytes");
        // Returning raises no error for the catch, so the failure is recorded here, with the text
        // abort has just stored.
        finish(why, null);
        return;
      }
      chunks.push(part.value);
    }
    // An empty answer still gets an array, so its length reads 0 and not the -1 of a failure.
    const body = new Uint8Array(length);
    let at = 0;
    for (const chunk of chunks) {
      body.set(chunk, at);
      at += chunk.length;
    }
    finish("", body);
  };
  read().catch(function(error) {
    finish(why || "the request failed: " + (error && error.message ? error.message : error), null);
  });
});

// 1 once the request has ended, 0 while it runs, -1 for an unknown id.
EM_JS(int, briskal_fetch_done, (int id), {
  const transfer = Module.briskalFetches && Module.briskalFetches.get(id);
  return transfer ? (transfer.done ? 1 : 0) : -1;
});

// This and the getters below need an id that is in the map; TakeResult checks that first.
EM_JS(int, briskal_fetch_status, (int id), { return Module.briskalFetches.get(id).status; });

// The body's length; -1 when the request failed.
EM_JS(int, briskal_fetch_body_length, (int id), {
  const body = Module.briskalFetches.get(id).body;
  return body ? body.length : -1;
});

EM_JS(void, briskal_fetch_copy_body, (int id, char* into),
      { HEAPU8.set(Module.briskalFetches.get(id).body, into); });

EM_JS(int, briskal_fetch_error_length, (int id),
      { return lengthBytesUTF8(Module.briskalFetches.get(id).error); });

EM_JS(void, briskal_fetch_copy_error, (int id, char* into, int size),
      { stringToUTF8(Module.briskalFetches.get(id).error, into, size); });

// Aborts a request still under way and forgets it.
EM_JS(void, briskal_fetch_forget, (int id), {
  const fetches = Module.briskalFetches;
  const transfer = fetches && fetches.get(id);
  if (!transfer) return;
  if (!transfer.done) {
    clearTimeout(transfer.connectTimer);
    clearTimeout(transfer.totalTimer);
    // Marked done before the abort, so that the rejection it causes finds finish closed. The
    // timers are cleared above because finish will no longer do it.
    transfer.done = true;
    transfer.controller.abort();
  }
  fetches.delete(id);
});
// clang-format on

[[nodiscard]] HttpResult TakeResult(int id) {
  if (briskal_fetch_done(id) < 0) return HttpResult::Failure("the request was lost");
  HttpResult result;
  result.status = briskal_fetch_status(id);
  if (const int length = briskal_fetch_body_length(id); length >= 0) {
    result.succeeded = true;
    result.body.resize(static_cast<std::size_t>(length));
    if (length > 0) briskal_fetch_copy_body(id, result.body.data());
  } else {
    // One byte more for the terminating zero: an error of 20 bytes gets a buffer of 21 and is cut
    // back to 20.
    const int size = briskal_fetch_error_length(id) + 1;
    std::string error(static_cast<std::size_t>(size), '\0');
    briskal_fetch_copy_error(id, error.data(), size);
    error.resize(static_cast<std::size_t>(size - 1));
    result.error = std::move(error);
  }
  briskal_fetch_forget(id);
  return result;
}

// http: or https:, in any case, as the desktop's client takes them.
[[nodiscard]] bool IsWebAddress(std::string_view url) noexcept {
  // A blob: address that wraps an https one yields the scheme "blob:https" and is refused; one
  // without "://" fails at once.
  const auto colon = url.find("://");
  if (colon == std::string_view::npos) return false;
  std::string scheme(url.substr(0, colon));
  std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return scheme == "http" || scheme == "https";
}

}  // namespace

FetchHttpClient::~FetchHttpClient() {
  for (const Transfer& transfer : transfers_) briskal_fetch_forget(transfer.id);
}

HttpRequestPtr FetchHttpClient::Get(std::string_view url, const HttpLimits& limits) {
  auto request = std::make_shared<HttpRequest>(std::string(url));
  // Only web addresses: fetch would also read data: and blob: ones.
  if (!IsWebAddress(url)) {
    request->Finish(HttpResult::Failure("not an http or https address"));
    return request;
  }
  const int id = nextId_++;
  briskal_fetch_start(id, request->url().c_str(), static_cast<double>(limits.connect.count()),
                      static_cast<double>(limits.total.count()),
                      static_cast<double>(limits.maxBytes));
  // Held weakly, so a caller cancels a request by letting go of it; the next Poll then aborts the
  // transfer.
  transfers_.push_back({id, request});
  return request;
}

void FetchHttpClient::Poll() {
  // Loops over a fixed list: finishing a request may start another.
  std::vector<Transfer> ended;
  std::erase_if(transfers_, [&](const Transfer& transfer) {
    if (transfer.request.expired()) {
      briskal_fetch_forget(transfer.id);
      return true;
    }
    // An unknown id (-1) leaves the list too, and TakeResult turns it into a failure instead of
    // leaving the request waiting.
    if (briskal_fetch_done(transfer.id) == 0) return false;
    ended.push_back(transfer);
    return true;
  });
  for (const Transfer& transfer : ended) {
    HttpResult result = TakeResult(transfer.id);
    // Locked again because finishing an earlier request in this loop may have released this one.
    if (const HttpRequestPtr request = transfer.request.lock()) request->Finish(std::move(result));
  }
}

}  // namespace briskal
