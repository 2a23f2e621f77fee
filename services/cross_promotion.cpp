// The cross-promotion banner: ask the maker's server which other game to
// show, fetch its picture or take it from the cache, and show it as a modal
// window over everything.

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "core/game.h"
#include "core/saved_state.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/ui/outline.h"
#include "engine/ui/view_fill.h"
#include "persistence/date_time_text.h"
#include "platform/cache_directory.h"
#include "platform/picture_codec.h"
#include "services/banner_protocol.h"
#include "ui/logger.h"
#include "ui/palette.h"
#include "ui/place.h"
#include "ui/widget_defaults.h"
#include "ui/window_frame.h"

namespace briskal {
namespace {

constexpr int kJpegQuality = 75;
// The picture and its buttons with a margin of a fifth must fit the canvas.
constexpr float kMargin = 1.2f;
constexpr Color kShade{0, 0, 0, 0.3f};
constexpr Vec2 kDownloadSize{300, 80};
constexpr Vec2 kDownloadCaptionBox{270, 60};
constexpr std::int32_t kDownloadCaptionSize = 40;
constexpr int kDownloadAboveBottom = 80;
constexpr int kCloseInset = 10;
// As long as a picture file may be: the decoder takes nothing longer.
constexpr std::size_t kMaxCachedBytes = 64u << 20;

std::optional<CacheDirectory> BannerCache(const System& system) {
  if (auto folder = system.TemporaryCachePath()) return CacheDirectory(std::move(*folder));
  return std::nullopt;
}

}  // namespace

std::string Game::Language() const {
  return std::string(LanguageCode(services.system.Language()));
}

Routine Game::WWWBannerInfo() {
  if (CROSS_URL.empty()) {
    BRISKAL_LOG("WWWBannerInfo: no cross-promotion server in this build", &gameObject());
    co_return;
  }
  const HttpRequestPtr www = services.http.Get(
      BannerInfoAddress(CROSS_URL, services.platform, Language()), settings.bannerInfoLimits);
  co_await WaitUntilDone(www);
  if (!www->result().succeeded) {
    BRISKAL_LOG("WWWBannerInfo: no answer: " + www->result().error, &gameObject());
    co_return;
  }
  const auto answer = ParseBannerAnswer(www->result().body);
  if (!answer) co_return;  // the server has nothing to promote now
  const auto fileName = BannerFileName(answer->imageUrl);
  const auto cache = BannerCache(services.system);
  if (!fileName || !cache) {
    BRISKAL_LOG("WWWBannerInfo: no cache file for " + answer->imageUrl, &gameObject());
    co_return;
  }
  if (cache->Exists(*fileName)) {
    ShowCachedBanner(*cache, *fileName, answer->bannerLink);
    co_return;
  }
  StartRoutine(WWWBannerImage(answer->imageUrl, answer->bannerLink));
}

void Game::ShowCachedBanner(const CacheDirectory& cache, const std::string& fileName,
                            std::string_view link) {
  const auto bytes = cache.Read(fileName, kMaxCachedBytes);
  auto picture = bytes ? DecodePixels(*bytes) : std::nullopt;
  if (!picture) {
    // Removed, so that the next request downloads it afresh.
    BRISKAL_LOG("WWWBannerInfo: the cached " + fileName + " does not decode", &gameObject());
    cache.Remove(fileName);
    return;
  }
  if (!isBanner) ShowBanner(std::make_shared<const PixelData>(std::move(*picture)), link);
}

Routine Game::WWWBannerImage(std::string imageUrl, std::string bannerLink) {
  const HttpRequestPtr www = services.http.Get(imageUrl, settings.bannerImageLimits);
  co_await WaitUntilDone(www);
  if (!www->result().succeeded) {
    BRISKAL_LOG("WWWBannerImage: no picture: " + www->result().error, &gameObject());
    co_return;
  }
  auto picture = DecodePixels(www->result().body);
  const auto fileName = BannerFileName(imageUrl);
  const auto cache = BannerCache(services.system);
  if (!picture || !fileName || !cache) {
    BRISKAL_LOG("WWWBannerImage: " + imageUrl + " is no picture to show", &gameObject());
    co_return;
  }
  const auto bytes =
      StoredAsPng(*fileName) ? EncodePng(*picture) : EncodeJpeg(*picture, kJpegQuality);
  // Cached even while a banner is open, for the next request.
  if (!bytes || !cache->Write(*fileName, *bytes)) {
    BRISKAL_LOG("WWWBannerImage: cannot cache " + *fileName, &gameObject());
    co_return;
  }
  if (!isBanner) ShowBanner(std::make_shared<const PixelData>(std::move(*picture)), bannerLink);
}

void Game::ShowBanner(std::shared_ptr<const PixelData> texture, std::string_view link) {
  isBanner = true;
  bannerLink = link;
  const int w = texture->width;
  const int h = texture->height;

  // Darkens everything beneath and takes every touch: the banner is modal.
  GameObject& window =
      CreateImage("BG", SpritePtr{}, {W_WIDTH, W_HEIGHT}, kShade, ImageType::kSliced);
  window.AddComponent<ViewFill>();
  Place(window, *bannerView, {0, 0, 0});

  const Vec2 native{static_cast<float>(w), static_cast<float>(h)};
  auto sprite = std::make_shared<const Sprite>(Sprite{"", native, {}, std::move(texture)});
  GameObject& banner = CreateImage("Banner", std::move(sprite), kNativeSize, ImageType::kSimple);
  Place(banner, window, {0, BANNER_HEIGHT * 0.5f, 0});
  if (native.x * kMargin > W_WIDTH || native.y * kMargin > W_HEIGHT) {
    const float s = 1 / std::max(native.x * kMargin / W_WIDTH, native.y * kMargin / W_HEIGHT);
    banner.localScale = {s, s, 1};
  }

  GameObject& download = CreateButton(
      "Download", "Images/bt_green_s", kDownloadSize,
      [this, &window] {
        PlaySound(buttonSound, 1, 0);
        services.links.Open(bannerLink);
        CloseBanner(window);
      },
      "", "");
  // Integer halves, as the layout was drawn: 801 high puts it at -320 as 800 does.
  Place(download, banner, {0, static_cast<float>(-h / 2 + kDownloadAboveBottom), 0});
  GameObject& caption = CreateLabel("Download", COMMON_FONT, "DOWNLOAD", kDownloadCaptionSize,
                                    kWhite, kDownloadCaptionBox, TextAnchor::kMiddleCenter, 1);
  caption.AddComponent<Outline>().effectColor = kBlack;
  Place(caption, download, {0, 0, 0});

  CreateCloseButton(
      *this, banner,
      {static_cast<float>(w / 2 - kCloseInset), static_cast<float>(h / 2 - kCloseInset), 0},
      [this, &window] {
        PlaySound(buttonSound, 1, 0);
        CloseBanner(window);
      });

  prefs.SetString(SavedKey::Banner, FormatDateTime(services.clock.UtcNow()));
}

void Game::CloseBanner(GameObject& window) {
  scene().Destroy(window);
  isBanner = false;
}

}  // namespace briskal
