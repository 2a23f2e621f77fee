#pragma once

#include <string>
#include <vector>

namespace briskal {

// What the house advertises, in the game's own words and pictures: the game
// hands it over, the house lays it out.
struct HouseCreative {
  struct Line {
    std::string picture;  // "Images/..."
    std::string title;
    std::string detail;
  };

  // The strip at the bottom.
  std::string bannerPicture;
  std::string bannerText;
  // The interstitial: a headline picture over a few lines.
  std::string interstitialHeadline;
  std::vector<Line> interstitialLines;
  std::string interstitialFooter;
  // The video: a title picture over pictures that take turns to pop.
  std::string videoTitle;
  std::vector<std::string> videoPictures;
  std::string videoText;
};

}  // namespace briskal
