#include "core/jackpot_plate.h"

#include <string>

#include "core/pay_rules.h"
#include "engine/ui/text.h"

namespace briskal {

void JackpotPlate::Attach(Text& label, std::int32_t bet) {
  jackpotText_ = &label;
  Show(bet);
}

void JackpotPlate::Show(std::int32_t bet) {
  if (jackpotText_) jackpotText_->text = "JACKPOT " + std::to_string(TopPrize(bet));
}

}  // namespace briskal
