#pragma once

#include <string>

namespace briskal {

// The ids the game service issued for this game's entries, 18 characters each.
struct GPGSIds {
  std::string achievement_super_triple;
  std::string achievement_briskal;
  std::string achievement_triple_red_7;
  std::string achievement_triple_purple_7;
  std::string achievement_triple_7;
  std::string achievement_triple_3bar;
  std::string achievement_triple_2bar;
  std::string achievement_triple_1bar;
  std::string leaderboard_total_wins;
};

}  // namespace briskal
