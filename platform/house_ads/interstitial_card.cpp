/*
 * Builds a modal card with the house promotion and keeps its close button disabled until a delay
 * has passed. Open lays out the pictures and labels, then adds the component to the card's root
 * object, which Dismiss later destroys. OnCreate fixes the moment of closing from the scene's
 * clock, and OnUpdate compares the two to drive the button and the countdown badge. A click on the
 * button ends in Close, which removes the card and then calls the callback; Dismiss alone removes
 * it without a call.
 */
#include "platform/house_ads/interstitial_card.h"

#include <cmath>
#include <string>
#include <utility>

#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "platform/house_ads/house_creative.h"
#include "platform/overlay/modal_card.h"
#include "platform/overlay/overlay.h"

namespace briskal {
namespace {

// Offsets count from the panel's centre with y upwards, so its top edge is at 390 and its bottom
// edge at -390.
constexpr Vec2 kInterstitialPanel{560, 780};
constexpr float kHeadlineY = 300;
constexpr float kFirstLineY = 150;
// Three lines land at 150, 5 and -140. A fourth would sit at -285, on top of the footer at -300.
constexpr float kLineStep = 145;
constexpr float kFooterY = -300;
constexpr Vec2 kIcon{96, 96};
constexpr float kIconX = -185;
constexpr float kTextX = 60;
constexpr Vec2 kTextBox{330, 46};
constexpr Vec2 kBadge{58, 58};

}  // namespace

InterstitialCard& InterstitialCard::Open(const Overlay& overlay, GameObject& layer,
                                         const HouseCreative& creative, float closeDelay,
                                         std::function<void()> onClosed) {
  const ModalCard card =
      OpenModalCard(overlay, layer, "House Interstitial", kInterstitialPanel, "", {});
  GameObject& panel = card.panel;
  overlay.AddImage(panel, "Headline", creative.interstitialHeadline, {}, {0, kHeadlineY, 0});
  overlay.AddLabel(panel, "Tag", "AD", OverlayFont::kCaption, 22, kOverlayIvory, {60, 30},
                   {-kInterstitialPanel.x / 2 + 50, kInterstitialPanel.y / 2 - 34, 0});
  float y = kFirstLineY;
  for (const HouseCreative::Line& line : creative.interstitialLines) {
    overlay.AddImage(panel, "Icon", line.picture, kIcon, {kIconX, y, 0});
    overlay.AddLabel(panel, "Title", line.title, OverlayFont::kCaption, 38, kOverlayGold, kTextBox,
                     {kTextX, y + 22, 0}, TextAnchor::kMiddleLeft);
    overlay.AddLabel(panel, "Detail", line.detail, OverlayFont::kCaption, 26, kOverlayIvory,
                     kTextBox, {kTextX, y - 22, 0}, TextAnchor::kMiddleLeft);
    y -= kLineStep;
  }
  overlay.AddLabel(panel, "Footer", creative.interstitialFooter, OverlayFont::kCaption, 26,
                   kOverlayIvory, {kInterstitialPanel.x - 80, 40}, {0, kFooterY, 0});
  // Until the cross wakes up, a badge over it counts the seconds down.
  GameObject& badge =
      overlay.AddImage(card.close.gameObject(), "Countdown", "Images/number_bg", kBadge, {});
  // The text is a child of the badge, which lets OnUpdate hide both by switching off the text's
  // parent.
  GameObject& seconds =
      overlay.AddLabel(badge, "Seconds", "", OverlayFont::kNumber, 36, kOverlayDigits, kBadge, {});
  // The order matters: the component needs the finished button and text, and the click handler
  // below needs the component's address.
  auto& self = card.root.AddComponent<InterstitialCard>(card.close, *seconds.GetComponent<Text>(),
                                                        closeDelay, std::move(onClosed));
  // The card decides when a click on the cross counts.
  card.close.AddOnClick([interstitial = &self] { interstitial->Close(); });
  return self;
}

InterstitialCard::InterstitialCard(Button& close, Text& countdown, float closeDelay,
                                   std::function<void()> onClosed)
    : close_(&close),
      countdown_(&countdown),
      closeDelay_(closeDelay),
      onClosed_(std::move(onClosed)) {}

void InterstitialCard::OnCreate() {
  closableAt_ = time().time + static_cast<double>(closeDelay_);
  // Sets the button and the badge at once, because the countdown text was built empty.
  OnUpdate();
}

bool InterstitialCard::closable() const noexcept {
  return time().time >= closableAt_;
}

void InterstitialCard::OnUpdate() {
  const double left = closableAt_ - time().time;
  close_->SetInteractable(left <= 0);
  countdown_->gameObject().parent()->SetActive(left > 0);
  // Rounding up shows 3 for 2.1 seconds left and 1 for the last fraction, so the badge disappears
  // without showing 0.
  if (left > 0) countdown_->text = std::to_string(static_cast<int>(std::ceil(left)));
}

void InterstitialCard::Close() {
  // The button's state is only as fresh as the last update, so the clock is asked again. A click
  // after the card has gone does nothing.
  if (!closable() || gone_) return;
  // Taken out first because Dismiss clears the field; the call then comes last, from a local, and
  // reads no member of the removed card.
  const auto closed = std::exchange(onClosed_, {});
  Dismiss();
  if (closed) closed();
}

void InterstitialCard::Dismiss() {
  // Cleared before the check, so whatever the callback captured is let go even when the card has
  // already gone.
  onClosed_ = {};
  if (std::exchange(gone_, true)) return;
  scene().Destroy(gameObject());
}

}  // namespace briskal
