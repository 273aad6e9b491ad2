#include "game/state/SceneNames.h"
