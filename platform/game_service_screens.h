#pragma once

#include <optional>
#include <string>
#include <vector>

namespace briskal {

class GameObject;
class Overlay;

// The local game service's two screens: modal cards over the game, closed
// by their cross.

struct AchievementLine {
  std::string name;
  std::string description;
  double percent = 0;   // 100: unlocked
  std::string updated;  // when it last rose, local time; empty when never reported
};

void OpenAchievementsScreen(const Overlay& overlay, GameObject& layer,
                            const std::vector<AchievementLine>& lines);

struct LeaderboardLine {
  std::string name;
  std::string description;
  std::optional<std::string> best;  // the player's best score, written out
  std::string updated;              // when it was reported, local time
};

void OpenLeaderboardScreen(const Overlay& overlay, GameObject& layer, const LeaderboardLine& line);

}  // namespace briskal
