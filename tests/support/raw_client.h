#pragma once

// A client that writes what it likes on a connection, as an attacker does:
// half a request, a flood of headers, a body nobody asked for.
//
//   RawClient client("http://127.0.0.1:8080");
//   client.Send("GET / HTTP/1.1\r\n");
//   std::string answer = client.Answer(1s);

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <string>
#include <string_view>

namespace briskal::testing {

// On a connection to the server of `url` ("http://HOST:PORT", IPv6 in brackets).
class RawClient {
 public:
  explicit RawClient(const std::string& url) {
    const std::string hostPort = url.substr(url.find("//") + 2);
    const auto colon = hostPort.rfind(':');
    std::string host = hostPort.substr(0, colon);
    if (host.starts_with('[')) host = host.substr(1, host.size() - 2);
    addrinfo* found = nullptr;
    addrinfo hints{};
    hints.ai_flags = AI_NUMERICHOST;
    hints.ai_socktype = SOCK_STREAM;
    if (getaddrinfo(host.c_str(), hostPort.substr(colon + 1).c_str(), &hints, &found) != 0) return;
    socket_ = socket(found->ai_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket_ >= 0 && connect(socket_, found->ai_addr, found->ai_addrlen) != 0) {
      close(socket_);
      socket_ = -1;
    }
    freeaddrinfo(found);
  }
  RawClient(const RawClient&) = delete;
  RawClient& operator=(const RawClient&) = delete;
  ~RawClient() {
    if (socket_ >= 0) close(socket_);
  }

  [[nodiscard]] bool connected() const noexcept { return socket_ >= 0; }
  // False once the server stopped taking it.
  bool Send(std::string_view bytes) {
    while (!bytes.empty()) {
      const ssize_t sent = send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
      if (sent <= 0) return false;
      bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
  }
  // What the server says until it closes the connection or `patience` runs out.
  std::string Answer(std::chrono::milliseconds patience = std::chrono::seconds(5)) {
    std::string answer;
    std::array<char, 4096> piece;
    const auto end = std::chrono::steady_clock::now() + patience;
    for (;;) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          end - std::chrono::steady_clock::now());
      pollfd waiting{socket_, POLLIN, 0};
      if (left.count() <= 0 || poll(&waiting, 1, static_cast<int>(left.count())) != 1) return answer;
      const ssize_t got = recv(socket_, piece.data(), piece.size(), 0);
      if (got <= 0) return answer;
      answer.append(piece.data(), static_cast<std::size_t>(got));
    }
  }

 private:
  int socket_ = -1;
};

}  // namespace briskal::testing
