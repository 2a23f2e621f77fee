#include "platform/game_service_screens.h"

#include <cmath>
#include <string>
#include <utility>

#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "platform/overlay/modal_card.h"
#include "platform/overlay/overlay.h"

namespace briskal {
namespace {

constexpr Color kDim{1, 1, 1, 0.4f};
constexpr Color kUnlocked{0.55f, 1, 0.45f, 1};
constexpr Color kLockedStar{0.45f, 0.45f, 0.5f, 0.6f};
constexpr Color kRowShade{0, 0, 0, 0.28f};

// The cross takes the card away.
ModalCard OpenScreen(const Overlay& overlay, GameObject& layer, std::string name, Vec2 panel) {
  const ModalCard card = OpenModalCard(overlay, layer, std::move(name), panel, "", {});
  // The click comes after this function has returned, so the handler keeps the root's address and
  // not a reference to the local card.
  card.close.AddOnClick([root = &card.root] { root->scene().Destroy(*root); });
  return card;
}

constexpr Vec2 kAchievementsPanel{600, 1010};
constexpr float kRowHeight = 104;
constexpr float kFirstRowY = 330;

std::string Status(const AchievementLine& line) {
  if (line.updated.empty()) return "Locked";
  if (line.percent >= 100) return "Unlocked\n" + line.updated;
  // Held to the scale: a file edited by hand may hold any number below 100.
  const double whole = line.percent > 0 ? std::floor(line.percent) : 0;
  return std::to_string(static_cast<int>(whole)) + " %";
}

}  // namespace

void OpenAchievementsScreen(const Overlay& overlay, GameObject& layer,
                            const std::vector<AchievementLine>& lines) {
  const ModalCard card = OpenScreen(overlay, layer, "Achievements Screen", kAchievementsPanel);
  GameObject& panel = card.panel;
  overlay.AddLabel(panel, "Title", "ACHIEVEMENTS", OverlayFont::kCaption, 46, kOverlayGold,
                   {420, 60}, {0, kAchievementsPanel.y / 2 - 62, 0});
  // Rows go down from 330 in steps of 104, which leaves 10 units between rows 94 high. Eight fit:
  // the last is centred at -398, while a ninth at -502 would reach past the panel's edge at -505.
  float y = kFirstRowY;
  for (const AchievementLine& line : lines) {
    const bool unlocked = line.percent >= 100;
    GameObject& row = overlay.AddImage(panel, "Achievement", "", {kAchievementsPanel.x - 60, 94},
                                       {0, y, 0}, kRowShade);
    // Across a row 540 wide, the star takes -263 to -207, the texts -195 to 95 and the status 115
    // to 265, so none overlap.
    overlay.AddImage(row, "Star", "Images/star", {56, 56}, {-235, 0, 0},
                     unlocked ? Color{} : kLockedStar);
    overlay.AddLabel(row, "Name", line.name, OverlayFont::kCaption, 30,
                     unlocked ? kOverlayGold : kOverlayIvory, {290, 38}, {-50, 20, 0},
                     TextAnchor::kMiddleLeft);
    overlay.AddLabel(row, "Description", line.description, OverlayFont::kCaption, 20, kOverlayIvory,
                     {290, 30}, {-50, -20, 0}, TextAnchor::kMiddleLeft);
    overlay.AddLabel(row, "Status", Status(line), OverlayFont::kCaption, 20,
                     unlocked ? kUnlocked : kDim, {150, 70}, {190, 0, 0});
    y -= kRowHeight;
  }
}

namespace {

constexpr Vec2 kLeaderboardPanel{560, 540};

}  // namespace

void OpenLeaderboardScreen(const Overlay& overlay, GameObject& layer, const LeaderboardLine& line) {
  const ModalCard card = OpenScreen(overlay, layer, "Leaderboard Screen", kLeaderboardPanel);
  GameObject& panel = card.panel;
  const float top = kLeaderboardPanel.y / 2;
  overlay.AddLabel(panel, "Title", "LEADERBOARD", OverlayFont::kCaption, 46, kOverlayGold,
                   {420, 60}, {0, top - 62, 0});
  overlay.AddLabel(panel, "Name", line.name, OverlayFont::kCaption, 34, kOverlayIvory, {440, 44},
                   {0, top - 135, 0});
  overlay.AddLabel(panel, "Description", line.description, OverlayFont::kCaption, 22, kDim,
                   {460, 30}, {0, top - 175, 0});

  GameObject& row = overlay.AddImage(panel, "Player", "", {kLeaderboardPanel.x - 80, 120},
                                     {0, -30, 0}, kRowShade);
  overlay.AddLabel(row, "Rank", "#1", OverlayFont::kCaption, 44, kOverlayGold, {80, 60},
                   {-190, 0, 0});
  overlay.AddLabel(row, "Player Name", "You", OverlayFont::kCaption, 32, kOverlayIvory, {100, 50},
                   {-95, 0, 0}, TextAnchor::kMiddleLeft);
  overlay.AddLabel(row, "Best", line.best.value_or("0"), OverlayFont::kNumber, 56, kOverlayDigits,
                   {270, 70}, {95, 0, 0}, TextAnchor::kMiddleRight);
  overlay.AddLabel(panel, "Reported",
                   line.best ? "Best reported " + line.updated : "No wins reported yet",
                   OverlayFont::kCaption, 24, kOverlayIvory, {460, 36}, {0, -150, 0});
}

}  // namespace briskal
