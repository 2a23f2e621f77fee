#pragma once

#include <string>

#include "engine/component.h"
#include "engine/geometry.h"

namespace briskal {

enum class TextAnchor {
  kUpperLeft,
  kUpperCenter,
  kUpperRight,
  kMiddleLeft,
  kMiddleCenter,
  kMiddleRight,
  kLowerLeft,
  kLowerCenter,
  kLowerRight,
};

// A label: one text in one font inside its object's rectangle (the box).
// Supports the rich-text tags <b> <i> <size=N> <color=#rrggbb[aa]>.
class Text : public Component {
 public:
  static constexpr int kDefaultFontSize = 14;
  static constexpr int kDefaultMinSize = 10;
  static constexpr Vec2 kDefaultBox{160, 30};

  std::string font;  // resource path, "Fonts/x"; empty: the fallback font
  std::string text;
  int fontSize = kDefaultFontSize;
  // Shrinks the text until it fits the box, never below bestFitMinSize and
  // never above the smaller of fontSize and bestFitMaxSize.
  bool bestFit = false;
  int bestFitMinSize = kDefaultMinSize;
  int bestFitMaxSize = kDefaultFontSize;
  TextAnchor alignment = TextAnchor::kUpperLeft;
  float lineSpacing = 1;  // a factor of the font's line height
  Color color;
  bool richText = true;
  bool raycastTarget = false;  // labels never block the touch meant for what lies beneath

 protected:
  void OnCreate() override;
};

}  // namespace briskal
