#pragma once

// cpp-httplib's server with the limits that keep one client from holding
// it: a worker meets a connection only once its whole request head has
// arrived, so a client that trickles its headers costs a slot in one poll
// loop, never a worker. What it may send is bounded in bytes and in time,
// and it sends no body at all.

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace briskal::promo {

struct ServerLimits {
  // To send the whole request line and headers, from the connection (or
  // the end of the previous answer) on.
  std::chrono::milliseconds requestTime{5000};
  // To take a whole answer: the game gives up on a picture after 60 s.
  std::chrono::milliseconds answerTime{60'000};
  std::size_t headBytes = 8192;     // request line and headers together
  std::size_t workers = 8;          // answering at once
  std::size_t waiting = 512;        // connections sending their request at once
  std::size_t requestsPerConnection = 5;
};

class GuardedServer final : public httplib::Server {
 public:
  explicit GuardedServer(const ServerLimits& limits);
  GuardedServer(const GuardedServer&) = delete;
  GuardedServer& operator=(const GuardedServer&) = delete;
  ~GuardedServer() override;

 private:
  struct Connection {
    int socket = -1;
    std::string buffered;  // what arrived and httplib has not read yet
    std::size_t served = 0;
    std::chrono::steady_clock::time_point deadline;
  };

  // Called by httplib for each accepted connection, on the accepting thread.
  bool process_and_close_socket(socket_t sock) override;
  void Admit(Connection connection);
  void Gate();
  void Work();
  void Answer(Connection connection);

  const ServerLimits limits_;
  std::mutex mutex_;
  std::condition_variable ready_;
  bool stopping_ = false;
  std::vector<Connection> admitted_;  // for the gate to take
  std::deque<Connection> heads_;      // whole request heads, for a worker
  int wake_[2] = {-1, -1};            // wakes the gate's poll
  std::thread gate_;
  std::vector<std::thread> workers_;
};

}  // namespace briskal::promo
