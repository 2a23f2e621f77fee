#include "tools/promo/promo_server.h"

#include <httplib.h>

#include <system_error>

namespace briskal::promo {

void AddRoutes(httplib::Server& server, const ServerSetup& setup) {
  // The game in a web browser asks from its page's origin; what is served
  // here is public and asked for without credentials.
  server.set_default_headers({{"Access-Control-Allow-Origin", "*"}});
  server.Get("/cross/", [&setup](const httplib::Request& request, httplib::Response& response) {
    if (!request.has_param("title")) {
      response.status = 400;
      response.set_content("no title asked for\n", "text/plain");
      return;
    }
    const CatalogueEntry* entry =
        setup.catalogue.Find(request.get_param_value("title"), request.get_param_value("platform"),
                             request.get_param_value("lang"));
    if (!entry) {
      response.status = 404;
      return;
    }
    // No line end: the game takes the whole body, and the link is its last piece.
    response.set_content(AnswerFor(*entry, setup.publicUrl), "text/plain; charset=utf-8");
  });
  if (setup.pictures) server.set_mount_point("/pictures/", setup.pictures->string());
}

std::vector<std::string> MissingPictures(const Catalogue& catalogue,
                                         const std::optional<std::filesystem::path>& pictures) {
  std::vector<std::string> missing;
  for (const CatalogueEntry& entry : catalogue.entries()) {
    if (!entry.servesOwnPicture()) continue;
    std::error_code error;
    const std::string where = "line " + std::to_string(entry.line) + ": ";
    if (!pictures)
      missing.push_back(where + entry.picture +
                        " is a file name, and no --pictures folder is given");
    else if (!std::filesystem::is_regular_file(*pictures / entry.picture, error))
      missing.push_back(where + "no picture " + (*pictures / entry.picture).string());
  }
  return missing;
}

}  // namespace briskal::promo
