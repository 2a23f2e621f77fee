// The cross-promotion banner: ask the maker's server which other game to
// show, fetch its picture or take it from the cache, and show it as a modal
// window over everything.

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "core/game.h"
#include "core/saved_state.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/ui/outline.h"
#include "engine/ui/view_fill.h"
#include "persistence/date_time_text.h"
#include "platform/background_task.h"
#include "platform/cache_directory.h"
#include "platform/picture_codec.h"
#include "services/banner_protocol.h"
#include "ui/logger.h"
#include "ui/palette.h"
#include "ui/place.h"
#include "ui/widget_defaults.h"
#include "ui/widget_factory.h"
#include "ui/window_frame.h"
#include "platform/stop_token.h"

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
// The buttons scale with the picture, but never below this: a picture of 4096
// pixels a side would shrink them to an eighth, too small to press.
constexpr float kSmallestButtonScale = 0.75f;
// As long as a picture file may be: the decoder takes nothing longer.
constexpr std::size_t kMaxCachedBytes = 64u << 20;

std::optional<CacheDirectory> BannerCache(const System& system) {
  if (auto folder = system.TemporaryCachePath()) return CacheDirectory(BannerFolder(*folder));
  return std::nullopt;
}

// What the decoding hands back: the pixels, and for a download the bytes to
// cache them as; nullopt where either could not be made.
struct DecodedBanner {
  std::optional<PixelData> picture;
  std::optional<std::string> stored;
};
using BannerDecoding = BackgroundTask<DecodedBanner>;

// Decoding (and encoding a download for the cache) runs off the frame loop.
std::shared_ptr<BannerDecoding> StartDecoding(std::string bytes, std::optional<bool> storeAsPng) {
  return BannerDecoding::Start([bytes = std::move(bytes), storeAsPng](StopToken stop) {
    DecodedBanner decoded{DecodePixels(bytes, {}, stop), std::nullopt};
    if (decoded.picture && storeAsPng && !stop.stop_requested())
      decoded.stored =
          *storeAsPng ? EncodePng(*decoded.picture) : EncodeJpeg(*decoded.picture, kJpegQuality);
    return decoded;
  });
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
  if (!cache->Exists(*fileName)) {
    StartRoutine(WWWBannerImage(answer->imageUrl, answer->bannerLink));
    co_return;
  }
  auto bytes = cache->Read(*fileName, kMaxCachedBytes);
  const auto decoding = StartDecoding(bytes ? std::move(*bytes) : std::string(), std::nullopt);
  co_await WaitUntilDone(decoding);
  DecodedBanner decoded = *decoding->Take();
  if (!decoded.picture) {
    // Removed, so that the next request downloads it afresh. The banners'
    // own folder holds nothing but the pictures the game cached there.
    BRISKAL_LOG("WWWBannerInfo: the cached " + *fileName + " does not decode", &gameObject());
    cache->Remove(*fileName);
    co_return;
  }
  if (!isBanner)
    ShowBanner(std::make_shared<const PixelData>(std::move(*decoded.picture)), answer->bannerLink);
}

Routine Game::WWWBannerImage(std::string imageUrl, std::string bannerLink) {
  const HttpRequestPtr www = services.http.Get(imageUrl, settings.bannerImageLimits);
  co_await WaitUntilDone(www);
  if (!www->result().succeeded) {
    BRISKAL_LOG("WWWBannerImage: no picture: " + www->result().error, &gameObject());
    co_return;
  }
  const auto fileName = BannerFileName(imageUrl);
  const auto cache = BannerCache(services.system);
  if (!fileName || !cache) {
    BRISKAL_LOG("WWWBannerImage: no cache file for " + imageUrl, &gameObject());
    co_return;
  }
  const auto decoding = StartDecoding(www->result().body, StoredAsPng(*fileName));
  co_await WaitUntilDone(decoding);
  DecodedBanner decoded = *decoding->Take();
  if (!decoded.picture) {
    BRISKAL_LOG("WWWBannerImage: " + imageUrl + " is no picture to show", &gameObject());
    co_return;
  }
  // Cached even while a banner is open, for the next request.
  if (!decoded.stored || !cache->Write(*fileName, *decoded.stored)) {
    BRISKAL_LOG("WWWBannerImage: cannot cache " + *fileName, &gameObject());
    co_return;
  }
  if (!isBanner)
    ShowBanner(std::make_shared<const PixelData>(std::move(*decoded.picture)), bannerLink);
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
  float s = 1;
  if (native.x * kMargin > W_WIDTH || native.y * kMargin > W_HEIGHT) {
    s = 1 / std::max(native.x * kMargin / W_WIDTH, native.y * kMargin / W_HEIGHT);
    banner.localScale = {s, s, 1};
  }
  // Held at their smallest scale, the buttons keep their insets from the
  // picture's edges in the same proportion, so they stay on the picture.
  const float grow = std::max(s, kSmallestButtonScale) / s;
  const Vec3 buttonScale{grow, grow, 1};

  GameObject& download = CreateButton(
      "Download", "Images/bt_green_s", kDownloadSize,
      [this, &window] {
        PlaySound(buttonSound, 1, 0);
        services.links.Open(bannerLink);
        CloseBanner(window);
      },
      "", "");
  // Integer halves, as the layout was drawn: 801 high puts it at -320 as 800 does.
  Place(download, banner,
        {0, static_cast<float>(-h / 2) + static_cast<float>(kDownloadAboveBottom) * grow, 0});
  download.localScale = buttonScale;
  GameObject& caption = CreateLabel("Download", COMMON_FONT, "DOWNLOAD", kDownloadCaptionSize,
                                    kWhite, kDownloadCaptionBox, TextAnchor::kMiddleCenter, 1);
  caption.AddComponent<Outline>().effectColor = kBlack;
  Place(caption, download, {0, 0, 0});

  GameObject& close = CreateCloseButton(
      widgets(), banner,
      {static_cast<float>(w / 2) - static_cast<float>(kCloseInset) * grow,
       static_cast<float>(h / 2) - static_cast<float>(kCloseInset) * grow, 0},
      [this, &window] {
        PlaySound(buttonSound, 1, 0);
        CloseBanner(window);
      });
  close.localScale = buttonScale;

  prefs.SetString(SavedKey::Banner, FormatDateTime(services.clock.UtcNow()));
}

void Game::CloseBanner(GameObject& window) {
  scene().Destroy(window);
  isBanner = false;
}

}  // namespace briskal
