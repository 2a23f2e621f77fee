// The free-credits screen: the balance and a row for each of the three free
// bonuses, a description over a button that shows either the countdown to the
// bonus or its offer. Built once at start-up, hidden; shown and hidden whole
// through `freeView`. The bonuses' rules live in persistence/bonus_clocks.cpp.

#include <string>
#include <string_view>

#include "core/game.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/outline.h"
#include "engine/ui/text.h"
#include "persistence/bonus_clocks.h"
#include "services/rewarded_ads_button.h"
#include "ui/display_format.h"
#include "ui/lit_digits.h"
#include "ui/number.h"
#include "ui/palette.h"
#include "ui/place.h"
#include "ui/timer.h"
#include "ui/widget_defaults.h"
#include "ui/widget_factory.h"
#include "ui/window_frame.h"

namespace briskal {
namespace {

constexpr Vec2 kRowButtonSize{340, 60};
constexpr Vec2 kOfferBox{400, 100};
constexpr std::int32_t kBonusDescriptionSize = 30;
constexpr std::int32_t kRowTextSize = 35;

// How one bonus's row looks; what it does comes from its clock.
struct BonusRow {
  const BonusClock& clock;
  std::string_view description;
  std::string_view descriptionText;
  Vec2 descriptionBox;
  float descriptionY;
  std::string_view button;
  std::string_view picture;
  float buttonY;
  std::string_view countdown;
  Vec2 countdownBox;
  bool countdownOutlined;  // in the faded colour
  std::string_view offer;
  std::string_view offerText;
  // The click that collects; none for the video row, whose button sounds its
  // click and then asks for the rewarded video.
  void (Game::*collect)();
};

const BonusRow kRows[] = {
    {.clock = kHourlyBonus,
     .description = "Hourly Desc",
     .descriptionText = "Collect free {0} CREDITS every hour!",
     .descriptionBox = {500, 100},
     .descriptionY = 150,
     .button = "Hourly Button",
     .picture = "Images/bt_blue_s",
     .buttonY = 80,
     .countdown = "Hourly Timer",
     .countdownBox = {400, 100},
     .countdownOutlined = true,
     .offer = "Hourly Label",
     .offerText = "GET {0} CREDITS",
     .collect = &Game::GetHourly},
    {.clock = kDailyBonus,
     .description = "Daily Desc",
     .descriptionText = "Collect free {0} CREDITS every day!",
     .descriptionBox = {500, 100},
     .descriptionY = -10,
     .button = "Daily Button",
     .picture = "Images/bt_blue_s",
     .buttonY = -80,
     .countdown = "Daily Timer",
     .countdownBox = {400, 100},
     .countdownOutlined = false,
     .offer = "Daily Label",
     .offerText = "GET {0} CREDITS",
     .collect = &Game::GetDaily},
    {.clock = kVideoBonus,
     .description = "RewardAds Desc",
     .descriptionText = "Watch a Video ad\nand get free {0} CREDITS!",
     .descriptionBox = {400, 100},
     .descriptionY = -190,
     .button = "RewardAds",
     .picture = "Images/bt_green_s",
     .buttonY = -280,
     .countdown = "RewardAds Timer",
     .countdownBox = {300, 100},
     .countdownOutlined = false,
     .offer = "RewardAds Label",
     .offerText = "WATCH AD & GET {0}",
     .collect = nullptr},
};

}  // namespace

void Game::InitFreeView() {
  isAdWatched = false;
  GameObject& bg = CreateDimmer(widgets(), "BG", *freeView, {W_WIDTH, W_HEIGHT});
  CreateLoadingLabel(widgets(), bg);
  GameObject& popup = CreatePopup(widgets(), bg, Vec2{540, 760});

  GameObject& title =
      CreateImage("Title", "Images/txt_free_credits", kNativeSize, ImageType::kSimple);
  Place(title, popup, {-10, 380, 0});
  CreateCloseButton(widgets(), popup, {260, 370, 0}, [this] { OnFreeViewClose(); });

  // The balance, without the machine's ghost digits.
  GameObject& credits =
      CreateImage("Credits", "Images/number_bg", Vec2{253, 55}, ImageType::kSliced);
  Place(credits, popup, {0, 250, 0});
  GameObject& digits =
      CreateLitDigits(widgets(), "Credit Number", "", Vec2{210, 100}, TextAnchor::kMiddleRight);
  Place(digits, credits, {0, 5, 0});
  FitLitDigits(*digits.GetComponent<Text>());
  creditNumber_free = &ShowBalanceOn(digits, _credit, [this](float volume) { PlaySound(creditSound, volume, 0); });
  GameObject& caption = CreateLabel("Credit Label", COMMON_FONT, "CURRENT CREDITS", 25, COLOR_IVORY,
                                    Vec2{200, 100}, TextAnchor::kMiddleCenter, 1);
  Place(caption, credits, {0, 42, 0});

  ticks = ToTicks(services.clock.UtcNow());

  for (const BonusRow& row : kRows) {
    const BonusClock& clock = row.clock;
    GameObject& description = CreateLabel(
        row.description, COMMON_FONT, FormatWith(row.descriptionText, clock.credits),
        kBonusDescriptionSize, COLOR_IVORY, row.descriptionBox, TextAnchor::kMiddleCenter, 1);
    Place(description, popup, {0, row.descriptionY, 0});

    std::function<void()> firstClick;
    if (!row.collect) firstClick = [this] { PlaySound(buttonSound, 1, 0); };
    GameObject& button =
        CreateButton(row.button, row.picture, kRowButtonSize, std::move(firstClick), "", "");
    Place(button, popup, {0, row.buttonY, 0});
    this->*clock.button = button.GetComponent<Button>();

    const std::string left = std::string(clock.prefix) +
                             FormatTimeSpan(ToTicks(this->*clock.next) - ticks, clock.format);
    GameObject& countdown = CreateLabel(row.countdown, COMMON_FONT, left, kRowTextSize, COLOR_IVORY,
                                        row.countdownBox, TextAnchor::kMiddleCenter, 1);
    if (row.countdownOutlined) countdown.AddComponent<Outline>().effectColor = COLOR_FADE;
    Place(countdown, button, {0, 5, 0});
    this->*clock.countdown = countdown.GetComponent<Text>();

    GameObject& offer =
        CreateLabel(row.offer, COMMON_FONT, FormatWith(row.offerText, clock.credits), kRowTextSize,
                    kWhite, kOfferBox, TextAnchor::kMiddleCenter, 1);
    offer.AddComponent<Outline>().effectColor = kBlack;
    Place(offer, button, {0, 0, 0});
    this->*clock.offer = offer.GetComponent<Text>();

    if (row.collect) {
      button.GetComponent<Button>()->AddOnClick(
          [this, collect = row.collect] { (this->*collect)(); });
    } else {
      // The rewarded video's show joins the clicks as the second action.
      auto& rewarded = button.AddComponent<RewardedAdsButton>(services.videoAds, services.platform);
      rewarded._onNoVideo = WhileAlive([this] { OnNoRewardAd(); });
      rewarded._onLoadedChanged = WhileAlive([this] { ShowFreeGlow(); });
      rewarded.LoadAd(WhileAlive([this](bool complete) { OnRewardAdFinished(complete); }));
    }
    StartBonusClock(clock);
  }

  isFreeView = false;
  freeView->SetActive(false);
}

void Game::OnFreeCredits() {
  PlaySound(buttonSound, 1, 0);
  // The final balance at once, even while the machine still counts up to it.
  creditNumber_free->SetNumber(_credit);
  freeView->SetActive(true);
  isFreeView = true;
}

void Game::OnFreeViewClose() {
  PlaySound(buttonSound, 1, 0);
  creditNumber_free->SetNumber(_credit);
  if (isAdWatched) {
    // A player who has just watched a video is spared the interstitial.
    freeView->SetActive(false);
    isFreeView = false;
    ShowReviewAlert(ReviewChanceOnClose());
  } else {
    // Over the whole machine, so that nothing there is pressed until the
    // interstitial is over.
    GameObject& cover = CreateDimmer(widgets(), "Loading", *gameView, {W_WIDTH, W_HEIGHT});
    GameObject& label = CreateLabel("Loading", COMMON_FONT, "LOADING..", 45, kWhite,
                                    Vec2{W_WIDTH, 100}, TextAnchor::kMiddleCenter, 1);
    Place(label, cover, {0, 0, 0});
    freeView->SetActive(false);
    ShowInterstitial(WhileAlive([this, &cover] {
      scene().Destroy(cover);
      isFreeView = false;
      ShowReviewAlert(ReviewChanceOnClose());
    }));
  }
  isAdWatched = false;
}

}  // namespace briskal
