#pragma once

#include "core/game_services.h"
#include "core/game_settings.h"

namespace briskal {

class Game;
class Scene;

// Fills an empty scene with the start scene: the "Game" object carrying the
// controller and its two advertising components, then the containers
// "GameView", "FreeView" and "BannerView", drawn in that order. The
// controller's creation hook has run when this returns; its start hook runs
// in the scene's first frame.
Game& BuildStartScene(Scene& scene, GameServices services, GameSettings settings);

}  // namespace briskal
