#pragma once

// The jackpot plate of the cabinet: the largest win of the bet, on the label
// the machine screen made for it.

#include <cstdint>

namespace briskal {

class Text;

class JackpotPlate {
 public:
  // From now on the plate shows on `label`, at once for `bet`.
  void Attach(Text& label, std::int32_t bet);
  // The bet has changed; before Attach there is nothing to show.
  void Show(std::int32_t bet);

 private:
  Text* jackpotText_ = nullptr;
};

}  // namespace briskal
