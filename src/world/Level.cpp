#include "world/Level.h"
