#pragma once

// The notices a player gets about the saved game: when the game can no longer
// save, and when the save it found was damaged. Each is a card over the top
// of the machine screen, above the reels and buttons, so that play goes on
// beneath it. A tap closes it, or it goes by itself.

#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "ui/widget_factory.h"

namespace briskal {

inline constexpr std::string_view kSavingNoticeTitle = "PROGRESS NOT SAVED";
// {reason} stands for the store's reason: "the disk is full".
inline constexpr std::string_view kSavingNoticeText =
    "Your progress cannot be saved because {reason}. You can keep playing, but this "
    "session will be lost when the game closes.";
inline constexpr std::string_view kSavingNoticeHint = "TAP TO CLOSE";
inline constexpr float kSavingNoticeSeconds = 12;

// The notice's text for the reason.
[[nodiscard]] std::string SavingNoticeText(std::string_view reason);

inline constexpr std::string_view kDamagedSaveTitle = "SAVED GAME DAMAGED";
// {file} stands for where the damaged file was moved.
inline constexpr std::string_view kDamagedSaveText =
    "Your saved game was damaged, so a fresh game has started. The old file is kept as\n{file}";
[[nodiscard]] std::string DamagedSaveText(std::string_view file);

// The two notices share one card. The game feeds them from the store's
// persistence watch and from the damaged save it found at start.
class SavingNotices {
 public:
  // The cards hang on `bannerView`, none while it is missing, below the top
  // of a canvas `canvasHeight` tall; `click` sounds the tap that closes one.
  SavingNotices(WidgetFactory widgets, GameObject* bannerView, float canvasHeight,
                std::function<void()> click)
      : widgets_(widgets),
        bannerView_(bannerView),
        canvasHeight_(canvasHeight),
        click_(std::move(click)) {}

  // Progress cannot be saved, and why; play goes on beneath it.
  void ShowSavingNotice(std::string_view reason) const;
  // The saved game was damaged, a fresh one started, and where the old file was kept.
  void ShowDamagedSaveNotice(std::string_view copy) const;

 private:
  // The card: a heading, a text, a hint to tap.
  void ShowNoticeCard(const std::string& name, std::string_view heading,
                      const std::string& body) const;

  WidgetFactory widgets_;
  GameObject* bannerView_;
  float canvasHeight_;
  std::function<void()> click_;
};

}  // namespace briskal
