#pragma once

// Servers on the loopback address for tests of the game's web requests: an
// HTTP server of the test's own handlers on a port it picked free, and one
// that takes connections and never answers.

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <thread>

namespace briskal::testing {

// Serves the handlers that the test adds to `server()` before Start.
class LoopbackServer {
 public:
  explicit LoopbackServer(
      std::unique_ptr<httplib::Server> server = std::make_unique<httplib::Server>())
      : server_(std::move(server)) {}
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;
  ~LoopbackServer() {
    // A stop before the loop has begun would be lost, and the join would hang.
    while (thread_.joinable() && !server_->is_running()) std::this_thread::yield();
    server_->stop();
    if (thread_.joinable()) thread_.join();
  }

  [[nodiscard]] httplib::Server& server() noexcept { return *server_; }
  // False when no port could be had.
  bool Start() {
    // One request a connection: a client's idle connection would otherwise
    // keep the server's worker, and so its stop, waiting for seconds.
    server_->set_keep_alive_max_count(1);
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) return false;
    // Bound is listening: connections wait in the backlog until the loop takes them.
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    return true;
  }
  [[nodiscard]] int port() const noexcept { return port_; }
  [[nodiscard]] std::string Url(const std::string& path, const std::string& scheme = "http") const {
    return scheme + "://127.0.0.1:" + std::to_string(port_) + path;
  }

 private:
  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  int port_ = 0;
};

// Listens and lets the system take connections into its backlog, but never
// reads or writes: a server that is there and never answers.
class SilentServer {
 public:
  SilentServer() : socket_(socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (socket_ < 0 || bind(socket_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        listen(socket_, 8) != 0 ||
        getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
      return;
    port_ = ntohs(address.sin_port);
  }
  SilentServer(const SilentServer&) = delete;
  SilentServer& operator=(const SilentServer&) = delete;
  ~SilentServer() {
    if (socket_ >= 0) close(socket_);
  }

  [[nodiscard]] bool ready() const noexcept { return port_ > 0; }
  [[nodiscard]] std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

 private:
  int socket_;
  int port_ = 0;
};

}  // namespace briskal::testing
