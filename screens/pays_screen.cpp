// The pays screen, opened by the "?" button of the machine: for the current
// bet, what every win type pays on a line the strips can show, the pay rules,
// and the machine's exact return to player and hit frequency for a normal spin. Every figure comes
// from the pay and stop functions a spin runs, as briskal-math prints them.

#include "screens/pays_screen.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/exact_fraction.h"
#include "core/game_constants.h"
#include "core/outcome_table.h"
#include "core/par_sheet.h"
#include "core/pay_rules.h"
#include "core/spin_decision.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/ui/outline.h"
#include "ui/display_format.h"
#include "ui/palette.h"
#include "ui/place.h"
#include "ui/window_frame.h"

namespace briskal {
namespace {

// One row for each win type, in the order of their codes: a line that can
// land on the strips and wins it, and how many of its symbols, from the left,
// the picture shows (the others are any symbol that keeps the win).
struct PayRow {
  std::array<std::int32_t, REEL_COUNT> line;
  std::int32_t pictured;
  std::string_view caption;
};

constexpr std::array<PayRow, 12> kPayRows = {{
    {{1, 1, 1}, 3, "SUPER TRIPLE"},
    {{2, 2, 1}, 3, "THREE WILDS"},  // the right strip has no x2 wild
    {{3, 3, 3}, 3, "RED SEVENS"},
    {{4, 4, 4}, 3, "PURPLE SEVENS"},
    {{3, 4, 3}, 3, "MIXED SEVENS"},
    {{5, 5, 5}, 3, "THREE-BARS"},
    {{6, 6, 6}, 3, "TWO-BARS"},
    {{7, 7, 7}, 3, "ONE-BARS"},
    {{8, 8, 8}, 3, "THREE CHERRIES"},
    {{5, 6, 7}, 3, "MIXED BARS"},
    {{8, 8, 0}, 2, "TWO CHERRIES"},
    {{8, 0, 0}, 1, "ONE CHERRY"},
}};

constexpr Vec2 kPanel{540, 930};
constexpr Vec3 kTitleAt{0, 412, 0};
constexpr Vec3 kSubtitleAt{0, 370, 0};
constexpr Vec3 kCloseAt{kPanel.x / 2 - 20, kPanel.y / 2 - 20, 0};

constexpr float kFirstRowY = 326;
constexpr float kRowStep = 42;
constexpr Vec2 kSymbol{64, 32};
constexpr float kFirstSymbolX = -220;
constexpr float kSymbolStep = 60;
constexpr std::int32_t kPayCaptionSize = 22;
constexpr Vec3 kPayCaptionAt{52, 0, 0};
constexpr Vec2 kPayCaptionBox{206, 40};
constexpr Vec3 kAmountAt{200, 0, 0};
constexpr Vec2 kAmountBox{100, 40};

// The pay rules beside the wilds' pictures, one sentence a line, each as
// GetWin applies it.
constexpr std::array<std::string_view, 4> kPayRules = {
    "TWO WILDS PAY AS THREE OF THE THIRD SYMBOL.",
    "ONE WILD COMPLETES THREE OF A KIND OR A MIX,\nOR MAKES ONE CHERRY PAY AS TWO.",
    "BESIDE ONE OR TWO OTHER SYMBOLS, EACH X3 WILD\nTRIPLES THE PAY AND EACH X2 WILD DOUBLES IT.",
    "A BLANK SPOILS EVERY WIN BUT THE CHERRIES.\nSYMBOLS PAY IN ANY ORDER ON THE LINE.",
};
constexpr float kRulesTopY = -158;
constexpr float kWildsY = kRulesTopY - 44;
constexpr float kRulesX = 40;
constexpr Vec2 kRuleBox{400, 24};
constexpr std::int32_t kRuleSize = 18;
constexpr float kRuleGap = 4;  // between two sentences
constexpr float kFiguresY = -348;
constexpr float kFigureStep = 42;
constexpr Vec3 kFigureLabelAt{-75, 0, 0};
constexpr Vec2 kFigureLabelBox{350, 40};
constexpr Vec3 kFigureValueAt{175, 0, 0};
constexpr Vec2 kFigureValueBox{150, 40};

// Percent with two decimals: "185.46 %".
std::string Percent(const Fraction& f) {
  return FormatFixed({f.numerator * 100, f.denominator}, 2) + " %";
}

std::string SymbolPicture(std::int32_t symbol) {
  return "Images/item_" + std::to_string(symbol);
}

}  // namespace

void PaysScreen::Open(std::int32_t bet) const {
  click_();
  const auto label = [this](GameObject& parent, std::string_view name, std::string_view text,
                            std::int32_t size, Color color, Vec2 box, TextAnchor anchor,
                            Vec3 at) -> GameObject& {
    return Place(widgets_.CreateLabel(name, COMMON_FONT, text, size, color, box, anchor, 1), parent,
                 at);
  };

  GameObject& bg = CreateDimmer(widgets_, "BG", *parent_, canvas_);
  GameObject& popup = CreatePopup(widgets_, bg, kPanel);
  CreateCloseButton(widgets_, popup, kCloseAt, [click = click_, &bg] {
    click();
    CloseWindow(bg);
  });

  label(popup, "Title", "PAYS", 40, kTitleYellow, {kPanel.x, 60}, TextAnchor::kMiddleCenter,
        kTitleAt);
  label(popup, "Subtitle", "WINS IN CREDITS AT BET " + std::to_string(bet), 26, COLOR_IVORY,
        {kPanel.x - 80, 40}, TextAnchor::kMiddleCenter, kSubtitleAt);

  // What GetWin pays for each row's line at this bet: the machine's own figure.
  for (std::size_t r = 0; r < kPayRows.size(); ++r) {
    const PayRow& row = kPayRows[r];
    GameObject& line = popup.scene().CreateObject("Pay Row");
    Place(line, popup, {0, kFirstRowY - kRowStep * static_cast<float>(r), 0});
    for (std::int32_t i = 0; i < row.pictured; ++i)
      Place(widgets_.CreateImage("Symbol", SymbolPicture(row.line[static_cast<std::size_t>(i)]),
                                 kSymbol, ImageType::kSimple),
            line, {kFirstSymbolX + kSymbolStep * static_cast<float>(i), 0, 0});
    label(line, "Caption", row.caption, kPayCaptionSize, COLOR_IVORY, kPayCaptionBox,
          TextAnchor::kMiddleLeft, kPayCaptionAt);
    ReelWindow window{};
    for (std::size_t i = 0; i < window.size(); ++i) window[i][1] = row.line[i];
    WinTypes types{};
    PaylineWins marks{};
    std::int32_t win = 0;
    GetWin(window, PAYLINE_ROWS, PAYLINES, bet, types, marks, win);
    label(line, "Amount", FormatN0(win), 30, kTitleYellow, kAmountBox, TextAnchor::kMiddleRight,
          kAmountAt)
        .AddComponent<Outline>()
        .effectColor = kBlack;
  }

  // The wilds' pictures, and the rules of the pays in GetWin's own terms.
  for (std::int32_t i = 0; i < 2; ++i)
    Place(widgets_.CreateImage("Symbol", SymbolPicture(SYMBOL_WILD_X3 + i), kSymbol,
                               ImageType::kSimple),
          popup, {kFirstSymbolX, kWildsY + kRowStep / 2 - kRowStep * static_cast<float>(i), 0});
  float ruleY = kRulesTopY;
  for (const std::string_view rule : kPayRules) {
    const auto lines = static_cast<float>(1 + std::count(rule.begin(), rule.end(), '\n'));
    const Vec2 box{kRuleBox.x, kRuleBox.y * lines};
    label(popup, "Pay Rule", rule, kRuleSize, kWhite, box, TextAnchor::kMiddleLeft,
          {kRulesX, ruleY - box.y / 2, 0});
    ruleY -= box.y + kRuleGap;
  }

  // The exact figures of a normal spin, by every stop combination.
  const BetFigures figures = Enumerate(MixedStops(NORMAL_THRESHOLD), OutcomeTable(bet));
  const Fraction hits = figures.HitFrequency();
  const std::array<std::array<std::string, 3>, 3> lines = {{
      {"Normal Spin", "A NORMAL SPIN, EXACTLY:", ""},
      {"Return", "RETURN TO PLAYER", Percent(figures.ReturnToPlayer())},
      {"Hit Frequency",
       "HIT FREQUENCY (1 IN " + FormatFixed({hits.denominator, hits.numerator}, 2) + ")",
       Percent(hits)},
  }};
  for (std::size_t i = 0; i < lines.size(); ++i) {
    GameObject& figure = popup.scene().CreateObject(lines[i][0]);
    Place(figure, popup, {0, kFiguresY - kFigureStep * static_cast<float>(i), 0});
    label(figure, "Label", lines[i][1], 26, COLOR_IVORY, kFigureLabelBox, TextAnchor::kMiddleLeft,
          kFigureLabelAt);
    label(figure, "Value", lines[i][2], 28, kTitleYellow, kFigureValueBox, TextAnchor::kMiddleRight,
          kFigureValueAt);
  }
}

}  // namespace briskal
