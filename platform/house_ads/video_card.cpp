/*
 * Plays a timed card of popping pictures with a countdown and a progress bar, and reports how it
 * ended. Open builds the parts and hands the moving ones to the component. OnUpdate works out the
 * whole picture from the time since OnCreate instead of adding up frame steps, so a slow frame
 * causes no drift. Running out of time and the skip button both go through End, which empties the
 * callback before calling it, so one outcome is reported; Dismiss reports none.
 */
#include "platform/house_ads/video_card.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "platform/house_ads/house_creative.h"
#include "platform/overlay/modal_card.h"
#include "platform/overlay/overlay.h"

namespace briskal {
namespace {

constexpr Vec2 kVideoPanel{560, 800};
constexpr float kTitleY = 250;
constexpr float kTitleScale = 0.85f;
constexpr float kPicturesY = 40;
constexpr float kPictureStep = 125;
constexpr float kPictureScale = 0.75f;
constexpr float kTextY = -85;
constexpr float kBarY = -175;
constexpr Vec2 kBar{440, 22};
constexpr float kCountdownY = -250;
constexpr Color kTrack{0, 0, 0, 0.55f};
constexpr Color kFill{1, 0.78f, 0.2f, 1};

// Each picture pops in turn, one beat each; a pop swells and settles.
constexpr double kBeat = 0.5;
// At the peak of a pop a picture reaches 0.75 * 1.35, about 1.01 of its own size.
constexpr float kPop = 0.35f;

}  // namespace

VideoCard& VideoCard::Open(const Overlay& overlay, GameObject& layer, const HouseCreative& creative,
                           float seconds, std::function<void(ShowCompletionState)> onEnd) {
  const ModalCard card = OpenModalCard(overlay, layer, "House Video", kVideoPanel, "Skip", {});
  GameObject& panel = card.panel;
  GameObject& title = overlay.AddImage(panel, "Title", creative.videoTitle, {}, {0, kTitleY, 0});
  title.localScale = {kTitleScale, kTitleScale, 1};
  overlay.AddLabel(panel, "Tag", "AD", OverlayFont::kCaption, 22, kOverlayIvory, {60, 30},
                   {-kVideoPanel.x / 2 + 50, kVideoPanel.y / 2 - 34, 0});

  std::vector<GameObject*> pictures;
  const float count = static_cast<float>(creative.videoPictures.size());
  // Centres the row on x = 0: three pictures stand at -125, 0 and 125, a single one at 0. Without
  // pictures the loop does not run and x goes unused.
  float x = -kPictureStep * (count - 1) / 2;
  for (const auto& picture : creative.videoPictures) {
    GameObject& p = overlay.AddImage(panel, "Picture", picture, {}, {x, kPicturesY, 0});
    p.localScale = {kPictureScale, kPictureScale, 1};
    pictures.push_back(&p);
    x += kPictureStep;
  }
  overlay.AddLabel(panel, "Text", creative.videoText, OverlayFont::kCaption, 32, kOverlayIvory,
                   {kVideoPanel.x - 80, 44}, {0, kTextY, 0});
  overlay.AddImage(panel, "Track", "", kBar, {0, kBarY, 0}, kTrack);
  // Same place and size as the track; OnUpdate reveals a growing share of it through fillAmount.
  GameObject& bar = overlay.AddImage(panel, "Progress", "", kBar, {0, kBarY, 0}, kFill);
  GameObject& countdown = overlay.AddLabel(panel, "Countdown", "", OverlayFont::kNumber, 56,
                                           kOverlayDigits, {220, 70}, {0, kCountdownY, 0});

  auto& self =
      card.root.AddComponent<VideoCard>(std::move(pictures), *countdown.GetComponent<Text>(),
                                        *bar.GetComponent<Image>(), seconds, std::move(onEnd));
  // Added once the component exists, as it captures its address. A skip counts from the first
  // moment, with no delay.
  card.close.AddOnClick([video = &self] { video->End(ShowCompletionState::kSkipped); });
  return self;
}

VideoCard::VideoCard(std::vector<GameObject*> pictures, Text& countdown, Image& progress,
                     float seconds, std::function<void(ShowCompletionState)> onEnd)
    : pictures_(std::move(pictures)),
      countdown_(&countdown),
      progress_(&progress),
      seconds_(seconds),
      onEnd_(std::move(onEnd)) {}

void VideoCard::OnCreate() {
  startedAt_ = time().time;
  // Fills in the countdown and the bar at once. With a length of zero or less this first update
  // already ends the video, and the callback runs from within OnCreate.
  OnUpdate();
}

void VideoCard::OnUpdate() {
  const double played = time().time - startedAt_;
  const double left = static_cast<double>(seconds_) - played;
  // Tested before anything is drawn: past this point the length is greater than the time played,
  // so the division below has a positive divisor, and an ended card is not updated further.
  if (left <= 0) {
    End(ShowCompletionState::kCompleted);
    return;
  }
  progress_->fillAmount = static_cast<float>(played / static_cast<double>(seconds_));
  // Rounded up, so 12.5 seconds left reads 00:13 and the last fraction of a second 00:01. A longer
  // video with 75 seconds left would read 01:15.
  const int whole = static_cast<int>(std::ceil(left));
  const auto twoDigits = [](int n) { return std::string(n < 10 ? "0" : "") + std::to_string(n); };
  countdown_->text = twoDigits(whole / 60) + ":" + twoDigits(whole % 60);

  // The remainder below would divide by zero without pictures.
  if (pictures_.empty()) return;
  // The whole part picks the picture and the fraction places it within its pop. With three
  // pictures at 1.75 seconds, beats is 3.5: picture 3 % 3 = 0 is halfway through its beat, where
  // the sine peaks at 1.
  const double beats = played / kBeat;
  const auto current = static_cast<std::size_t>(beats) % pictures_.size();
  // Reduced motion: the symbols take their turns without swelling.
  const auto swell = scene().reducedMotion()
                         ? 0.0f
                         : static_cast<float>(std::sin((beats - std::floor(beats)) * 3.14159265));
  // Every picture is written each time, so the one whose turn has just passed returns to its
  // resting scale.
  for (std::size_t i = 0; i < pictures_.size(); ++i) {
    const float scale = kPictureScale * (1 + (i == current ? kPop * swell : 0));
    pictures_[i]->localScale = {scale, scale, 1};
  }
}

// A second call finds no callback and a card already gone, so a skip that arrives after the video
// has run out changes nothing.
void VideoCard::End(ShowCompletionState state) {
  const auto ended = std::exchange(onEnd_, {});
  Dismiss();
  if (ended) ended(state);
}

// When End calls this it has already taken the callback; called directly, clearing it drops the
// report. Only the first call destroys the card.
void VideoCard::Dismiss() {
  onEnd_ = {};
  if (std::exchange(gone_, true)) return;
  scene().Destroy(gameObject());
}

}  // namespace briskal
