/*
 * Lays out the house banner as one image across the canvas's full width, with the creative's
 * picture, its words and the tag as children. Sizes are shares of the strip's height, and the text
 * takes the width left over.
 */
#include "platform/house_ads/banner_strip.h"

#include "engine/game_object.h"
#include "platform/house_ads/house_creative.h"
#include "platform/overlay/overlay.h"

namespace briskal {
namespace {

constexpr Color kText{1, 0.9f, 0.55f, 1};
constexpr Color kTag{1, 1, 1, 0.6f};

}  // namespace

GameObject& OpenBannerStrip(const Overlay& overlay, GameObject& layer,
                            const HouseCreative& creative, float height) {
  const Vec2 canvas = overlay.CanvasSize();
  // Positions run from the canvas's centre: on a canvas 1000 high, a strip of 100 is centred at
  // -450 and ends at the lower edge, -500.
  GameObject& strip = overlay.AddImage(layer, "House Banner", "Images/house_banner",
                                       {canvas.x, height}, {0, (height - canvas.y) / 2, 0});
  // Everything keeps to the strip's height: the picture at the left, the
  // "AD" tag at the right, the words between them.
  const float left = -canvas.x / 2;
  const float picture = height * 0.8f;
  overlay.AddImage(strip, "Picture", creative.bannerPicture, {picture, picture},
                   {left + height * 0.7f, 0, 0});
  const float textLeft = left + height * 1.4f;
  // At width 1000 and height 100, the picture spans -470 to -390, the text -360 to 410 and the tag
  // 415 to 485.
  const float textWidth = canvas.x / 2 - height * 0.9f - textLeft;
  overlay.AddLabel(strip, "Text", creative.bannerText, OverlayFont::kCaption,
                   static_cast<int>(height * 0.5f), kText, {textWidth, height * 0.8f},
                   {textLeft + textWidth / 2, 0, 0});
  overlay.AddLabel(strip, "Tag", "AD", OverlayFont::kCaption, static_cast<int>(height * 0.3f), kTag,
                   {height * 0.7f, height * 0.5f}, {canvas.x / 2 - height * 0.5f, 0, 0});
  return strip;
}

}  // namespace briskal
