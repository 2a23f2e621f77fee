#pragma once

#include "platform/ad_networks.h"

namespace briskal {

// The desktop has no advertising network: both start at once and never have
// an advertisement to offer.
class LocalBannerAdNetwork final : public BannerAdNetwork {
 public:
  void Initialize(std::function<void()> onComplete) override;
};

class LocalVideoAdNetwork final : public VideoAdNetwork {
 public:
  void Initialize(std::string_view gameId, bool testMode,
                  VideoAdInitializationListener& listener) override;
};

}  // namespace briskal
