#include "menus/startScene.h"

bool startScene::refreshTL = false;
bool startScene::isFull = false;
bool startScene::backToSelect = false;
bool startScene::refreshMG = false;
bool startScene::changeJuese = false;
bool startScene::movepageView = false;
bool startScene::refreshjuese = false;
bool startScene::MusicOn = true;
bool startScene::EffectOn = true;
