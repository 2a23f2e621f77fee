/*
 * Both networks report completion within the Initialize call itself, so the caller must be ready
 * for that beforehand.
 */
#include "platform/local_ad_networks.h"

namespace briskal {

void LocalBannerAdNetwork::Initialize(std::function<void()> onComplete) {
  if (onComplete) onComplete();
}

void LocalVideoAdNetwork::Initialize(std::string_view, bool,
                                     VideoAdInitializationListener& listener) {
  listener.OnInitializationComplete();
}

}  // namespace briskal
