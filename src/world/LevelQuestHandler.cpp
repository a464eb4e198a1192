#include "world/LevelQuestHandler.h"
