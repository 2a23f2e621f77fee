#pragma once

#include <functional>
#include <vector>

#include "engine/component.h"
#include "platform/ad_networks.h"

namespace briskal {

class GameObject;
class Image;
class Overlay;
class Text;
struct HouseCreative;

// The house video on screen: an animated card of the game's own pictures
// that plays for its length with a countdown and a progress bar. Played to
// the end it reports completed; its "Skip" button reports skipped.
class VideoCard final : public Component {
 public:
  static VideoCard& Open(const Overlay& overlay, GameObject& layer, const HouseCreative& creative,
                         float seconds, std::function<void(ShowCompletionState)> onEnd);

  VideoCard(std::vector<GameObject*> pictures, Text& countdown, Image& progress, float seconds,
            std::function<void(ShowCompletionState)> onEnd);

  // Takes the card away without a report.
  void Dismiss();

 protected:
  void OnCreate() override;
  void OnUpdate() override;

 private:
  void End(ShowCompletionState state);

  std::vector<GameObject*> pictures_;
  Text* countdown_;
  Image* progress_;
  float seconds_;
  double startedAt_ = 0;
  bool gone_ = false;
  std::function<void(ShowCompletionState)> onEnd_;
};

}  // namespace briskal
