#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tools/promo/catalogue.h"

namespace httplib {
class Server;
}

namespace briskal::promo {

struct ServerSetup {
  Catalogue catalogue;
  std::optional<std::filesystem::path> pictures;  // served under /pictures/
  std::string publicUrl;  // how the game reaches this server, for the picture addresses
};

// GET /cross/?title=T&platform=P&lang=L answers "picture|link" for the most
// specific entry (404 when the title has none, 400 without a title);
// GET /pictures/NAME serves the pictures folder.
void AddRoutes(httplib::Server& server, const ServerSetup& setup);

// The pictures the catalogue names that are not in the folder, one message each.
[[nodiscard]] std::vector<std::string> MissingPictures(
    const Catalogue& catalogue, const std::optional<std::filesystem::path>& pictures);

}  // namespace briskal::promo
