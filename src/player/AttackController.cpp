#include "player/AttackController.h"
