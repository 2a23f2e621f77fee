#pragma once

// briskal-promo as a child process on the loopback address, on a port it
// picked free itself, so that tests may run side by side.
//
//   PromoServer promo(catalogue, pictures);
//   ASSERT_TRUE(promo.ready());
//   settings.crossUrl = promo.CrossUrl();

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/child_process.h"

namespace briskal::testing {

class PromoServer {
 public:
  // `options` go on its command line after the catalogue and the pictures.
  PromoServer(const std::filesystem::path& catalogue,
              const std::optional<std::filesystem::path>& pictures,
              const std::vector<std::string>& options = {});
  PromoServer(const PromoServer&) = delete;
  PromoServer& operator=(const PromoServer&) = delete;
  ~PromoServer();

  // It read its catalogue and listens.
  [[nodiscard]] bool ready() const noexcept { return !url_.empty(); }
  // "http://127.0.0.1:PORT", or the --host given in `options`
  [[nodiscard]] const std::string& url() const noexcept { return url_; }
  [[nodiscard]] pid_t pid() const noexcept { return process_ ? process_->pid() : -1; }
  // The game's base address for the title.
  [[nodiscard]] std::string CrossUrl(const std::string& title = "briskal") const {
    return url_ + "/cross/?title=" + title;
  }

 private:
  int output_ = -1;  // the server's standard output
  std::optional<ChildProcess> process_;
  std::string url_;
};

}  // namespace briskal::testing
