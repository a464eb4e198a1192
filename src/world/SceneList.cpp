#include "world/SceneList.h"
