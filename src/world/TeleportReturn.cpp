#include "world/TeleportReturn.h"
