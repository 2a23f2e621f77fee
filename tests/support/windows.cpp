/*
 * Collects the titles of open dialogs from the banner view's direct children, taking active ones
 * named "BG"; one without a Title text still counts, as an empty string.
 */
#include "tests/support/windows.h"

#include "core/game.h"
#include "engine/game_object.h"
#include "engine/ui/text.h"

namespace briskal::testing {

std::vector<std::string> OpenDialogs(const Game& game) {
  std::vector<std::string> titles;
  for (const auto& window : game.bannerView->children()) {
    if (!window->activeSelf() || window->name() != "BG") continue;
    const GameObject* title = window->FindChild("Title");
    const Text* text = title ? title->GetComponent<Text>() : nullptr;
    titles.push_back(text ? text->text : "");
  }
  return titles;
}

}  // namespace briskal::testing
