#include "tools/promo/guarded_server.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>

namespace briskal::promo {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::string_view kHeadEnd = "\r\n\r\n";
constexpr std::string_view kTooLarge =
    "HTTP/1.1 431 Request Header Fields Too Large\r\nConnection: close\r\nContent-Length: 0\r\n\r\n";
constexpr std::string_view kTooSlow =
    "HTTP/1.1 408 Request Timeout\r\nConnection: close\r\nContent-Length: 0\r\n\r\n";
constexpr std::size_t kReadPiece = 4096;

void Close(int socket) {
  shutdown(socket, SHUT_RDWR);
  close(socket);
}

// A last word to a client being dropped; never waits for it.
void CloseWith(int socket, std::string_view answer) {
  (void)send(socket, answer.data(), answer.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
  Close(socket);
}

int MillisecondsUntil(Clock::time_point deadline) {
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
  return static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
}

[[nodiscard]] bool HasBody(const httplib::Request& request) {
  return request.has_header("Transfer-Encoding") ||
         (request.has_header("Content-Length") && request.get_header_value("Content-Length") != "0");
}

// The connection as httplib reads and writes it: first what the gate read,
// then the socket, each wait bounded by the exchange's deadlines.
class DeadlineStream final : public httplib::Stream {
 public:
  DeadlineStream(int socket, std::string& buffered, Clock::time_point readBy,
                 Clock::time_point writeBy)
      : socket_(socket), buffered_(buffered), readBy_(readBy), writeBy_(writeBy) {}

  bool is_readable() const override {
    return !buffered_.empty() || Wait(POLLIN, readBy_);
  }
  bool is_writable() const override { return Wait(POLLOUT, writeBy_); }

  ssize_t read(char* ptr, size_t size) override {
    if (buffered_.empty()) {
      if (!Wait(POLLIN, readBy_)) return -1;
      std::array<char, kReadPiece> piece;
      const ssize_t got = recv(socket_, piece.data(), piece.size(), MSG_DONTWAIT);
      if (got <= 0) return -1;
      buffered_.append(piece.data(), static_cast<std::size_t>(got));
    }
    const std::size_t n = std::min(size, buffered_.size());
    std::copy_n(buffered_.begin(), n, ptr);
    buffered_.erase(0, n);
    return static_cast<ssize_t>(n);
  }

  ssize_t write(const char* ptr, size_t size) override {
    if (!Wait(POLLOUT, writeBy_)) return -1;
    return send(socket_, ptr, size, MSG_DONTWAIT | MSG_NOSIGNAL);
  }

  void get_remote_ip_and_port(std::string& ip, int& port) const override {
    Address(getpeername, ip, port);
  }
  void get_local_ip_and_port(std::string& ip, int& port) const override {
    Address(getsockname, ip, port);
  }
  socket_t socket() const override { return socket_; }

 private:
  [[nodiscard]] bool Wait(short events, Clock::time_point deadline) const {
    pollfd waiting{socket_, events, 0};
    int ready = 0;
    do ready = poll(&waiting, 1, MillisecondsUntil(deadline));
    while (ready < 0 && errno == EINTR);
    return ready == 1 && (waiting.revents & events) != 0;
  }

  void Address(int (*which)(int, sockaddr*, socklen_t*), std::string& ip, int& port) const {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    std::array<char, NI_MAXHOST> host{};
    std::array<char, NI_MAXSERV> service{};
    if (which(socket_, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
        getnameinfo(reinterpret_cast<sockaddr*>(&address), length, host.data(), host.size(),
                    service.data(), service.size(), NI_NUMERICHOST | NI_NUMERICSERV) != 0)
      return;
    ip = host.data();
    port = std::atoi(service.data());
  }

  int socket_;
  std::string& buffered_;
  Clock::time_point readBy_;
  Clock::time_point writeBy_;
};

// httplib hands each accepted connection to its task queue; this one runs
// the hand-over at once, as it only passes the connection to the gate.
class HandOver final : public httplib::TaskQueue {
 public:
  void enqueue(std::function<void()> fn) override { fn(); }
  void shutdown() override {}
};

}  // namespace

GuardedServer::GuardedServer(const ServerLimits& limits) : limits_(limits) {
  new_task_queue = [] { return new HandOver; };
  // Nothing here takes a body: it is refused before a byte of it is read.
  set_payload_max_length(0);
  set_expect_100_continue_handler([](const httplib::Request&, httplib::Response& response) {
    response.status = 413;
    response.set_header("Connection", "close");
    return 413;
  });
  set_pre_routing_handler([](const httplib::Request& request, httplib::Response& response) {
    if (!HasBody(request)) return HandlerResponse::Unhandled;
    response.status = 413;
    response.set_header("Connection", "close");
    return HandlerResponse::Handled;
  });
  if (pipe2(wake_, O_CLOEXEC | O_NONBLOCK) != 0) wake_[0] = wake_[1] = -1;
  gate_ = std::thread([this] { Gate(); });
  for (std::size_t i = 0; i < limits_.workers; ++i) workers_.emplace_back([this] { Work(); });
}

GuardedServer::~GuardedServer() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  ready_.notify_all();
  if (wake_[1] >= 0) (void)::write(wake_[1], "x", 1);
  gate_.join();
  for (std::thread& worker : workers_) worker.join();
  for (const Connection& c : admitted_) Close(c.socket);
  for (const Connection& c : heads_) Close(c.socket);
  for (const int fd : wake_)
    if (fd >= 0) close(fd);
}

bool GuardedServer::process_and_close_socket(socket_t sock) {
  Admit({sock, {}, 0, Clock::now() + limits_.requestTime});
  return true;
}

void GuardedServer::Admit(Connection connection) {
  {
    const std::lock_guard lock(mutex_);
    if (stopping_ || wake_[1] < 0) {
      Close(connection.socket);
      return;
    }
    admitted_.push_back(std::move(connection));
  }
  (void)::write(wake_[1], "x", 1);
}

void GuardedServer::Gate() {
  std::vector<Connection> waiting;
  std::vector<pollfd> polled;
  for (;;) {
    {
      const std::lock_guard lock(mutex_);
      if (stopping_) break;
      for (Connection& c : admitted_) {
        // Past the bound the newest is turned away, not an older one nearly done.
        if (waiting.size() < limits_.waiting)
          waiting.push_back(std::move(c));
        else
          Close(c.socket);
      }
      admitted_.clear();
    }
    polled.assign(1, pollfd{wake_[0], POLLIN, 0});
    auto next = Clock::now() + limits_.requestTime;
    for (const Connection& c : waiting) {
      polled.push_back({c.socket, POLLIN, 0});
      next = std::min(next, c.deadline);
    }
    if (poll(polled.data(), polled.size(), MillisecondsUntil(next)) < 0 && errno != EINTR) break;
    if (polled[0].revents != 0) {
      std::array<char, 64> drained;
      while (::read(wake_[0], drained.data(), drained.size()) > 0) {
      }
    }
    const auto now = Clock::now();
    std::vector<Connection> kept;
    for (std::size_t i = 0; i < waiting.size(); ++i) {
      Connection& c = waiting[i];
      if (polled[i + 1].revents != 0) {
        std::array<char, kReadPiece> piece;
        const std::size_t room = limits_.headBytes + 1 - std::min(c.buffered.size(), limits_.headBytes);
        const ssize_t got =
            recv(c.socket, piece.data(), std::min(room, piece.size()), MSG_DONTWAIT);
        if (got <= 0) {
          Close(c.socket);
          continue;
        }
        c.buffered.append(piece.data(), static_cast<std::size_t>(got));
      }
      const std::size_t end = c.buffered.find(kHeadEnd);
      if (end != std::string::npos && end + kHeadEnd.size() <= limits_.headBytes) {
        {
          const std::lock_guard lock(mutex_);
          heads_.push_back(std::move(c));
        }
        ready_.notify_one();
      } else if (c.buffered.size() >= limits_.headBytes) {
        CloseWith(c.socket, kTooLarge);
      } else if (now >= c.deadline) {
        // An idle connection kept open between requests just ends.
        if (c.buffered.empty())
          Close(c.socket);
        else
          CloseWith(c.socket, kTooSlow);
      } else {
        kept.push_back(std::move(c));
      }
    }
    waiting = std::move(kept);
  }
  for (const Connection& c : waiting) Close(c.socket);
}

void GuardedServer::Work() {
  for (;;) {
    std::unique_lock lock(mutex_);
    ready_.wait(lock, [this] { return stopping_ || !heads_.empty(); });
    if (stopping_) return;
    Connection connection = std::move(heads_.front());
    heads_.pop_front();
    lock.unlock();
    Answer(std::move(connection));
  }
}

void GuardedServer::Answer(Connection connection) {
  const auto now = Clock::now();
  DeadlineStream stream(connection.socket, connection.buffered, now + limits_.requestTime,
                        now + limits_.answerTime);
  const bool last = ++connection.served >= limits_.requestsPerConnection;
  bool closed = false;
  bool body = false;
  const bool answered = process_request(stream, last, closed, [&body](httplib::Request& request) {
    // One range or none: many ranges of one file would be built into one
    // answer many times its size. The whole file is a valid answer to them.
    if (request.ranges.size() > 1) request.ranges.clear();
    body = HasBody(request);
  });
  // A refused body was never read: what follows cannot be a request.
  if (!answered || closed || last || body) {
    Close(connection.socket);
    return;
  }
  connection.deadline = Clock::now() + limits_.requestTime;
  Admit(std::move(connection));
}

}  // namespace briskal::promo
