#pragma once

#include <functional>

#include "engine/component.h"

namespace briskal {

class Button;
class GameObject;
class Overlay;
class Text;
struct HouseCreative;

// The house interstitial on screen: a full card of the game's own promotion
// whose close button wakes up only after the close delay, counting down on it.
class InterstitialCard final : public Component {
 public:
  // Opens the card on `layer`; `onClosed` runs once, when the player closes it.
  static InterstitialCard& Open(const Overlay& overlay, GameObject& layer,
                                const HouseCreative& creative, float closeDelay,
                                std::function<void()> onClosed);

  InterstitialCard(Button& close, Text& countdown, float closeDelay,
                   std::function<void()> onClosed);

  [[nodiscard]] bool closable() const noexcept;
  // Takes the card away without a report: its advertisement is gone.
  void Dismiss();

 protected:
  void OnCreate() override;
  void OnUpdate() override;

 private:
  void Close();

  Button* close_;
  Text* countdown_;
  float closeDelay_;
  double closableAt_ = 0;
  bool gone_ = false;
  std::function<void()> onClosed_;
};

}  // namespace briskal
