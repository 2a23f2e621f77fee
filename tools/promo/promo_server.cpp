#include "tools/promo/promo_server.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <httplib.h>

#include <array>
#include <cctype>
#include <cerrno>
#include <memory>
#include <set>

namespace briskal::promo {
namespace {

constexpr std::size_t kPiece = 64 * 1024;

struct OpenFile {
  explicit OpenFile(int descriptor) : fd(descriptor) {}
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  ~OpenFile() { close(fd); }
  int fd;
};

// The picture NAME of the folder: a regular file right in it, never through
// a symbolic link. Null, with `why`, otherwise.
std::shared_ptr<OpenFile> OpenPicture(int folder, const std::string& name, off_t& size,
                                      std::string& why) {
  const int fd = openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    why = errno == ELOOP ? "is a symbolic link" : "is missing";
    return nullptr;
  }
  auto file = std::make_shared<OpenFile>(fd);
  struct stat status {};
  if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    why = "is no regular file";
    return nullptr;
  }
  size = status.st_size;
  return file;
}

std::string ContentType(const std::string& name) {
  const std::string extension = name.substr(name.rfind('.') + 1);
  std::string lower;
  for (const char c : extension) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower == "png") return "image/png";
  if (lower == "jpg" || lower == "jpeg") return "image/jpeg";
  return "application/octet-stream";
}

// The folder stays open for the server's life: a folder renamed or
// replaced by a link later still serves only what it held.
struct PictureFolder {
  explicit PictureFolder(const std::filesystem::path& path)
      : fd(open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}
  PictureFolder(const PictureFolder&) = delete;
  PictureFolder& operator=(const PictureFolder&) = delete;
  ~PictureFolder() {
    if (fd >= 0) close(fd);
  }
  int fd;
  std::set<std::string, std::less<>> names;  // the catalogue's, the only ones served
};

}  // namespace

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
  if (!setup.pictures) return;
  auto folder = std::make_shared<PictureFolder>(*setup.pictures);
  for (const CatalogueEntry& entry : setup.catalogue.entries())
    if (entry.servesOwnPicture()) folder->names.insert(entry.picture);
  server.Get("/pictures/(.+)", [folder](const httplib::Request& request,
                                        httplib::Response& response) {
    const std::string name = request.matches[1];
    off_t size = 0;
    std::string why;
    const auto file =
        folder->names.contains(name) ? OpenPicture(folder->fd, name, size, why) : nullptr;
    if (!file) {
      response.status = 404;
      return;
    }
    // Read as it is sent, a piece at a time: an answer costs a piece of memory.
    response.set_content_provider(
        static_cast<std::size_t>(size), ContentType(name),
        [file](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
          std::array<char, kPiece> piece;
          const ssize_t got = pread(file->fd, piece.data(), std::min(length, piece.size()),
                                    static_cast<off_t>(offset));
          return got > 0 && sink.write(piece.data(), static_cast<std::size_t>(got));
        });
  });
}

std::vector<std::string> MissingPictures(const Catalogue& catalogue,
                                         const std::optional<std::filesystem::path>& pictures) {
  std::vector<std::string> missing;
  const std::optional<PictureFolder> folder =
      pictures ? std::optional<PictureFolder>(std::in_place, *pictures) : std::nullopt;
  for (const CatalogueEntry& entry : catalogue.entries()) {
    if (!entry.servesOwnPicture()) continue;
    const std::string where = "line " + std::to_string(entry.line) + ": ";
    off_t size = 0;
    std::string why;
    if (!pictures)
      missing.push_back(where + entry.picture +
                        " is a file name, and no --pictures folder is given");
    else if (!OpenPicture(folder->fd, entry.picture, size, why))
      missing.push_back(where + "no picture " + (*pictures / entry.picture).string() + ": it " +
                        why);
  }
  return missing;
}

}  // namespace briskal::promo
