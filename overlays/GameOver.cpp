#include "overlays/GameOver.h"

bool GameOver::dogdie = false;
bool GameOver::man = false;
bool GameOver::overSide = false;
